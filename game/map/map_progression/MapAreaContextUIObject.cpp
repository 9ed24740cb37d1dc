/*
 * Shows one map area's lock, unlock button and level label, and keeps them in step with the area
 * entity while the widget is visible. OnShow registers three listeners on the entity and draws the
 * first state; each event then redraws through UpdateState. Pressing the button changes nothing
 * here: it creates an UnlockMapArea request, and the result comes back through the same listeners.
 */
#include "game/map/map_progression/MapAreaContextUIObject.h"

#include <string>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<MapAreaContextUIObject>& MapAreaContextUIObject::Fields() {
  using T = MapAreaContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("lockedState", &T::lockedState)
                                                 .Field("unlockButton", &T::unlockButton)
                                                 .Field("levelText", &T::levelText)
                                                 .Method("Unlock", &T::Unlock);
  return table;
}

void MapAreaContextUIObject::OnShow() {
  // A second show without a hide, or one for another area, must not leave this registered on the
  // old entity.
  RemoveListeners();
  GameEntity* area = gameEntity();
  if (area == nullptr) return;
  area_ = entities::EntityHandle<GameEntity>(area);
  area->AddMapAreaUnlockedListener(this);
  area->AddUnlockableMapAreaListener(this);
  area->AddUnlockableMapAreaRemovedListener(this);
  UpdateState();
  if (levelText && area->hasMapArea()) {
    std::string text = UIHelper::Translate("UI/camp/camp_lvl");
    // The first "{0}" gives way to the area's index, so index 4 puts "4" there; a translation
    // without the placeholder is shown as it stands.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
      text.replace(at, 3, std::to_string(area->mapArea().index));
    levelText->SetText(text);
  }
}

void MapAreaContextUIObject::OnHide() { RemoveListeners(); }

void MapAreaContextUIObject::RemoveListeners() {
  if (GameEntity* area = area_.Get()) {
    if (area->hasMapAreaUnlockedListener()) area->RemoveMapAreaUnlockedListener(this);
    if (area->hasUnlockableMapAreaListener()) area->RemoveUnlockableMapAreaListener(this);
    if (area->hasUnlockableMapAreaRemovedListener()) area->RemoveUnlockableMapAreaRemovedListener(this);
  }
  area_.Reset();
}

void MapAreaContextUIObject::OnMapAreaUnlocked(GameEntity*) { UpdateState(); }
void MapAreaContextUIObject::OnUnlockableMapArea(GameEntity*) { UpdateState(); }
void MapAreaContextUIObject::OnUnlockableMapAreaRemoved(GameEntity*) { UpdateState(); }

// Unlocked hides both objects, unlockable shows the button, and anything else shows the lock. A
// vanished area reads as neither, so it shows the lock.
void MapAreaContextUIObject::UpdateState() {
  GameEntity* area = area_.Get();
  const bool unlocked = area != nullptr && area->isMapAreaUnlocked();
  const bool unlockable = area != nullptr && area->isUnlockableMapArea();
  if (unlockButton) unlockButton->SetActive(!unlocked && unlockable);
  if (lockedState) lockedState->SetActive(!unlocked && !unlockable);
}

void MapAreaContextUIObject::Unlock() {
  GameEntity* area = area_.Get();
  if (area == nullptr || !area->hasMapArea()) return;
  Contexts::sharedInstance().game().CreateEntity()->AddUnlockMapArea(area->mapArea().index);
}
