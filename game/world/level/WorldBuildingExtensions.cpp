/*
 * Works out where world buildings stand and assembles their entities. A caller asks
 * CanCreateWorldBuilding first, since CreateWorldBuilding itself does not look for an existing
 * building with the same id.
 */
#include "game/world/level/WorldBuildingExtensions.h"

#include <cmath>
#include <memory>

#include "core/world_ui/ContextUIExtensions.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/level/LevelConstants.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace WorldBuildingExtensions {

namespace {

constexpr float kNearbyRadius = 0.85f;
constexpr engine::Vec3 kAnchorOffset{0, 0.5f, 0};

}  // namespace

engine::Vec2 GetBuildingPosition(int32_t index) {
  // Single precision throughout, so a slot is the same float wherever it is
  // worked out.
  constexpr float kSixth = 1.0471976f;
  // A tenth of a full turn in radians, as kSixth is a sixth.
  constexpr float kTenth = 0.62831855f;
  float angle = 0, rx = 0, ry = 0;
  if (index <= 5) {
    angle = static_cast<float>(index) * kSixth;
    rx = ry = 1.7f;
  } else {
    // Slots 6, 7 and 8 take steps 9, 0 and 1 across the top of the ellipse; 9 to 13 take steps 4
    // to 8 round the bottom. Slot 14 gives step 9 again and so falls on slot 6.
    const int32_t step = index <= 8 ? (index + 3) % 10 : (index + 5) % 10;
    angle = static_cast<float>(step) * kTenth;
    rx = 2.52f;
    ry = 3.5f;
  }
  // Sine gives x and cosine y, so angle 0 points up and grows clockwise: slot 0 is (0, 0) and slot
  // 7 is (0, 1.8).
  return {std::sin(angle) * rx, std::cos(angle) * ry - 1.7f};
}

GameEntity* CreateWorldBuilding(GameContext& game, const std::string& uniqueId, const std::string& prefab,
                                engine::Vec2 position, const std::string& contextUI) {
  GameEntity* building = game.CreateEntity();
  building->AddPrefab(prefab);
  building->AddPosition({position.x, position.y, 0});
  building->AddUniqueId(uniqueId);
  ContextUIExtensions::AddContextUI(*building, contextUI);
  building->AddContextUIAnchor(kAnchorOffset);
  building->AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(kNearbyRadius, engine::Vec2{0, 0}));
  building->isWorldBuilding(true);
  return building;
}

bool CanCreateWorldBuilding(GameContext& game, bool featureUnlocked, const std::string& uniqueId) {
  // hasWorld() must come before world() is read.
  return featureUnlocked && game.hasWorld() && game.world().id == LevelConstants::kMainWorld &&
         ContextsExtensions::GetEntityWithUniqueId(game, uniqueId) == nullptr;
}

}  // namespace WorldBuildingExtensions
