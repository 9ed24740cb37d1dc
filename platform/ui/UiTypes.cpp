/*
 * Ties the UI component classes to the string names a type registry knows them by. The one
 * function fills the registry its caller passes in and keeps no state of its own, so what it
 * leaves behind lives entirely in that registry.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace ui {

// Each string equals its C++ class name, but only the string is what scene and template files
// spell. When a class is renamed, its string has to stay, or files that use the old name no longer
// match a registered type.
void RegisterTypes(engine::TypeRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<GraphicRaycaster>("GraphicRaycaster");
  registry.Register<EventSystem>("EventSystem");
  registry.Register<Image>("Image");
  registry.Register<RawImage>("RawImage");
  registry.Register<Text>("Text");
  registry.Register<Gradient>("Gradient");
  registry.Register<Mask>("Mask");
  registry.Register<RectMask2D>("RectMask2D");
  registry.Register<LayoutElement>("LayoutElement");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<ContentSizeFitter>("ContentSizeFitter");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<ToggleGroup>("ToggleGroup");
  registry.Register<Slider>("Slider");
  registry.Register<InputField>("InputField");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<ScrollSnap>("ScrollSnap");
}

}  // namespace ui
