/*
 * Moves automatic tracks up a level and turns queued claims into granted, visible rewards.
 * AutoRewardProgressionSystem reacts to a changed track and calls AdvanceLevel, which leaves a
 * claim component on the entity; ClaimRewardProgressionSystem reacts to that component, runs the
 * reward functions of each level and removes it. The functions run against a FunctionData, from
 * which the rewards to display are then read. Display goes through named action queues, so the
 * popup or the flights wait for the UI animation with the track's id.
 */
#include "game/shop/reward_progression/RewardProgressionSystems.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/shop/reward_progression/RewardProgressionExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/animation/WaitForUIAnimationAction.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardProgressionExtensions.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/UIHelper.h"

namespace {

// A non-null result means the track, its config and the config's reward part all exist, so callers
// read them without checking again.
const ConfigEntity* TrackConfig(const MetaEntity& entity) {
  ConfigEntity* config = nullptr;
  if (!entity.hasRewardProgression() || !ConfigManager::TryGetConfig(entity.rewardProgression().configId, config) ||
      !config->hasRewardProgressionConfig())
    return nullptr;
  return config;
}

ActionQueue* Queue(const char* name) {
  if (!GameServices::IsInitialized() || GameServices::ActionQueue() == nullptr) return nullptr;
  return &(*GameServices::ActionQueue())[name];
}

std::string IdOf(const MetaEntity& entity) { return entity.hasUniqueId() ? entity.uniqueId().id : std::string(); }

// The queued actions run later, so the popup's lambda captures copies of the rewards, id, title
// and functions instead of references to the entity or the config.
void ShowInPopup(const MetaEntity& entity, const ConfigEntity& config, const RewardHelper::RewardData& rewards,
                 const RewardProgressionConfigComponent_Data* level) {
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  ActionQueue* queue = Queue("default");
  if (queue == nullptr) return;
  const std::string id = IdOf(entity);
  const std::string title = config.hasInfo() ? UIHelper::Translate(config.info().name) : std::string();
  // Stays unset for an index without level data, which is distinct from a level whose function
  // list is empty.
  std::optional<std::vector<std::shared_ptr<AbstractVelkScriptFunction>>> doubles;
  if (level != nullptr) doubles = level->rewardFunctions;
  // Input is blocked for the wait and released before the popup action, so the popup does not open
  // under the block.
  queue->Push(std::make_unique<BlockInputAction>());
  queue->Push(std::make_unique<WaitForUIAnimationAction>(id));
  queue->Push(std::make_unique<UnblockInputAction>());
  queue->Push(std::make_unique<ShowPopupAction>(
      UIViews::Popup::Reward,
      std::function<void(RewardPopupProperties&)>([rewards, id, title, doubles](RewardPopupProperties& p) {
        p.currencies = rewards.currencies;
        p.items = rewards.items;
        p.materials = rewards.materials;
        p.title.clear();
        p.description.clear();
        p.titleVisual = title;
        p.autoOpen = true;
        p.source = id;
        p.doubleRewardFunctions = doubles;
      }),
      false, false));
}

// The flights start paused at the track's bar and leave once its animation
// is done.
void FlyFromBar(const MetaEntity& entity, const RewardHelper::RewardData& rewards) {
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  const std::string id = IdOf(entity);
  const engine::GameObject* bar = nullptr;
  if (UIManager::IsInitialized())
    if (auto* targets = UIManager::GetModule<UITargetModule>()) bar = targets->GetTransform(id);
  const bool fromBar = bar != nullptr;
  // The start point is worked out now and only the point is captured; the bar may be gone by the
  // time the callback runs, so its pointer must not go along.
  const engine::Vec3 start = fromBar ? ShowGenericTooltip::ViewportPoint(*bar) : engine::Vec3{0, 0, 0};
  ActionQueue* queue = Queue("reward_progression");
  if (queue == nullptr) return;
  queue->Push(std::make_unique<WaitForUIAnimationAction>(id));
  queue->Push(std::make_unique<CallbackAction>([rewards, start, fromBar] {
    // Looked up when the callback runs, because the UI may have changed while the queue was
    // waiting.
    FlyingObjectModule* flights = UIManager::IsInitialized() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
    auto launch = [&](const auto& entries) {
      for (const auto& [key, entry] : entries) {
        if (!entry) continue;
        bool first = true;
        for (const auto& flight : entry->flyingObjects) {
          if (!flight) continue;
          engine::Vec3 from = start;
          // With a bar, all flights leave from its position. Without one, the first flight of each
          // entry starts at the origin and the others are scattered around it, so they do not lie
          // on top of each other.
          if (!fromBar && !first) {
            auto& random = engine::Engine::Current().random();
            const float angle = random.Range(0.0f, 6.2831853f);
            // The square root spreads the points evenly over a disc of radius 0.3; a plain random
            // radius would crowd them at the centre. A random value of 0.25 gives a root of 0.5
            // and a radius of 0.15.
            const float radius = std::sqrt(random.Value()) * 0.3f;
            from = {radius * std::cos(angle), radius * std::sin(angle), 0};
          }
          // Cleared only after a flight that exists, so a null at the front of the list does not
          // use up the centre position.
          first = false;
          flight->startViewportPosition = from;
          if (flights != nullptr) flights->ResumeFlyingObject(flight);
        }
      }
    };
    launch(rewards.currencies);
    launch(rewards.items);
    launch(rewards.materials);
    return true;
  }));
}

}  // namespace

