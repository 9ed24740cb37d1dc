#pragma once

#include <string>

#include "ui/binders/UIComponentBinder.h"
#include "ui/binding/BindingProperty.h"

namespace ui {
class Image;
class Slider;
}  // namespace ui
class SlicedFilledImage;

// Binders of an image's colour, sprite and fill, and of a slider's value.

// A colour property as the image's colour; white for anything else.
class UIImageColorBinder final : public UIComponentBinder<ui::Image> {
  ENGINE_REFLECT(UIImageColorBinder)
  BindingProperty spriteBindingProperty;
  void UpdateSprite() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == spriteBindingProperty.name; }
  void Write(ui::Image& image) override;
};

// A sprite property as the image's sprite; anything else clears it.
class UIImageSpriteBinder final : public UIComponentBinder<ui::Image> {
  ENGINE_REFLECT(UIImageSpriteBinder)
  BindingProperty spriteBindingProperty;
  void UpdateSprite() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == spriteBindingProperty.name; }
  void Write(ui::Image& image) override;
};

// Current over maximum, each any number (0 for anything else), into one
// component.
template <class TTarget>
class UIRatioBinder : public UIComponentBinder<TTarget> {
 public:
  BindingProperty currentBindingProperty;
  BindingProperty maxBindingProperty;
  void UpdateFill() { this->Refresh(); }

 protected:
  bool Binds(const std::string& name) const override {
    return name == currentBindingProperty.name || name == maxBindingProperty.name;
  }
  double Read(bool zeroGuard);
};

// The ratio as the fill; a maximum of 0 counts as 1.
class UIImageFillBinder final : public UIRatioBinder<ui::Image> {
  ENGINE_REFLECT(UIImageFillBinder)

 protected:
  void Write(ui::Image& image) override;
};

// The same ratio as the slider's value.
class UISliderBinder final : public UIRatioBinder<ui::Slider> {
  ENGINE_REFLECT(UISliderBinder)

 protected:
  void Write(ui::Slider& slider) override;
};

// The ratio into a sliced filled image, without the zero guard: views bound
// to it keep the maximum above 0, and a 0 under a positive value is full.
class UISlicedFilledImageFillBinder final : public UIRatioBinder<SlicedFilledImage> {
  ENGINE_REFLECT(UISlicedFilledImageFillBinder)

 protected:
  void Write(SlicedFilledImage& image) override;
};

// A float or double as the fill; other kinds leave it.
class UIImageNormalizedFillBinder : public UIComponentBinder<ui::Image> {
  ENGINE_REFLECT(UIImageNormalizedFillBinder)
  BindingProperty normalizedBindingProperty;
  void UpdateFill() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == normalizedBindingProperty.name; }
  void Write(ui::Image& image) override;
};

// A float or double v fills leftOffset + (1 - leftOffset - rightOffset) * v,
// so the bar's caps stay out of the range.
class UISlicedFilledImageNormalizedFillBinder final : public UIComponentBinder<SlicedFilledImage> {
  ENGINE_REFLECT(UISlicedFilledImageNormalizedFillBinder)
  BindingProperty normalizedBindingProperty;
  float leftOffset = 0;
  float rightOffset = 0;
  void UpdateFill() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == normalizedBindingProperty.name; }
  void Write(SlicedFilledImage& image) override;
};

// Any number (0 for other kinds) as the slider's value.
class UINormalizedSliderBinder final : public UIComponentBinder<ui::Slider> {
  ENGINE_REFLECT(UINormalizedSliderBinder)
  BindingProperty bindingProperty;
  void UpdateFill() { Refresh(); }

 protected:
  bool Binds(const std::string& name) const override { return name == bindingProperty.name; }
  void Write(ui::Slider& slider) override;
};

namespace game_binding {

// The game's own copy; it behaves as the library's.
class UIImageNormalizedFillBinder final : public ::UIImageNormalizedFillBinder {
  ENGINE_REFLECT(UIImageNormalizedFillBinder)
};

}  // namespace game_binding
