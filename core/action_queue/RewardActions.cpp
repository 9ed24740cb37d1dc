/*
 * Two queue steps that present rewards and unlocked scene elements. The reward step prepares its
 * flights in Create, hands the reward data to the popup in Start and completes when the flights
 * have arrived. The scene step registers itself as a listener in its constructor, then runs two
 * phases, animation and sparkle, with `count` holding the callbacks still awaited in the current
 * one.
 */
#include "core/action_queue/RewardActions.h"

#include <utility>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "services/effects/EffectHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

RewardsWithPopupAction::RewardsWithPopupAction(const FunctionData* functionData, std::string chestVisual)
    : rewardData(RewardHelper::GetRewardData(functionData)), chestVisual(std::move(chestVisual)) {}

RewardsWithPopupAction::RewardsWithPopupAction(RewardHelper::RewardData rewardData, std::string chestVisual)
    : rewardData(std::move(rewardData)), chestVisual(std::move(chestVisual)) {}

// These flights are tracked through the reward entries, not through the base class's
// `flyingObjects`. That list stays empty here, so AllReached would be true from the start and
// cannot be used.
void RewardsWithPopupAction::Create() { FlyingObjectHelper::CreateFlyingObjects(rewardData); }

void RewardsWithPopupAction::Start() {
  if (!RewardHelper::HasAnyReward(rewardData)) {
    CompleteAction();
    return;
  }
  // Subscribed before the popup is shown, so an arrival raised while it opens is not missed.
  StartListening(Listen::Reached);
  UIViews::Popup::Reward.Show([this](RewardPopupProperties& properties) {
    properties.currencies = rewardData.currencies;
    properties.items = rewardData.items;
    properties.materials = rewardData.materials;
    properties.chestVisual = chestVisual;
  });
  // Custom rewards alone fly nothing: no arrival would ever release the queue.
  if (!IsCompleted() && AllRewardFlightsReached()) CompleteAction();
}

// Null entries and null flights count as reached, so they cannot hold the step back. A reward
// without flights gives true immediately.
bool RewardsWithPopupAction::AllRewardFlightsReached() const {
  auto reached = [](const RewardEntry& entry) {
    if (!entry) return true;
    for (const auto& flight : entry->flyingObjects)
      if (flight && !flight->isReached) return false;
    return true;
  };
  for (const auto& [id, entry] : rewardData.currencies)
    if (!reached(entry)) return false;
  for (const auto& [id, entry] : rewardData.items)
    if (!reached(entry)) return false;
  for (const auto& [id, entry] : rewardData.materials)
    if (!reached(entry)) return false;
  return true;
}

void RewardsWithPopupAction::OnFlyingObjectEvent(const FlyingObjectEventArgs&) {
  if (!IsCompleted() && AllRewardFlightsReached()) CompleteAction();
}

AnimateChapterSceneElementAction::AnimateChapterSceneElementAction(std::string sceneUid,
                                                                   std::vector<std::string> elementUids)
    : sceneUid(std::move(sceneUid)) {
  GameContext& game = Contexts::sharedInstance().game();
  // Copied: adding the listeners changes the entities under the walk.
  const auto& indexed = ContextsExtensions::GetEntitiesWithChapterSceneElement(game, this->sceneUid);
  std::vector<GameEntity*> inScene;
  for (GameEntity* entity : indexed) inScene.push_back(entity);
  // Elements are collected in the order of the requested ids, taking the first entity that matches
  // each. An id with no entity in the scene adds nothing.
  for (const std::string& uid : elementUids)
    for (GameEntity* entity : inScene) {
      if (entity->chapterSceneElement().elementUid != uid) continue;
      entity->AddChapterSceneElementAnimationCompleteListener(this);
      entity->AddChapterSceneElementSparkleCompleteListener(this);
      elements.emplace_back(entity);
      break;
    }
}

void AnimateChapterSceneElementAction::Start() {
  count = 0;
  for (const auto& element : elements) {
    GameEntity* entity = element.Get();
    // The handles were taken at construction, and an entity may have gone since. Only those still
    // present are counted, as the others would never call back.
    if (!entity) continue;
    entity->ReplaceChapterSceneElementCompleted(true);
    ++count;
  }
  // Nothing marked, nothing will call back: the queue would block.
  if (count == 0) {
    CompleteAction();
    return;
  }
  if (GameServices::IsInitialized()) GameServices::EffectHandler()->PlayMetaUnlockEffect();
}

void AnimateChapterSceneElementAction::OnChapterSceneElementAnimationComplete(GameEntity*) {
  // The old value is tested and then lowered: with three elements the calls see 3, 2 and 1, and
  // only the third goes on to the sparkles.
  if (count-- > 1) return;
  // Counted afresh for the second phase, because an element may have disappeared while the
  // animations ran.
  count = 0;
  for (const auto& element : elements)
    if (GameEntity* entity = element.Get()) {
      entity->isChapterSceneElementSparkle(true);
      ++count;
    }
  // With no element left to sparkle, no further callback would come to complete the step.
  if (count == 0 && !IsCompleted()) CompleteAction();
}

void AnimateChapterSceneElementAction::OnChapterSceneElementSparkleComplete(GameEntity*) {
  // Same countdown as for the animations; the last sparkle completes the step.
  if (count-- > 1) return;
  if (!IsCompleted()) CompleteAction();
}

// Runs from End and again from the destructor; clearing the list leaves the second call nothing to
// do. Entities that are gone are skipped, and a listener component is checked for before this step
// is removed from it.
void AnimateChapterSceneElementAction::RemoveListeners() {
  for (const auto& element : elements)
    if (GameEntity* entity = element.Get()) {
      if (entity->hasChapterSceneElementAnimationCompleteListener())
        entity->RemoveChapterSceneElementAnimationCompleteListener(this);
      if (entity->hasChapterSceneElementSparkleCompleteListener())
        entity->RemoveChapterSceneElementSparkleCompleteListener(this);
    }
  elements.clear();
}
