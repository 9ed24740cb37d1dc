/*
 * Shows the road board's tiles, start effect and hero from the state of their entities. A tile
 * picks its road piece once in Show, from where its neighbours stand, and then follows its entity
 * through listeners that refresh level and reward, start a flash for Update to fade, and hide or
 * drop in the reward. Views are pooled, so what Show attaches to an entity Hide takes off again.
 * The reveal moves the reward container about, and therefore works from a resting place remembered
 * before the first move. The board hears of laps through a listener entity of its own.
 */
#include "game/events/road_board/RoadBoardViews.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/world/hero/HeroSkinController.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

namespace {

// The reveal of a tile's next reward after a lap.
constexpr int32_t kRevealOrder = 100;
constexpr float kRevealScale = 3;
// A local y that replaces the container's own during the reveal; it is not added to the resting
// height.
constexpr float kRevealHeight = 0.4f;
constexpr float kRevealSeconds = 0.3f;
// Counted from the start of the reveal, as both tweens are created together. It has to stay above
// kRevealSeconds for the shrinking to end before the container settles.
constexpr float kSettleDelay = 0.5f;
constexpr float kSettleSeconds = 0.1f;

// The unit vector from one point to the other, so the distance between tiles does not matter: (2,
// 0) to (5, 0) gives (1, 0, 0). Points that coincide give zero, which also avoids dividing by a
// length of zero.
engine::Vec3 Heading(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length <= 1e-5f) return {};
  return {d.x / length, d.y / length, d.z / length};
}

// Headings come out of a division and a square root, so they are compared with a tolerance and not
// for equality.
bool Near(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) <= 0.01f;
}

// A reference left unset is passed over, so a prefab need not fill every field.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

const engine::FieldTable<RoadBoardTileViewController>& RoadBoardTileViewController::Fields() {
  using T = RoadBoardTileViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("dirMap", &T::dirMap)
                                                 .Field("levelMap", &T::levelMap)
                                                 .Field("skellyTiles", &T::skellyTiles)
                                                 .Field("rewardContainer", &T::rewardContainer)
                                                 .Field("rewardSprite", &T::rewardSprite)
                                                 .Field("skelly", &T::skelly)
                                                 .Field("collectVfx", &T::collectVfx)
                                                 .Field("flashRenderers", &T::flashRenderers)
                                                 .Field("flashSpeed", &T::flashSpeed);
  return table;
}

// Both vectors are directions of travel, while a piece is named by the edges it joins: moving
// right means coming in from the left edge, so right then down is LeftToBottom. Each bend has two
// rows, one for each way through it. Whatever matches no row, such as a straight run, a diagonal
// or a zero heading at a missing neighbour, becomes Straight.
RoadBoardTileViewController::Direction RoadBoardTileViewController::PieceFor(engine::Vec3 in, engine::Vec3 out) {
  const engine::Vec3 right{1, 0, 0}, left{-1, 0, 0}, up{0, 1, 0}, down{0, -1, 0};
  struct Row {
    engine::Vec3 in, out;
    Direction piece;
  };
  static const Row rows[] = {
      {right, down, Direction::LeftToBottom}, {up, left, Direction::LeftToBottom},
      {up, right, Direction::BottomToRight},  {left, down, Direction::BottomToRight},
      {left, up, Direction::RightToTop},      {down, right, Direction::RightToTop},
      {down, left, Direction::TopToLeft},     {right, up, Direction::TopToLeft},
  };
  for (const Row& row : rows)
    if (Near(in, row.in) && Near(out, row.out)) return row.piece;
  return Direction::Straight;
}

