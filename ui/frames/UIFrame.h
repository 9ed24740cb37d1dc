#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "ui/binding/BindingProperty.h"
#include "ui/frames/IUIWidget.h"
#include "ui/frames/UIBase.h"
#include "ui/transitions/TransitionController.h"

// A frame's table: its own fields, then its default properties' fields under
// "defaultProperties.", so the scene sets them by name.
template <class F>
class FrameFieldTable : public engine::FieldTable<F> {
 public:
  template <class R>
  FrameFieldTable& Record(const std::string& prefix, R F::*record, const engine::FieldTableBase& recordTable) {
    for (engine::FieldInfo f : recordTable.fields()) {
      if (!f.get) continue;
      f.name = prefix + f.name;
      f.get = [g = f.get, record](const void* self) {
        return g(static_cast<const void*>(&(static_cast<const F*>(self)->*record)));
      };
      if (f.set)
        f.set = [s = f.set, record](void* self, const engine::FieldValue& v) {
          return s(static_cast<void*>(&(static_cast<F*>(self)->*record)), v);
        };
      this->Add(std::move(f));
    }
    return *this;
  }
};

// A frame shown with properties of class T: it runs the hooks, the widgets
// and the transitions of a show and a hide. States: hidden, shown (appearing
// or visible), hiding (isActive and isActiveButWillChange).
template <class T>
class UIFrame : public UIBase {
  ENGINE_REFLECT(UIFrame)
  static_assert(std::is_base_of_v<IUIProperties, T>);

  engine::GameObject* Instance() const override { return gameObject(); }

  void Initialize(UIControlModule* newManager) override {
    manager = newManager;
    gameObject()->SetActive(false);
    OnInitialized();
    transitionController = std::make_unique<TransitionController>(*gameObject());
    for (IUIWidget* widget : gameObject()->template GetComponentsInChildren<IUIWidget>(true)) RegisterWidget(widget);
  }

  void Show(PropertiesPtr newProperties, std::function<void()> onShowed) override {
    properties = CastProperties<T>(newProperties, "The frame '" + id + "'");
    OnPropertiesSet();
    for (const std::string& name : NotifiedNames()) OnPropertyChanged(name);
    for (IUIWidget* widget : Widgets()) widget->OnPropertiesSet(this, properties.get());
    if (isActive && !isActiveButWillChange) return;  // already open
    isActive = true;
    isActiveButWillChange = false;
    OnBeforeAppear();
    for (IUIWidget* widget : Widgets()) widget->OnBeforeAppear(this, properties.get());
    gameObject()->SetActive(true);
    OnAfterEnabled();
    engine::Ref<UIFrame> self(this);
    Controller().AnimateAppear([self, onShowed = std::move(onShowed)] {
      if (!self) return;
      self->OnAfterAppear();
      for (IUIWidget* widget : self->Widgets()) widget->OnAfterAppear(self.get(), self->properties.get());
      if (onShowed) onShowed();
    });
  }

  void Hide(std::function<void()> onHide) override {
    if (!isActive) return;
    for (IUIWidget* widget : Widgets()) widget->OnBeforeDisappear(this, properties.get());
    OnBeforeDisappear();
    isActiveButWillChange = true;
    engine::Ref<UIFrame> self(this);
    Controller().AnimateDisappear([self, onHide = std::move(onHide)] {
      if (!self) return;
      self->finishingHide = true;
      self->gameObject()->SetActive(false);
      for (IUIWidget* widget : self->Widgets()) widget->OnAfterDisappear(self.get(), self->properties.get());
      self->OnAfterDisappear();
      self->isActive = false;
      self->isActiveButWillChange = false;
      self->finishingHide = false;
      if (onHide) onHide();
    });
  }

  // The layers pass -1: the frame lands last among its new siblings, in front.
  void SetParent(engine::GameObject* parent, int index) override {
    gameObject()->SetParent(parent, false);
    if (index < 1)
      gameObject()->SetAsLastSibling();
    else
      gameObject()->SetSiblingIndex(index);
  }

  PropertiesPtr GetDefaultPropertyClone() const override { return defaultProperties.Clone(); }

  PropertiesRecord Properties() const override {
    return {&T::Fields(), properties ? static_cast<const void*>(properties.get()) : nullptr};
  }
  // The properties the frame was last shown with; null before the first show.
  const std::shared_ptr<T>& CurrentProperties() const { return properties; }
  bool IsActive() const { return isActive; }
  bool IsActiveButWillChange() const { return isActiveButWillChange; }
  bool IsFinishingHide() const override { return finishingHide; }
  const std::vector<IUIWidget*>& widgetList() const { return widgets; }

  T defaultProperties;

 protected:
  virtual void OnInitialized() {}
  virtual void OnPropertiesSet() {}
  virtual void OnBeforeAppear() {}
  virtual void OnAfterAppear() {}
  virtual void OnAfterEnabled() {}
  virtual void OnBeforeDisappear() {}
  virtual void OnAfterDisappear() {}

  void RegisterWidget(IUIWidget* widget) {
    widgets.push_back(widget);
    widget->OnRegistered(this);
  }
  void UnregisterWidget(IUIWidget* widget) {
    std::erase(widgets, widget);
    widget->OnUnregistered(this);
  }
  void RegisterTransition(ITransition* transition) { Controller().RegisterTransition(transition); }
  void UnregisterTransition(ITransition* transition) { Controller().UnregisterTransition(transition); }

  std::shared_ptr<T> properties;
  bool isActive = false;
  bool isActiveButWillChange = false;
  bool finishingHide = false;
  UIControlModule* manager = nullptr;
  std::unique_ptr<TransitionController> transitionController;
  std::vector<IUIWidget*> widgets;

 private:
  // A widget may register or unregister another while it is called.
  std::vector<IUIWidget*> Widgets() const { return widgets; }

  TransitionController& Controller() {
    if (!transitionController) transitionController = std::make_unique<TransitionController>(*gameObject());
    return *transitionController;
  }

  static const std::vector<std::string>& NotifiedNames() {
    static const std::vector<std::string> names = [] {
      std::vector<std::string> out;
      for (const std::string& name : static_cast<const PropertiesTable<T>&>(T::Fields()).OwnNames())
        out.push_back(BindingProperty::kPropertiesPrefix + name);
      return out;
    }();
    return names;
  }
};

template <class T>
const engine::FieldTable<UIFrame<T>>& UIFrame<T>::Fields() {
  using F = UIFrame<T>;
  static const FrameFieldTable<F> table = [] {
    FrameFieldTable<F> t;
    t.Inherit(UIBase::Fields());
    t.Record("defaultProperties.", &F::defaultProperties, T::Fields());
    return t;
  }();
  return table;
}
