#pragma once

class IUIProperties;
class UIBase;

// Follows the lifecycle of the frame it is registered with; each call gets
// the frame and its current properties.
class IUIWidget {
 public:
  virtual ~IUIWidget() = default;
  virtual void OnRegistered(UIBase* frame) = 0;
  virtual void OnPropertiesSet(UIBase* frame, IUIProperties* properties) = 0;
  virtual void OnBeforeAppear(UIBase* frame, IUIProperties* properties) = 0;
  virtual void OnAfterAppear(UIBase* frame, IUIProperties* properties) = 0;
  virtual void OnBeforeDisappear(UIBase* frame, IUIProperties* properties) = 0;
  virtual void OnAfterDisappear(UIBase* frame, IUIProperties* properties) = 0;
  virtual void OnUnregistered(UIBase* frame) = 0;
};