AutoRewardProgressionSystem::AutoRewardProgressionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RewardProgression())) {}

// Tracks without the auto_ flag are left for an explicit call to AdvanceLevel, such as the view
// model's ClaimRewards.
bool AutoRewardProgressionSystem::Filter(MetaEntity& entity) {
  const ConfigEntity* config = TrackConfig(entity);
  return config != nullptr && config->rewardProgressionConfig().auto_;
}

void AutoRewardProgressionSystem::Execute(std::span<MetaEntity* const> tracks) {
  // A successful step replaces the track, which brings it back here for the next level; a failed
  // one replaces nothing, so the chain ends. With 250 points and 100 required per level, two steps
  // leave 50 points.
  for (MetaEntity* track : tracks) RewardProgressionExtensions::AdvanceLevel(*track);
}

ClaimRewardProgressionSystem::ClaimRewardProgressionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimRewardProgression())) {}

void ClaimRewardProgressionSystem::Execute(std::span<MetaEntity* const> tracks) {
  for (MetaEntity* track : tracks) {
    if (!track->hasClaimRewardProgression()) continue;
    // Copied, because the reward functions run inside the loop and could change the entity's
    // components under a reference.
    const std::vector<int32_t> levels = track->claimRewardProgression().levels;
    // Without a usable config nothing is granted, and the queued levels go with the component
    // below.
    if (const ConfigEntity* config = TrackConfig(*track))
      for (const int32_t index : levels) {
        const auto* level = RewardProgressionExtensions::GetRewardProgressionLevelData(*config, index);
        // Fresh for each level, so the rewards of one level are not shown again with the next.
        FunctionData data;
        data.source = IdOf(*track);
        if (level != nullptr)
          for (const auto& function : level->rewardFunctions)
            if (function) function->Execute(&data);
        // Changed in place rather than through ReplaceRewardProgression, so recording a claim does
        // not present the track to the automatic system as changed.
        track->rewardProgression().claimedLevels.push_back(index);
        const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&data);
        // Only the display is skipped here; the functions have run and the level is already
        // recorded as claimed.
        if (!RewardHelper::HasAnyReward(rewards)) continue;
        if (config->rewardProgressionConfig().showRewardPopup)
          ShowInPopup(*track, *config, rewards, level);
        else
          FlyFromBar(*track, rewards);
      }
    // Takes the processed levels away, so the next ClaimReward starts a new list instead of
    // appending to one already granted.
    track->RemoveClaimRewardProgression();
  }
}
