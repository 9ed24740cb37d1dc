#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/utils/Dbg.h"
#include "ui/frames/IUIProperties.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// What the handles keep belongs to one run of the engine: once a handle keeps
// a record, the engine holds a mark whose end forgets every handle's records
// and the popups open without a UI scene, so a new run (or test) starts with
// none.
class UIShortcutBase {
 public:
  UIShortcutBase(const UIShortcutBase&) = delete;
  UIShortcutBase& operator=(const UIShortcutBase&) = delete;

  // Forgets what every live handle showed, and which popups are open.
  static void ForgetAll();

 protected:
  UIShortcutBase();
  virtual ~UIShortcutBase();
  // Ties what is kept to the current engine, if there is one.
  static void KeptInThisRun();
  virtual void Forget() = 0;
};

// A typed handle of one frame id: shows the frame with its default
// properties edited by an update, and hides it. It keeps the last records it
// showed, so callers can be tested on what they show without a UI scene.
template <class T>
class UIShortcut : public UIShortcutBase {
 public:
  static constexpr size_t kKeptRecords = 64;

  explicit UIShortcut(std::string frameId) : id(std::move(frameId)) {}
  const std::string& ID() const { return id; }
  const std::string& Id() const { return id; }
  operator const std::string&() const { return id; }

  // The records shown, oldest first; a record is kept once its update ran.
  const std::deque<T>& Shown() const { return shown; }
  void ClearShown() { shown.clear(); }

 protected:
  using EditInPlace = std::function<void(T&)>;
  using Replace = std::function<std::shared_ptr<T>(std::shared_ptr<T>)>;

  // The untyped update the layers run on a clone of the default properties.
  PropertiesUpdate Wrap(Replace update) {
    return [this, update = std::move(update)](PropertiesPtr clone) -> PropertiesPtr {
      std::shared_ptr<T> typed = CastProperties<T>(clone, "The update of '" + id + "'");
      if (!update) {
        if (typed) Keep(*typed);
        return clone;
      }
      std::shared_ptr<T> result = update(std::move(typed));
      if (result) Keep(*result);
      return result;
    };
  }
  static Replace InPlace(EditInPlace edit) {
    if (!edit) return {};
    return [edit = std::move(edit)](std::shared_ptr<T> properties) {
      if (properties) edit(*properties);
      return properties;
    };
  }

  // Without a UI scene there is no frame: the update runs on a new record,
  // which is kept and logged.
  template <class ShowThrough>
  void ShowWith(Replace update, ShowThrough show) {
    if (!UIManager::GetInstance()) {
      auto properties = std::make_shared<T>();
      if (update) properties = update(properties);
      if (properties) Keep(*properties);
      if constexpr (requires { properties->title; })
        Dbg::Log("Show " + id + " before the UI has loaded: " + (properties ? properties->title : std::string()));
      else
        Dbg::Log("Show " + id + " before the UI has loaded");
      return;
    }
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) show(*control, Wrap(std::move(update)));
  }

  UIControlModule* Control() const {
    return UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr;
  }

 private:
  void Forget() override { ClearShown(); }
  void Keep(const T& properties) {
    KeptInThisRun();
    shown.push_back(properties);
    if (shown.size() > kKeptRecords) shown.pop_front();
  }

  std::string id;
  std::deque<T> shown;
};
