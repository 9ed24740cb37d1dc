#pragma once

#include <string>
#include <typeindex>

#include "ui/frames/IUIProperties.h"

class UIBase;
class UIControlModule;

// A layer of frames: the panels or the popups.
class IUILayer {
 public:
  virtual ~IUILayer() = default;
  virtual void Initialize(UIControlModule* manager) = 0;
  virtual void Register(UIBase* frame) = 0;
  virtual void Show(const std::string& id, const PropertiesUpdate& update) = 0;
  // By the frame's exact class.
  virtual void Show(std::type_index type, const PropertiesUpdate& update) = 0;
  virtual void Hide(const std::string& id) = 0;
  virtual void Hide(std::type_index type) = 0;
};
