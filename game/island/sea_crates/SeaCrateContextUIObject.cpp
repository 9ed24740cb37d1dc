/*
 * Drives one crate's marker. OnShow reads the safe area, registers the highlighter under a name
 * unique to the crate and picks the sprite; RePosition clamps the point to the padded screen and
 * turns the arrow; OnHide takes the highlighter out again. Padding and arrow angle come from the
 * land crate's marker, so a change there affects this one too.
 */
#include "game/island/sea_crates/SeaCrateContextUIObject.h"

#include <string>

#include "game/world/land_crates/LandCrateContextUIObject.h"
#include "generated/GameEntity.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/SafeArea.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/system/UIManager.h"

namespace {

// The module is asked for only when a manager exists; callers must handle null.
HighlightModule* Highlights() {
  return UIManager::GetInstance() != nullptr ? UIManager::GetModule<HighlightModule>() : nullptr;
}

}  // namespace

const engine::FieldTable<SeaCrateContextUIObject>& SeaCrateContextUIObject::Fields() {
  using T = SeaCrateContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("highlighter", &T::highlighter)
                                                 .Field("arrow", &T::arrow)
                                                 .Field("padding", &T::padding)
                                                 .Field("crateSpriteRenderer", &T::crateSpriteRenderer)
                                                 .Field("normalSprite", &T::normalSprite)
                                                 .Field("premiumSprite", &T::premiumSprite);
  return table;
}

void SeaCrateContextUIObject::OnShow() {
  safeArea = SafeArea::GetSafeArea();
  GameEntity* owner = gameEntity();
  if (UIHighlighter* h = highlighter.get(); h != nullptr && owner != nullptr) {
    // The ID is set before the highlighter is added, so the module does not receive it under a
    // name left from an earlier crate.
    h->SetID("SeaCrate_" + std::to_string(owner->creationIndex()));
    if (HighlightModule* module = Highlights()) module->AddHighlighter(h);
  }
  // A marker without an owner falls back to the normal sprite.
  if (ui::Image* image = crateSpriteRenderer.get())
    image->SetSprite(owner != nullptr && owner->isPremiumSeaCrate() ? premiumSprite : normalSprite);
}

void SeaCrateContextUIObject::OnHide() {
  if (HighlightModule* module = Highlights(); module != nullptr && highlighter)
    module->RemoveHighlighter(highlighter.get());
}

void SeaCrateContextUIObject::RePosition(engine::Vec3 viewportPoint) {
  // The same pinning as the land crate's marker.
  const engine::Vec2 screen{static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height())};
  bool inScreen = true;
  const engine::Vec3 q =
      ClampInScreen(viewportPoint, LandCrateContextUIObject::EffectivePadding(padding, safeArea, screen), inScreen);
  // Only a point that is on screen goes to the base placement. The arrow below is worked out from
  // both the raw and the clamped point, since the crate's direction lies between them.
  if (inScreen) ContextUIObject::RePosition(viewportPoint);
  const engine::Vec2 size = contextParent() != nullptr ? contextParent()->size() : engine::Vec2{};
  if (engine::GameObject* a = arrow.get())
    a->SetLocalRotation(LandCrateContextUIObject::ArrowAngle(viewportPoint, q, size));
}
