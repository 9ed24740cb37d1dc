#pragma once

#include <functional>
#include <string>

#include "ui/binding/AViewModel.h"
#include "ui/frames/IUIProperties.h"

namespace engine {
class GameObject;
}
class UIControlModule;

// A panel or popup of the UI scene: a view model with an id. Instance,
// Initialize, Show, Hide and SetParent are for the control module and the
// layers; game code opens frames through the control module or a shortcut.
class UIBase : public AViewModel {
  ENGINE_REFLECT(UIBase)
  std::string id;
  const std::string& ID() const { return id; }

  virtual engine::GameObject* Instance() const = 0;
  virtual void Initialize(UIControlModule* manager) = 0;
  virtual void Show(PropertiesPtr properties, std::function<void()> onShowed) = 0;
  virtual void Hide(std::function<void()> onHide) = 0;
  virtual void SetParent(engine::GameObject* parent, int index) = 0;
  virtual PropertiesPtr GetDefaultPropertyClone() const = 0;
  // True while a finished hide runs its closing hooks, before the frame
  // counts as hidden: a show asked then must wait until the hide completes.
  virtual bool IsFinishingHide() const { return false; }
  // The back input or a tap on its background closes this popup: true when
  // it closed (or asked to close) its own way, as its close button does;
  // false leaves it to the popup layer.
  virtual bool Back() { return false; }
};
