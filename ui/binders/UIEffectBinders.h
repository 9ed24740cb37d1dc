#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "ui/binders/UIComponentBinder.h"
#include "ui/binding/BindingProperty.h"

namespace engine {
class ParticleSystem;
}
namespace ui {
class Gradient;
}
class ObjectPreview;

// A particle colour as the particle system's start colour; constant white
// for anything else.
class UIParticleColorBinder final : public UIComponentBinder<engine::ParticleSystem> {
  ENGINE_REFLECT(UIParticleColorBinder)
  BindingProperty colorBindingProperty;
  void UpdateColor() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == colorBindingProperty.name; }
  void Write(engine::ParticleSystem& ps) override;
};

// Two colour properties as the two colours of the gradient on its element;
// a colour of another kind stays. The first name, when set, is the one
// listened to.
class UIGradientBinder final : public UIComponentBinder<ui::Gradient> {
  ENGINE_REFLECT(UIGradientBinder)
  BindingProperty color1Property;
  BindingProperty color2Property;
  void UpdateColors() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override;
  void Write(ui::Gradient& gradient) override;
};

// A string property as the id the preview on its element shows.
class UIObjectPreviewBinder final : public UIComponentBinder<ObjectPreview> {
  ENGINE_REFLECT(UIObjectPreviewBinder)
  BindingProperty objectIdBindingProperty;
  void UpdatePreview() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == objectIdBindingProperty.name; }
  void Write(ObjectPreview& preview) override;
};

// Raises onChanged whenever its property is announced with a value.
// Nothing at enable.
class UIValueChangedBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIValueChangedBinder)
  BindingProperty valueBindingProperty;
  engine::Event<> onChanged;
  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  void UpdatePreview();
};