// Builds the tile's look before any listener is added. An entity without tile info or a position
// gets neither piece nor listeners, and Hide then finds an empty handle and has nothing to remove.
void RoadBoardTileViewController::Show() {
  GameElementViewController::Show();
  GameEntity* entity = gameEntity();
  if (entity == nullptr || !entity->hasRoadBoardTileInfo() || !entity->hasPosition()) return;
  GameContext& game = Contexts::sharedInstance().game();
  const engine::Vec3 here = entity->position().value;
  GameEntity* previous =
      ContextsExtensions::GetEntityWithRoadBoardTile(game, entity->roadBoardTileInfo().previousIndex);
  GameEntity* next = ContextsExtensions::GetEntityWithRoadBoardTile(game, entity->roadBoardTileInfo().nextIndex);
  // A missing neighbour is replaced by the tile's own position, which makes that heading zero.
  const engine::Vec3 before = previous != nullptr && previous->hasPosition() ? previous->position().value : here;
  const engine::Vec3 after = next != nullptr && next->hasPosition() ? next->position().value : here;
  // With the previous tile at (2, 3), this one at (3, 3) and the next at (3, 2), the headings are
  // right and down, so the piece is 0 and dirMap[0] is the one switched on. The enum's values are
  // therefore tied to the order of dirMap.
  const auto piece = static_cast<size_t>(PieceFor(Heading(before, here), Heading(here, after)));
  for (size_t i = 0; i < dirMap.size(); ++i) SetActive(dirMap[i], i == piece);
  if (skelly) {
    // Mirrored when the road arrives from the right, by the sign of x alone; y and z keep their
    // authored scale.
    const engine::Vec3 s = skelly->localScale();
    skelly->SetLocalScale(engine::Vec3{here.x >= before.x ? 1.0f : -1.0f, s.y, s.z});
  }
  // Set before the refresh, so that a reused tile does not play the collect effect for a reward
  // its former entity was showing.
  firstUpdate_ = true;
  UpdateLevelAndState();
  entity->AddRoadBoardTileListener(static_cast<IRoadBoardTileListener*>(this));
  entity->AddRoadBoardTilePassedListener(static_cast<IRoadBoardTilePassedListener*>(this));
  entity->AddRoadBoardHideTileContentListener(static_cast<IRoadBoardHideTileContentListener*>(this));
  entity->AddRoadBoardHideTileContentRemovedListener(static_cast<IRoadBoardHideTileContentRemovedListener*>(this));
  // Hide works from this handle, so the listeners come off the very entity they were added to.
  listened_ = entities::EntityHandle<GameEntity>(entity);
  flashing_ = false;
  // Follows the level refresh because SetFlash skips renderers that are inactive at the time.
  SetFlash(0);
}

// Each listener is checked for before it is removed, as the entity may have lost it since Show.
// The casts pass the same interface pointers that were added.
void RoadBoardTileViewController::Hide() {
  if (GameEntity* entity = listened_.Get()) {
    if (entity->hasRoadBoardTileListener())
      entity->RemoveRoadBoardTileListener(static_cast<IRoadBoardTileListener*>(this));
    if (entity->hasRoadBoardTilePassedListener())
      entity->RemoveRoadBoardTilePassedListener(static_cast<IRoadBoardTilePassedListener*>(this));
    if (entity->hasRoadBoardHideTileContentListener())
      entity->RemoveRoadBoardHideTileContentListener(static_cast<IRoadBoardHideTileContentListener*>(this));
    if (entity->hasRoadBoardHideTileContentRemovedListener())
      entity->RemoveRoadBoardHideTileContentRemovedListener(
          static_cast<IRoadBoardHideTileContentRemovedListener*>(this));
  }
  listened_.Reset();
  GameElementViewController::Hide();
}

