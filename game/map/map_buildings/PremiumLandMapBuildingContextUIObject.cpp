/*
 * Works out one status from the map's progress, the land's built mark and the player's level, and
 * turns on the objects that belong to it. OnShow subscribes to the land and to the map
 * progression, each event recalculates the status from scratch, and OnHide unsubscribes.
 */
#include "game/map/map_buildings/PremiumLandMapBuildingContextUIObject.h"

#include <string>

#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

// Both field tables below use these names, and the numbers repeat the values of `Status`, so a new
// status has to be added in both places.
const engine::EnumInfo& PremiumLandMapBuildingContextUIObject::StatusNames() {
  static const engine::EnumInfo info{"PremiumLandMapBuildingContextUIObject.Status",
                                     {{"None", 0}, {"Locked", 1}, {"Built", 2}}};
  return info;
}

const engine::FieldTable<PremiumLandMapBuildingContextUIObject>& PremiumLandMapBuildingContextUIObject::Fields() {
  using T = PremiumLandMapBuildingContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("status", &T::status, &StatusNames())
                                                 .Field("statusData", &T::statusData)
                                                 .Field("unlockLevel", &T::unlockLevel);
  return table;
}

const engine::FieldTable<PremiumLandStatusData>& PremiumLandStatusData::Fields() {
  using T = PremiumLandStatusData;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("s", &T::s, &PremiumLandMapBuildingContextUIObject::StatusNames());
  return table;
}

// Falls back to 0 without a land or a configuration; a player at level 0 is not below that, so the
// land does not count as locked.
int32_t PremiumLandMapBuildingContextUIObject::UnlockLevel() const {
  const GameEntity* land = gameEntity();
  const MapBuildingConfigComponent* config = land != nullptr ? MapBuildingExtensions::GetConfig(*land) : nullptr;
  return config != nullptr ? config->unlockLevel : 0;
}

void PremiumLandMapBuildingContextUIObject::OnShow() {
  // Removes what an earlier show registered, so a repeated OnShow does not listen twice.
  Unregister();
  if (GameEntity* land = gameEntity()) {
    land->AddMapBuildingBuiltListener(this);
    listened_ = entities::EntityHandle<GameEntity>(land);
  }
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasMapProgression()) {
    MetaEntity* progression = meta.mapProgressionEntity();
    progression->AddMapProgressionListener(this);
    progression_ = entities::EntityHandle<MetaEntity>(progression);
  }
  // Written once for each show, as later events change only the status; an unlock level of 12
  // reads "LVL 12".
  if (ui::Text* t = unlockLevel.get()) t->SetText("LVL " + std::to_string(UnlockLevel()));
  UpdateStatus();
}

void PremiumLandMapBuildingContextUIObject::OnHide() { Unregister(); }

// Goes by the stored handles and not by the widget's current entity, so the listeners come off the
// entities they were put on.
void PremiumLandMapBuildingContextUIObject::Unregister() {
  if (GameEntity* land = listened_.Get(); land != nullptr && land->hasMapBuildingBuiltListener())
    land->RemoveMapBuildingBuiltListener(this);
  // Only while the meta entity still holds its listener component.
  if (MetaEntity* progression = progression_.Get(); progression != nullptr && progression->hasMapProgressionListener())
    progression->RemoveMapProgressionListener(this);
  listened_.Reset();
  progression_.Reset();
}

void PremiumLandMapBuildingContextUIObject::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const GameEntity* land = gameEntity();
  // None stays unless a case below applies. At progression index 2 with unlock level 10, a player
  // at level 9 gets Locked and one at level 10 gets None, while a built land gives Built at either
  // level. At index 1 even a built land gives None.
  status = Status::None;
  if (meta.hasMapProgression() && meta.mapProgression().currentIndex >= kShownFromIndex && land != nullptr) {
    if (land->isMapBuildingBuilt())
      status = Status::Built;
    else if (PlayerLevelExtensions::CurrentLevel(meta).value_or(0) < UnlockLevel())
      status = Status::Locked;
  }
  // Goes through all entries, so the objects of the previous status are switched off as well;
  // several entries may share one status.
  for (const engine::Ref<PremiumLandStatusData>& entry : statusData)
    if (PremiumLandStatusData* data = entry.get()) data->gameObject()->SetActive(data->s == status);
}

void PremiumLandMapBuildingContextUIObject::OnMapBuildingBuilt(GameEntity*) { UpdateStatus(); }

void PremiumLandMapBuildingContextUIObject::OnMapProgression(MetaEntity*, int32_t, double) { UpdateStatus(); }
