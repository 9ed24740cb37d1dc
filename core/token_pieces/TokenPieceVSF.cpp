/*
 * Grants a token's reward through the nested script and then stages its presentation. The call
 * data links the two halves: `exec` writes the rewards into it, and RewardHelper reads them back,
 * so `exec` has to run first. Every early return after that point skips only the visuals.
 */
#include "core/token_pieces/TokenPieceVSF.h"

#include <functional>
#include <memory>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/RewardActions.h"
#include "core/rewards/RewardHelper.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/services/GameServices.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

std::function<ActionQueueService*()> TokenPieceVSF::actionQueues = [] {
  return GameServices::IsInitialized() ? GameServices::ActionQueue() : nullptr;
};

ScriptValue TokenPieceVSF::Execute(FunctionData* data) const {
  if (data == nullptr) return ScriptValue();
  if (!exec.IsNull()) exec.GetValue(data);
  // A sandbox run still executes `exec`, but shows nothing.
  if (data->isSandbox) return ScriptValue();
  const RewardHelper::RewardData rewardData = RewardHelper::GetRewardData(data);
  if (!RewardHelper::HasAnyReward(rewardData)) return ScriptValue();
  // Paused flights with no popup to resume them would wait forever.
  ActionQueueService* queues = actionQueues ? actionQueues() : nullptr;
  if (queues == nullptr) return ScriptValue();
  FlyingObjectHelper::CreateFlyingObjects(rewardData);
  // Both popups go into one named queue, the puzzle animation ahead of the reward popup.
  ActionQueue& queue = (*queues)[kQueue];
  queue.Push(std::make_unique<ShowPopupAction>(UIViews::Popup::PuzzleAnimation,
                                               std::function<void(UIPopupProperties&)>([](UIPopupProperties&) {}),
                                               false, false));
  // The reward data is captured by value because the queued action can outlive this call and its
  // locals.
  queue.Push(std::make_unique<ShowPopupAction>(
      UIViews::Popup::Reward, std::function<void(RewardPopupProperties&)>([rewardData](RewardPopupProperties& p) {
        p.currencies = rewardData.currencies;
        p.items = rewardData.items;
        p.autoOpen = true;
        p.title.clear();
        p.description.clear();
      }),
      false, false));
  return ScriptValue();
}

void TokenPieceVSF::DescribeFields(ScriptFields& fields) { fields.Add("exec", exec); }