// Runs on Show and on each change of the tile component. One of three looks results: a skelly
// tile, a tile with a reward to collect, or a tile with nothing on it, because it was collected or
// has no pool.
void RoadBoardTileViewController::UpdateLevelAndState() {
  GameEntity* entity = gameEntity();
  if (entity == nullptr || !entity->hasRoadBoardTile() || !entity->hasRoadBoardTileInfo()) return;
  const RoadBoardTileComponent& tile = entity->roadBoardTile();
  const bool isSkelly = entity->roadBoardTileInfo().isSkelly;
  // A skelly tile shows no level object at all, and neither does a level beyond the end of
  // levelMap.
  for (size_t i = 0; i < levelMap.size(); ++i)
    SetActive(levelMap[i], !isSkelly && static_cast<int32_t>(i) == tile.level);
  for (const auto& object : skellyTiles) SetActive(object, isSkelly);
  // Has to be read before the branches below switch the container; it tells a reward that was just
  // taken from one that was already gone.
  const bool wasVisible = rewardContainer && rewardContainer->activeSelf();
  if (isSkelly) {
    SetActive(skelly, !tile.isCollected);
    SetActive(rewardContainer, false);
  } else if (!entity->roadBoardTileInfo().rewardPool.empty() && !tile.isCollected) {
    SetActive(skelly, false);
    SetActive(rewardContainer, true);
    auto [function, seed] = RoadBoardExtensions::GetTileReward(*entity);
    if (function && rewardSprite) {
      // The picture is found by running the reward script in a sandbox with the tile's seed and
      // taking the first reward it records. If there is no reward or no config for it, the sprite
      // stays as it was.
      FunctionData record;
      record.isSandbox = true;
      record.seed = seed;
      function->Execute(&record);
      const RewardHelper::RewardData data = RewardHelper::GetRewardData(&record);
      if (!data.allRewards.empty())
        if (const ConfigEntity* config = ConfigManager::GetConfig(data.allRewards.front().first))
          rewardSprite->sprite = InfoExtensions::GetInfoSprite(*config);
    }
  } else {
    SetActive(skelly, false);
    // The effect needs a reward that was on show until now, so neither the first refresh nor a
    // repeated one for a collected tile starts it.
    if (wasVisible && !firstUpdate_) SetActive(collectVfx, true);
    SetActive(rewardContainer, false);
  }
  firstUpdate_ = false;
}

void RoadBoardTileViewController::OnRoadBoardTile(GameEntity*, int32_t, int32_t, int32_t, bool) {
  UpdateLevelAndState();
}

// A second pass during a flash starts it again from full.
void RoadBoardTileViewController::OnRoadBoardTilePassed(GameEntity*) {
  flashing_ = true;
  flash_ = 1;
  SetFlash(flash_);
}

void RoadBoardTileViewController::Update() {
  if (!flashing_) return;
  // The speed is alpha per second: at the default of 2 a flash fades out in half a second.
  flash_ -= gameObject()->engine().time().deltaTime * flashSpeed;
  if (flash_ <= 0) {
    flash_ = 0;
    flashing_ = false;
  }
  // Also reached in the frame that ends the flash, so the renderers are left at exactly 0.
  SetFlash(flash_);
}

void RoadBoardTileViewController::SetFlash(float alpha) {
  for (const auto& renderer : flashRenderers) {
    if (!renderer || !renderer->gameObject()->activeInHierarchy()) continue;
    // The colour holds alpha as a byte, so 0.5 becomes 128. The clamp keeps the value from
    // wrapping around in the cast.
    renderer->color.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  }
}

// Shrinks the container to nothing but leaves it active, so UpdateLevelAndState still sees it as
// visible. Any running tween is stopped first, or it would scale the container up again.
void RoadBoardTileViewController::OnRoadBoardHideTileContent(GameEntity*) {
  if (!rewardContainer) return;
  RememberRest();
  tween::Kill(rewardContainer.get());
  rewardContainer->SetLocalScale(engine::Vec3{0, 0, 1});
}

