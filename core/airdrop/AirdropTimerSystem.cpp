#include "core/airdrop/AirdropTimerSystem.h"

#include <string>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/cron/CronExpression.h"
#include "save/SaveService.h"
#include "services/engagement/time/ITimeService.h"

AirdropTimerSystem::AirdropTimerSystem(Contexts& contexts)
    : AirdropTimerSystem(contexts, GameServices::Time(), GameServices::Save()) {}

AirdropTimerSystem::AirdropTimerSystem(Contexts& contexts, ITimeService* time, SaveService* save)
    : config_(contexts.config()), meta_(contexts.meta()), time_(time), save_(save) {}

void AirdropTimerSystem::Initialize() {
  if (Start()) ProcessState();
}

void AirdropTimerSystem::Execute() {
  if (!started_ && !Start()) return;
  ProcessState();
}

// The schedule needs its configuration and the player's record; without
// either it idles, and picks up once both exist.
bool AirdropTimerSystem::Start() {
  if (!config_.hasAirdropConfig() || !meta_.hasAirdropTimer()) {
    if (!warned_)
      Dbg::LogWarning(!config_.hasAirdropConfig() ? "No AirdropConfig: the airdrop idles"
                                                  : "No AirdropTimer in the player's data: the airdrop idles");
    warned_ = true;
    return false;
  }
  const AirdropTimerComponent& stored = meta_.airdropTimer();
  startTime_ = stored.startTime.value_or(DateTime{});
  // Between occurrences the stored start is the next one's, which no seed
  // counts yet: left as the last counted, that occurrence would keep the
  // seed of the one before and with it its spent counters.
  lastStartTime_ = stored.currentState == AirdropState::EventStarted ? DateTime{} : startTime_;
  endTime_ = stored.endTime.value_or(DateTime{});
  airdropSeed_ = stored.seed;
  lastState_ = stored.lastState;
  currentState_ = stored.currentState;
  started_ = true;
  return true;
}

void AirdropTimerSystem::ProcessState() {
  const DateTime now = time_->UtcNow();
  const AirdropConfigComponent& config = config_.airdropConfig();
  const AirdropTimerComponent& stored = meta_.airdropTimer();
  const int32_t level = meta_.hasPlayerLevel() ? meta_.playerLevel().currentLevel : 0;
  const bool unlocked = level > config.airdropUnlockLevel;
  const DateTime storedStart = stored.startTime.value_or(DateTime{});
  const DateTime storedEnd = stored.endTime.value_or(DateTime{});

  lastState_ = currentState_;
  if (now > config.airdropExpireDate) {
    currentState_ = AirdropState::EventExpired;
  } else if (now < config.airdropStartDate) {
    currentState_ = unlocked ? AirdropState::EventStarted : AirdropState::EventNotStarted;
  } else {
    switch (currentState_) {
      case AirdropState::EventNotStarted:
        if (unlocked) currentState_ = AirdropState::EventStarted;
        break;
      case AirdropState::EventStarted:
        if (now > storedStart) {
          ComputeOccurrence(now);
          currentState_ = AirdropState::OccurenceStarted;
        }
        break;
      case AirdropState::OccurenceStarted:
        if (now > storedEnd) {
          currentState_ = IsSoldOut() ? AirdropState::OccurenceSoldOut : AirdropState::OccurenceEnded;
        } else if (IsSoldOut()) {
          currentState_ = AirdropState::OccurenceSoldOut;
        }
        break;
      case AirdropState::OccurenceEnded:
        ComputeOccurrence(now);
        currentState_ = AirdropState::EventStarted;
        break;
      case AirdropState::EventExpired: currentState_ = AirdropState::EventNotStarted; break;
      case AirdropState::OccurenceSoldOut:
        if (now > storedEnd) currentState_ = AirdropState::OccurenceEnded;
        break;
    }
  }
  Publish();
}

// The earliest occurrence whose visibility still reaches now, else the next.
void AirdropTimerSystem::ComputeOccurrence(DateTime now) {
  const AirdropConfigComponent& config = config_.airdropConfig();
  const double visibility = config.airdropVisibilityDuration;
  if (!config.airdropRefreshCronExpression) {
    Dbg::LogWarning("AirdropConfig has no airdropRefreshCron: no occurrence is scheduled");
    return;
  }
  const DateTime from = now.AddSeconds(-visibility);
  // At or after `from`: the search is strictly after, so it starts a tick early.
  const int64_t after = from.ticks > 0 ? from.ticks - 1 : 0;
  const std::optional<int64_t> next = config.airdropRefreshCronExpression->GetNextOccurrence(after);
  if (!next) {
    Dbg::LogWarning("The airdrop cron " + config.airdropRefreshCronExpression->text() + " never fires again");
    return;
  }
  startTime_ = DateTime{*next};
  endTime_ = startTime_.AddSeconds(visibility);
}

// Counters of an earlier occurrence stay in the map until its packs are
// shown again; counted, a bought-out airdrop would sell out every later one
// before the player could see it.
bool AirdropTimerSystem::IsSoldOut() const {
  const auto& counters = meta_.airdropTimer().rewardCounters;
  if (!counters) return false;
  bool any = false;
  int64_t sum = 0;
  for (const auto& entry : *counters) {
    if (entry.second.seed != airdropSeed_) continue;
    any = true;
    sum += entry.second.counter;
  }
  return any && sum < 1;
}

void AirdropTimerSystem::Publish() {
  if (currentState_ == lastState_) return;
  const AirdropTimerComponent& stored = meta_.airdropTimer();
  if (currentState_ == AirdropState::OccurenceStarted && lastStartTime_ && stored.startTime != lastStartTime_) {
    ++airdropSeed_;
    lastStartTime_ = stored.startTime;
  }
  Dbg::Log(":AK: :AIRDROP STATE: " + std::string(ToString(lastState_)) + " to " + ToString(currentState_) +
           " with seed " + std::to_string(airdropSeed_));
  auto counters = stored.rewardCounters;
  meta_.ReplaceAirdropTimer(lastState_, currentState_, startTime_, endTime_, airdropSeed_, std::move(counters));
  if (save_ != nullptr) save_->SaveAll();
}
