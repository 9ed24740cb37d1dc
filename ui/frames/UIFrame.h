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

// What every frame does whatever its properties class: the hooks, the
// widgets and the transitions of a show and a hide, compiled once here
// rather than for each UIFrame<T>. States: hidden, shown (appearing or
// visible), hiding (isActive and isActiveButWillChange).
class UIFrameCore : public UIBase {
 public:
  engine::GameObject* Instance() const override { return gameObject(); }
  void Initialize(UIControlModule* newManager) override;
  void Hide(std::function<void()> onHide) override;
  // The layers pass -1: the frame lands last among its new siblings, in front.
  void SetParent(engine::GameObject* parent, int index) override;

  bool IsActive() const { return isActive; }
  bool IsActiveButWillChange() const { return isActiveButWillChange; }
  bool IsFinishingHide() const override { return finishingHide; }
  const std::vector<IUIWidget*>& widgetList() const { return widgets; }

 protected:
  virtual void OnInitialized() {}
  virtual void OnPropertiesSet() {}
  virtual void OnBeforeAppear() {}
  virtual void OnAfterAppear() {}
  virtual void OnAfterEnabled() {}
  virtual void OnBeforeDisappear() {}
  virtual void OnAfterDisappear() {}

  // The properties the frame is shown with now, as the widgets take them.
  virtual IUIProperties* ShownProperties() const = 0;
  // The rest of a show, once the new properties are in place: `notified`
  // are the property names the binders hear of.
  void ShowWith(const std::vector<std::string>& notified, std::function<void()> onShowed);

  void RegisterWidget(IUIWidget* widget);
  void UnregisterWidget(IUIWidget* widget);
  void RegisterTransition(ITransition* transition) { Controller().RegisterTransition(transition); }
  void UnregisterTransition(ITransition* transition) { Controller().UnregisterTransition(transition); }

  bool isActive = false;
  bool isActiveButWillChange = false;
  bool finishingHide = false;
  UIControlModule* manager = nullptr;
  std::unique_ptr<TransitionController> transitionController;
  std::vector<IUIWidget*> widgets;

 private:
  // A widget may register or unregister another while it is called.
  std::vector<IUIWidget*> Widgets() const { return widgets; }
  TransitionController& Controller();
};

// A frame shown with properties of class T.
template <class T>
class UIFrame : public UIFrameCore {
  ENGINE_REFLECT(UIFrame)
  static_assert(std::is_base_of_v<IUIProperties, T>);

  void Show(PropertiesPtr newProperties, std::function<void()> onShowed) override {
    properties = CastProperties<T>(newProperties, "The frame '" + id + "'");
    ShowWith(NotifiedNames(), std::move(onShowed));
  }

  PropertiesPtr GetDefaultPropertyClone() const override { return defaultProperties.Clone(); }

  PropertiesRecord Properties() const override {
    return {&T::Fields(), properties ? static_cast<const void*>(properties.get()) : nullptr};
  }
  // The properties the frame was last shown with; null before the first show.
  const std::shared_ptr<T>& CurrentProperties() const { return properties; }

  T defaultProperties;

 protected:
  IUIProperties* ShownProperties() const override { return properties.get(); }

  std::shared_ptr<T> properties;

 private:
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
  // The frame's own fields, then its default properties' under
  // "defaultProperties.", so the scene sets them by name.
  static const engine::FieldTable<F> table =
      engine::FieldTable<F>()
          .Inherit(UIBase::Fields())
          .template Record<&F::defaultProperties>("defaultProperties.", T::Fields());
  return table;
}