void RoadBoardTileViewController::OnRoadBoardHideTileContentRemoved(GameEntity*) {
  if (!rewardContainer) return;
  RememberRest();
  engine::GameObject* container = rewardContainer.get();
  tween::Kill(container);
  // The new reward drops out of the sky: large and raised over its
  // neighbours, then shrinking onto its tile and settling into place.
  SetRevealOrder(kRevealOrder);
  container->SetLocalScale(engine::Vec3{kRevealScale, kRevealScale, 1});
  container->SetLocalPosition(engine::Vec3{rest_.x, kRevealHeight, rest_.z});
  // InQuart starts slowly: halfway through, a sixteenth of the change is done and the scale is
  // still 2.875.
  tween::Scale(container, engine::Vec3{1, 1, 1}, kRevealSeconds).SetEase(tween::Ease::InQuart).SetLink(container);
  engine::Ref<RoadBoardTileViewController> self(this);
  // The pictures stay above the neighbouring tiles until the container has landed. The callback
  // checks its reference because the controller may be gone by then.
  tween::LocalMove(container, rest_, kSettleSeconds).SetDelay(kSettleDelay).SetLink(container).OnComplete([self] {
    if (self) self->SetRevealOrder(0);
  });
}

void RoadBoardTileViewController::RememberRest() {
  // Taken once in the controller's life. Reading it again during a reveal would make the raised
  // position and sorting orders the new resting ones.
  if (hasRest_ || !rewardContainer) return;
  rest_ = rewardContainer->localPosition();
  hasRest_ = true;
  std::vector<engine::SpriteRenderer*> renderers;
  rewardContainer->GetComponentsInChildren(renderers, true);
  for (engine::SpriteRenderer* renderer : renderers)
    revealRenderers_.emplace_back(engine::Ref<engine::SpriteRenderer>(renderer), renderer->sortingOrder);
}

// Adds to the remembered order and not to the current one, so repeated raises do not pile up: an
// order of 5 becomes 105 however often it is raised, and 0 restores it.
void RoadBoardTileViewController::SetRevealOrder(int32_t raise) {
  for (auto& [renderer, order] : revealRenderers_)
    if (renderer) renderer->sortingOrder = order + raise;
}

const engine::FieldTable<RoadBoardViewController>& RoadBoardViewController::Fields() {
  using T = RoadBoardViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("startVfx", &T::startVfx);
  return table;
}

void RoadBoardViewController::Show() {
  ViewController::Show();
  // A board shown again may still have the effect of an earlier lap switched on.
  SetActive(startVfx, false);
}

void RoadBoardViewController::RegisterListeners(GameEntity*) {
  // Keeps to one listener entity when registered twice; a second would be lost to the handle and
  // never destroyed.
  if (listener_.Get() != nullptr) return;
  GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
  listener->AddAnyRoadBoardReachedStartListener(static_cast<IAnyRoadBoardReachedStartListener*>(this));
  listener_ = entities::EntityHandle<GameEntity>(listener);
}

// Clears the handle too, so OnDestroy can call this again after an ordinary deregistration without
// effect.
void RoadBoardViewController::DeregisterListeners(GameEntity*) {
  if (GameEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void RoadBoardViewController::OnDestroy() { DeregisterListeners(nullptr); }

void RoadBoardViewController::OnAnyRoadBoardReachedStart(GameEntity*, float, int32_t, bool, bool isReset) {
  if (!isReset) SetActive(startVfx, true);
}

const engine::FieldTable<RoadBoardHeroViewController>& RoadBoardHeroViewController::Fields() {
  using T = RoadBoardHeroViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("skinController", &T::skinController);
  return table;
}

void RoadBoardHeroViewController::Show() {
  GameElementViewController::Show();
  if (skinController) skinController->Init();
}

// A pooled figure must not go on following the equipment while unseen.
void RoadBoardHeroViewController::Hide() {
  // Stopped while the figure is still shown, before the base class hides it; Show starts it again
  // with Init.
  if (skinController) skinController->Destroy();
  GameElementViewController::Hide();
}

void RoadBoardHeroViewController::OnDestroy() {
  // May follow a Hide that has already stopped the skin controller, so its Destroy has to bear a
  // second call.
  if (skinController) skinController->Destroy();
  GameElementViewController::OnDestroy();
}
