/*
 * Supplies the field tables and the few behaviours of the popups around the end and the start of a
 * level. Each table starts from its parent's fields and adds its own, which lets fields and
 * methods be reached by name. Two properties types also get their frame and popup templates
 * instantiated here. Beyond the tables, completing a level plays an effect and leaving a lost
 * level asks for the chapter.
 */
#include "screens/world/LevelPopups.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "services/effects/EffectHandlerService.h"

// These four definitions answer the header's `extern template` lines; removing one leaves the
// files that use that template with unresolved symbols.
template class UIFrame<LevelEndPopupProperties>;
template class UIPopup<LevelEndPopupProperties>;
template class UIFrame<PreLevelPopupProperties>;
template class UIPopup<PreLevelPopupProperties>;

const engine::FieldTable<LevelEndPopupProperties>& LevelEndPopupProperties::Fields() {
  // The lambda fills the table before it becomes const. As a local static it is built once, on the
  // first call, and the returned reference stays valid until the program ends.
  static const PropertiesTable<LevelEndPopupProperties> table = [] {
    PropertiesTable<LevelEndPopupProperties> t(UIPopupProperties::Fields());
    t.Field("isWin", &LevelEndPopupProperties::isWin);
    return t;
  }();
  return table;
}

const engine::FieldTable<PreLevelPopupProperties>& PreLevelPopupProperties::Fields() {
  static const PropertiesTable<PreLevelPopupProperties> table = [] {
    PropertiesTable<PreLevelPopupProperties> t(UIPopupProperties::Fields());
    t.Field("overrideLevelId", &PreLevelPopupProperties::overrideLevelId);
    return t;
  }();
  return table;
}

const engine::FieldTable<LevelCompletePopup>& LevelCompletePopup::Fields() {
  // Adds no entries of its own, but still gives the class a table of its own type that carries the
  // inherited ones.
  static const engine::FieldTable<LevelCompletePopup> table =
      engine::FieldTable<LevelCompletePopup>().Inherit(UIPopup<>::Fields());
  return table;
}

void LevelCompletePopup::OnBeforeAppear() {
  UIPopup<>::OnBeforeAppear();
  // Both the locator and the handler are tested, so without game services the popup still appears,
  // just without the effect.
  if (GameServices::GetLocator())
    if (EffectHandlerService* effects = GameServices::EffectHandler()) effects->LevelCompleteEffect();
}

const engine::FieldTable<LevelEndPopup>& LevelEndPopup::Fields() {
  using T = LevelEndPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<LevelEndPopupProperties>::Fields())
                                                 .Field("Title", &T::Title)
                                                 .Method("GoBack", &T::GoBack);
  return table;
}

const engine::FieldTable<LevelFailedPopup>& LevelFailedPopup::Fields() {
  static const engine::FieldTable<LevelFailedPopup> table =
      engine::FieldTable<LevelFailedPopup>().Inherit(UIPopup<>::Fields()).Method("GoBack", &LevelFailedPopup::GoBack);
  return table;
}

void LevelFailedPopup::GoBack() {
  // The popup is told to close before the chapter is requested, so the request is made with the
  // closing already begun.
  Close();
  ChapterExtensions::RequestChapterState(Contexts::sharedInstance().game());
}

const engine::FieldTable<PreLevelPopup>& PreLevelPopup::Fields() {
  static const engine::FieldTable<PreLevelPopup> table = engine::FieldTable<PreLevelPopup>()
                                                             .Inherit(UIPopup<PreLevelPopupProperties>::Fields())
                                                             .Method("LoadLevel", &PreLevelPopup::LoadLevel);
  return table;
}
