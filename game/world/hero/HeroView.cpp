/*
 * Drives the animators of the hero and its mount and shows the bot mark. Callers pass a parameter
 * name, mostly taken from the view's own string fields, and the view forwards it to its animator.
 * Object references are tested before use, so a template that leaves one unset loses that effect
 * and nothing else. The field tables list the members under their names for the engine's
 * reflection.
 */
#include "game/world/hero/HeroView.h"

#include "ecs/Contexts.h"
#include "game/world/hero_bot/HeroBotExtensions.h"
#include "game/world/hero_bot/HeroBotVisualData.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<HeroView>& HeroView::Fields() {
  using T = HeroView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("anim", &T::anim)
                                                 .Field("hasMountBool", &T::hasMountBool)
                                                 .Field("movingBool", &T::movingBool)
                                                 .Field("harvestTrigger", &T::harvestTrigger)
                                                 .Field("swimmingBool", &T::swimmingBool)
                                                 .Field("swimmingTypeBool", &T::swimmingTypeBool)
                                                 .Field("botObject", &T::botObject)
                                                 .Field("botSprite", &T::botSprite)
                                                 .Field("botTimer", &T::botTimer);
  return table;
}

// Updates the picture first and the visibility last. If the bot config or its visual data cannot
// be found, the sprite keeps the picture it had and the mark is still shown.
void HeroView::SetBotStatus(bool on) {
  // Switching off skips the lookup, as a hidden mark needs no picture.
  if (on && botSprite) {
    Contexts& contexts = Contexts::sharedInstance();
    if (ConfigEntity* bot = HeroBotExtensions::GetWorldBotConfig(contexts.game(), contexts.config()))
      if (const HeroBotVisualData* look = HeroBotExtensions::VisualData(bot->heroBotConfig()))
        botSprite->sprite = SpriteLoader::GetSprite(look->maskSprite);
  }
  // Stands outside the sprite branch so that it runs for both values, and also when no sprite
  // renderer is set.
  if (botObject) botObject->SetActive(on);
}

void HeroView::SetBool(const std::string& parameter, bool value) {
  if (anim) anim->SetBool(parameter, value);
}

void HeroView::SetTrigger(const std::string& parameter) {
  if (anim) anim->SetTrigger(parameter);
}

const engine::FieldTable<MountView>& MountView::Fields() {
  using T = MountView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("anim", &T::anim)
                                                 .Field("movingBool", &T::movingBool)
                                                 .Field("sitContainer", &T::sitContainer);
  return table;
}

// Takes the parameter name from the field, so a mount template can use its own animator naming.
void MountView::SetMoving(bool moving) {
  if (anim) anim->SetBool(movingBool, moving);
}

const engine::FieldTable<HeroPart>& HeroPart::Fields() {
  // Stays empty because the type adds no fields of its own.
  static const engine::FieldTable<HeroPart> table;
  return table;
}
