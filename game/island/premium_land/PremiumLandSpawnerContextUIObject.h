#pragma once

#include <string>

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

class MetaEntity;
struct PremiumLandConfigComponent_SpawnData;
namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

// A premium-land spawner's tooltip: what it makes per day and how far the
// next object is, shown while the hero stands still beside it.
class PremiumLandSpawnerContextUIObject final : public ContextUIObject,
                                                public IHeroNearbyListener,
                                                public IHeroNearbyRemovedListener,
                                                public IAnyPremiumLandListener {
  ENGINE_REFLECT(PremiumLandSpawnerContextUIObject)
  static constexpr const char* kDescriptionTerm = "UI/premium_land/spawner_desc";
  static constexpr int kRefreshFrames = 60;

  engine::Ref<engine::GameObject> tooltip;
  engine::Ref<ui::Text> description;
  engine::Ref<ui::Text> count;
  engine::Ref<ui::Text> timerText;
  engine::Ref<ui::Image> timer;

  void OnShow() override;
  void OnHide() override;
  void Update() override;
  void OnHeroNearby(GameEntity*, bool) override { UpdateTooltip(); }
  void OnHeroNearbyRemoved(GameEntity*) override { UpdateTooltip(); }
  void OnAnyPremiumLand(MetaEntity* entity, DateTime date,
                        const OrderedMap<std::string, PremiumLandComponent_SpawnData>& spawnData) override;

  bool IsTooltipActive() const { return isTooltipActive_; }
  // `format` filled for a spawner: {0} its daily quota, {1} the object's
  // name, {2} the amount per object, {3} the currency's inline sprite. A
  // format that does not fill stays as it is.
  static std::string Describe(const std::string& format, const std::string& spawnerId,
                              const PremiumLandConfigComponent_SpawnData& config);
  // Refreshes the fill, count and remaining time from the saved state.
  void RefreshContent();

 private:
  const PremiumLandConfigComponent_SpawnData* Config() const;
  void UpdateTooltip();
  void ShowTooltip();
  void HideTooltip();
  void StopListening();

  bool isTooltipActive_ = false;
  entities::EntityHandle<GameEntity> listened_;
  entities::EntityHandle<MetaEntity> landListener_;
  entities::EntityHandle<MetaEntity> land_;
};
