/*
 * Writes view model values into images, sliders and sliced filled images. The binders differ in
 * how they read: a colour or sprite, a ratio of two properties, or one number that is already
 * normalized. UIComponentBinder decides when a write happens and calls Write with the component,
 * so the methods here need no null check on it. Two table helpers build the field tables of
 * binders that share a shape.
 */
#include "ui/binders/UIImageBinders.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "ui/binders/BinderValues.h"
#include "ui/binders/UIComponentBinderEnable.h"
#include "ui/widgets/SlicedFilledImage.h"

// These instantiations need the full component types, which the headers included above supply.
template class UIComponentBinder<ui::Image>;
template class UIComponentBinder<ui::Slider>;
template class UIComponentBinder<SlicedFilledImage>;

namespace {

template <class T>
const engine::FieldTable<T>& OneNameTable(const char* field, BindingProperty T::*property) {
  // The static exists once per T, so the arguments of the first call fix the table. A binder with
  // more than one field of its own needs its own table.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIBinderBase::Fields()).Field(field, property, &BindingProperty::name);
  return table;
}

template <class T>
const engine::FieldTable<T>& RatioTable() {
  // The members belong to the UIRatioBinder base, so naming them through T yields pointers to base
  // members. The explicit type converts them to members of T, the class the table is built for.
  BindingProperty T::*current = &T::currentBindingProperty;
  BindingProperty T::*max = &T::maxBindingProperty;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIBinderBase::Fields())
                                                 .Field("currentBindingProperty", current, &BindingProperty::name)
                                                 .Field("maxBindingProperty", max, &BindingProperty::name);
  return table;
}

}  // namespace

template <class TTarget>
double UIRatioBinder<TTarget>::Read(bool zeroGuard) {
  // The member comes from a base that depends on the template parameter, so it is found only
  // through this->.
  AViewModel* viewModel = this->viewModelBase.get();
  return BinderValues::Ratio::Of(currentBindingProperty.GetPropertyValue(viewModel),
                                 maxBindingProperty.GetPropertyValue(viewModel), zeroGuard);
}

// Read is defined in this source and not in the header, so a ratio binder for another component
// type needs a line here as well.
template class UIRatioBinder<ui::Image>;
template class UIRatioBinder<ui::Slider>;
template class UIRatioBinder<SlicedFilledImage>;

const engine::FieldTable<UIImageColorBinder>& UIImageColorBinder::Fields() {
  return OneNameTable("spriteBindingProperty", &UIImageColorBinder::spriteBindingProperty);
}

void UIImageColorBinder::Write(ui::Image& image) {
  image.SetColor(BinderValues::ColorOrWhite(spriteBindingProperty.GetPropertyValue(viewModelBase.get())));
}

const engine::FieldTable<UIImageSpriteBinder>& UIImageSpriteBinder::Fields() {
  return OneNameTable("spriteBindingProperty", &UIImageSpriteBinder::spriteBindingProperty);
}

void UIImageSpriteBinder::Write(ui::Image& image) {
  const BindingValue value = spriteBindingProperty.GetPropertyValue(viewModelBase.get());
  const engine::SpritePtr* sprite = value.get<engine::SpritePtr>();
  // A null sprite is written on a mismatch, so the previous picture does not linger.
  image.SetSprite(sprite ? *sprite : nullptr);
}

const engine::FieldTable<UIImageFillBinder>& UIImageFillBinder::Fields() { return RatioTable<UIImageFillBinder>(); }

// 30 of 120 fills 0.25. With a maximum of 0 the guard divides by 1, so a current of 5 passes 5 to
// the image.
void UIImageFillBinder::Write(ui::Image& image) { image.SetFillAmount(static_cast<float>(Read(true))); }

const engine::FieldTable<UISliderBinder>& UISliderBinder::Fields() { return RatioTable<UISliderBinder>(); }

void UISliderBinder::Write(ui::Slider& slider) { slider.SetValue(static_cast<float>(Read(true))); }

const engine::FieldTable<UISlicedFilledImageFillBinder>& UISlicedFilledImageFillBinder::Fields() {
  return RatioTable<UISlicedFilledImageFillBinder>();
}

void UISlicedFilledImageFillBinder::Write(SlicedFilledImage& image) {
  // Without the guard a positive current over 0 passes infinity on, while a current of 0 still
  // gives 0.
  image.SetFillAmount(static_cast<float>(Read(false)));
}

const engine::FieldTable<UIImageNormalizedFillBinder>& UIImageNormalizedFillBinder::Fields() {
  return OneNameTable("normalizedBindingProperty", &UIImageNormalizedFillBinder::normalizedBindingProperty);
}

void UIImageNormalizedFillBinder::Write(ui::Image& image) {
  // An integer property yields nothing here, so the image keeps its last fill.
  if (auto v = BinderValues::FloatOrDouble(normalizedBindingProperty.GetPropertyValue(viewModelBase.get())))
    image.SetFillAmount(*v);
}

const engine::FieldTable<game_binding::UIImageNormalizedFillBinder>&
game_binding::UIImageNormalizedFillBinder::Fields() {
  // The unqualified name means the game_binding class here, and the leading :: reaches its base.
  // The table adds no field, since the property is inherited.
  static const engine::FieldTable<UIImageNormalizedFillBinder> table =
      engine::FieldTable<UIImageNormalizedFillBinder>().Inherit(::UIImageNormalizedFillBinder::Fields());
  return table;
}

const engine::FieldTable<UISlicedFilledImageNormalizedFillBinder>& UISlicedFilledImageNormalizedFillBinder::Fields() {
  using T = UISlicedFilledImageNormalizedFillBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("normalizedBindingProperty", &T::normalizedBindingProperty, &BindingProperty::name)
          .Field("leftOffset", &T::leftOffset)
          .Field("rightOffset", &T::rightOffset);
  return table;
}

void UISlicedFilledImageNormalizedFillBinder::Write(SlicedFilledImage& image) {
  // With offsets 0.1 and 0.2, a value of 0 fills 0.1, 0.5 fills 0.1 + 0.7 * 0.5 = 0.45 and 1 fills
  // 0.8. The value is not clamped here.
  if (auto v = BinderValues::FloatOrDouble(normalizedBindingProperty.GetPropertyValue(viewModelBase.get())))
    image.SetFillAmount(leftOffset + (1 - leftOffset - rightOffset) * *v);
}

const engine::FieldTable<UINormalizedSliderBinder>& UINormalizedSliderBinder::Fields() {
  return OneNameTable("bindingProperty", &UINormalizedSliderBinder::bindingProperty);
}

void UINormalizedSliderBinder::Write(ui::Slider& slider) {
  // Unlike the normalized fills, this accepts integers, and a missing value moves the slider to 0
  // instead of leaving it.
  slider.SetValue(static_cast<float>(BinderValues::Numeric(bindingProperty.GetPropertyValue(viewModelBase.get()))));
}
