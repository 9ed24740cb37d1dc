/*
 * Moves piles that are being pulled to their collector and pays out what they hold. Execute walks
 * a copy of the matching group, releases piles whose collector is gone, and sends the rest down
 * one of two paths by their config: currency is paid in the same frame, while material advances a
 * step per frame until it arrives. Both paths end by marking the pile destroyed, and both may
 * launch an icon from the shared record pool.
 */
#include "game/world/collectibles/CollectibleProductCollectSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/utils/VectorExtensions.h"

namespace {

constexpr const char* kArrivalSound = "Barn-Veggie-Fly";
// The HUD button that stores materials.
constexpr const char* kWarehouseTarget = "Warehouse";

// A pile's icon, flying from its place in the world to a HUD target.
std::shared_ptr<BoardFlyingObjectData> PileIcon(ReusedFlightRecords<BoardFlyingObjectData>& records, GameContext& game,
                                                const CollectibleProductComponent& product, engine::Vec3 at,
                                                const std::string& target) {
  // Gold has its own small prefab; other products share the general one and are told apart by
  // objectId.
  auto icon = records.Take(product.id == "gold" ? "Prefabs/UI/FlyingObjects/GoldSmall"
                                                : "Prefabs/UI/FlyingObjects/BoardObject");
  icon->objectId = product.id;
  icon->amount = CheckedCast<int32_t>(product.amount);
  icon->startViewportPosition = CollectibleEffects::ToViewport(game, at);
  icon->targetId = target;
  icon->layer = "UnderPopups";
  return icon;
}

}  // namespace

CollectibleProductCollectSystem::CollectibleProductCollectSystem(Contexts& contexts) : contexts_(contexts) {
  // A pile that still has SpawnCollectible is left out, so it is not pulled until that component
  // is gone.
  pulled_ = &contexts_.game().GetGroup(
      GameMatcher::AllOf(GameMatcher::CollectibleProduct(), GameMatcher::CollectCollectible())
          .NoneOf(GameMatcher::SpawnCollectible()));
  SetIdleWhenGroupEmpty(*pulled_);
}

void CollectibleProductCollectSystem::Execute() {
  if (pulled_ == nullptr || pulled_->count() == 0) return;
  const float dt = engine::GetTime().deltaTime;
  for (GameEntity* pile : pulled_->GetEntities(buffer_)) {
    // The list was copied before the loop, so an entry may have changed since; reading the pull
    // component needs this test first.
    if (pile->isDestroyed() || !pile->hasCollectCollectible()) continue;
    const CollectCollectibleComponent& pull = pile->collectCollectible();
    const GameEntity* target = pull.targetEntity.Get();
    // The creation index tells whether the entity object still stands for the collector that began
    // the pull, and not for a later entity using the same object. The position is required because
    // MoveMaterial reads it unchecked.
    if (target == nullptr || target->creationIndex() != pull.targetEntityCreationIndex || !target->isEnabled() ||
        !target->hasPosition()) {
      // The collector went: the pile lies again and can be picked up anew.
      pile->RemoveCollectCollectible();
      continue;
    }
    ConfigEntity* config = nullptr;
    // A product without a config, or with one that has no currency part, is treated as material.
    if (ConfigManager::TryGetConfig(pile->collectibleProduct().id, config) && config->hasCurrencyConfig())
      CollectCurrency(*pile);
    else
      MoveMaterial(*pile, *target, dt);
  }
  // Leaves no entity pointers behind for the next frame while the vector keeps its capacity.
  buffer_.clear();
}

// Relies on Execute having found the currency config, as the lookup below is used without a test.
void CollectibleProductCollectSystem::CollectCurrency(GameEntity& pile) {
  const CollectibleProductComponent product = pile.collectibleProduct();
  const CurrencyConfigComponent& currency = ConfigManager::GetConfig(product.id)->currencyConfig();
  const engine::Vec3 at = pile.hasPosition() ? pile.position().value : engine::Vec3{};
  if (!currency.collectVfx.empty()) CollectibleEffects::PlayVfx(currency.collectVfx, at);
  auto icon = PileIcon(icons_, contexts_.game(), product, at, currency.floatingImageTarget);
  // The sound waits for the icon to land, although the currency is credited right away.
  icon->onReached = [] { CollectibleEffects::PlayAudio(kArrivalSound); };
  CollectibleEffects::Fly(icon);
  // An amount of zero or less is credited as 1.
  CurrencyExtensions::AddCurrency(contexts_.meta(), product.id, product.amount > 0 ? product.amount : 1);
  pile.isDestroyed(true);
}

void CollectibleProductCollectSystem::MoveMaterial(GameEntity& pile, const GameEntity& target, float dt) {
  const engine::Vec3 at = pile.hasPosition() ? pile.position().value : engine::Vec3{};
  const engine::Vec3 to = target.position().value;
  const engine::Vec3 d = to - at;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  engine::Vec3 dir;
  // A pile exactly on its collector has no direction, and dividing by its length would divide by
  // zero; a random direction in the plane takes its place.
  if (length > 0) {
    dir = d * (1 / length);
  } else {
    const engine::Vec2 r = CollectibleEffects::RandomDirection();
    dir = {r.x, r.y, 0};
  }
  // Written in place: the multiplier is the pile's own pace, nothing shows it.
  CollectCollectibleComponent& pull = pile.collectCollectible();
  // This frame moves with the old multiplier, and the raised one serves the next. A negative value
  // moves the pile away from the collector. With dt 0.02 and a multiplier of -1, the step is 0.2
  // units backwards and the multiplier becomes -0.8; once it is capped at 1, the pile covers 0.2
  // units forward per such frame.
  const float m = pull.dirMul;
  pull.dirMul = std::min(pull.dirMul + kSpeed * dt, 1.0f);
  const engine::Vec3 step = dir * (dt * kSpeed * m);
  const engine::Vec3 next = at + step;
  // Arrival is judged in x and y only, from the stretch covered this frame. The test on the raised
  // multiplier keeps a pile that is still backing off from being collected at once when it starts
  // beside its collector.
  if (VectorExtensions::IsReached(at.xy(), next.xy(), to.xy()) && pull.dirMul > 0) {
    const CollectibleProductComponent product = pile.collectibleProduct();
    // A product with no meta entity is not stored, flagged or announced; the pile still
    // disappears.
    if (ContextsExtensions::GetEntityWithUniqueId(contexts_.meta(), product.id) != nullptr) {
      pile.isMaterialCollected(true);
      WarehouseExtensions::AddToWarehouse(contexts_.meta(), product.id, CheckedCast<int32_t>(product.amount));
      CollectibleEffects::PlayAudio(kArrivalSound);
      // Stored at once; the icon shows the player where it went.
      CollectibleEffects::Fly(PileIcon(icons_, contexts_.game(), product, to, kWarehouseTarget));
    }
    pile.isDestroyed(true);
    // Leaving here keeps a pile already marked destroyed from being given a new position.
    return;
  }
  pile.ReplacePosition(next);
}
