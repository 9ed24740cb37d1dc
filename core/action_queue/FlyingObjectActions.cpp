/*
 * Queue steps that launch flying objects and complete once these have arrived or been put away. In
 * most of them Create makes the flights held back and stores them in `flyingObjects`, then Start
 * subscribes to the module and resumes them, and the events lead to completion. The chapter-cost
 * step differs: it launches flights directly from Update on a timer and polls their arrival
 * instead of listening.
 */
#include "core/action_queue/FlyingObjectActions.h"

#include <algorithm>
#include <cmath>

#include "core/config/ConfigManager.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Engine.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/system/UIManager.h"

namespace {

// The currency's configuration, or null with an error naming the id.
const CurrencyConfigComponent* CurrencyConfigOf(const std::string& currencyId) {
  const ConfigEntity* config = ConfigManager::GetConfig(currencyId);
  if (config && config->hasCurrencyConfig()) return &config->currencyConfig();
  Dbg::LogError("No currency configuration for the flying currency '" + currencyId + "'");
  return nullptr;
}

}  // namespace

// Drops an earlier subscription first, so a step hears at most one event at a time. Without the
// module `listened` stays null and nothing is subscribed.
void FlyingObjectsAction::StartListening(Listen what) {
  StopListening();
  listened = UIManager::GetModule<FlyingObjectModule>();
  if (!listened) return;
  listenedTo = what;
  auto& event = what == Listen::Reached ? listened->OnFlyingObjectReached : listened->OnFlyingObjectDestroyed;
  event.Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler(this, &FlyingObjectsAction::Handle));
}

// End and the destructor both come here; clearing `listened` makes the second call do nothing. The
// stored pointer is compared with the current module before it is dereferenced, and `listenedTo`
// picks the event that was subscribed.
void FlyingObjectsAction::StopListening() {
  if (!listened) return;
  // The module may have gone with its scene; then there is nothing to leave.
  if (UIManager::GetModule<FlyingObjectModule>() == listened) {
    auto& event = listenedTo == Listen::Reached ? listened->OnFlyingObjectReached : listened->OnFlyingObjectDestroyed;
    event.Unsubscribe(FlyingObjectModule::FlyingObjectEvent::Handler(this, &FlyingObjectsAction::Handle));
  }
  listened = nullptr;
}

void FlyingObjectsAction::ResumeAll() {
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (!module) return;
  // Resuming may put a record away at once; walk a copy.
  const auto flights = flyingObjects;
  for (const auto& data : flights) module->ResumeFlyingObject(data);
}

// True for an empty list, so callers have to tell "no flights yet" from "all arrived" by
// themselves.
bool FlyingObjectsAction::AllReached() const {
  return std::all_of(flyingObjects.begin(), flyingObjects.end(), [](const auto& data) { return data->isReached; });
}

void FlyingObjectsAction::ResumeAndAwaitArrivals() {
  if (flyingObjects.empty()) {
    CompleteAction();
    return;
  }
  // Subscribing comes before resuming so that an arrival raised inside ResumeAll is heard. The
  // check afterwards covers flights that had already arrived before the step began listening.
  StartListening(Listen::Reached);
  ResumeAll();
  CompleteWhenAllReached();
}

void FlyingObjectsAction::CompleteWhenAllReached() {
  // An event during ResumeAll may already have completed the step, so completion is tested before
  // it is requested again.
  if (AllReached() && !IsCompleted()) CompleteAction();
}

void CreateCurrencyFlyingObjectAction::Create() {
  const int count = std::min(amount, kMaxFlights);
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  // A zero or negative amount skips the lookup, and with it the error log for an unknown currency.
  const CurrencyConfigComponent* config = count > 0 && module ? CurrencyConfigOf(currencyId) : nullptr;
  if (!config) return;
  for (int i = 0; i < count; ++i) {
    auto data = std::make_shared<CurrencyFlyingObjectData>(config->floatingImageAsset);
    data->currencyId = currencyId;
    // The whole amount is shared evenly among the flights: 25 gives min(25, 10) = 10 flights worth
    // 2.5 each, while 4 gives four flights worth 1 each.
    data->currencyAmount = static_cast<float>(amount) / static_cast<float>(count);
    data->targetId = targetId.empty() ? config->floatingImageTarget : targetId;
    const engine::Vec2 r = RandomInsideUnitCircle();
    // Scatters the starts in a flat ellipse around the given point: with x at 0.5 they lie between
    // 0.405 and 0.595, while y varies by at most 0.015.
    data->startViewportPosition = {viewportPosition.x + r.x * 0.095f, viewportPosition.y + r.y * 0.015f, 0};
    flyingObjects.push_back(data);
    module->CreateFlyingObject(data, true);
  }
}

void CreateCurrencyFlyingObjectAction::Start() {
  // A record put away while it waited raises nothing more.
  std::erase_if(flyingObjects, [](const auto& data) { return data->isDestroyed; });
  // Nothing to wait for: no module, no currency or no amount.
  if (flyingObjects.empty()) {
    CompleteAction();
    return;
  }
  StartListening(Listen::Destroyed);
  ResumeAll();
  FlyingObjectHelper::ShowFlyingTextViewport("<size=96>+" + std::to_string(amount),
                                             {viewportPosition.x, viewportPosition.y, 0});
  if (flyingObjects.empty() && !IsCompleted()) CompleteAction();
}

// Records that are not in this step's list are ignored, as is a repeated event for one already
// erased. The list therefore holds just the flights still under way.
void CreateCurrencyFlyingObjectAction::OnFlyingObjectEvent(const FlyingObjectEventArgs& args) {
  auto it = std::find(flyingObjects.begin(), flyingObjects.end(), args.data);
  if (it == flyingObjects.end()) return;
  flyingObjects.erase(it);
  if (flyingObjects.empty()) CompleteAction();
}

void CreateFlyingObjectAction::Create() {
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (!module || !data) return;
  const int count = std::min(amount, kMaxFlights);
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<FlyingObjectData> record = data();
    // A null record is skipped, so fewer than `count` flights may start; if none do, Start
    // completes at once.
    if (!record) continue;
    flyingObjects.push_back(record);
    module->CreateFlyingObject(record, true);
  }
}

void CreateFlyingObjectAction::Start() { ResumeAndAwaitArrivals(); }

void CreateStarFlyingObjectAction::Create() {
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  const CurrencyConfigComponent* config = module ? CurrencyConfigOf(kStar) : nullptr;
  if (!config) return;
  auto data = std::make_shared<CurrencyFlyingObjectData>(config->floatingImageAsset);
  data->currencyId = kStar;
  data->currencyAmount = 1;
  data->targetId = config->floatingImageTarget;
  data->startViewportPosition = {0.5f, 0.3f, 0};
  data->xPercent = 0.72f;
  flyingObjects.push_back(data);
  module->CreateFlyingObject(data, true);
}

void CreateStarFlyingObjectAction::Start() { ResumeAndAwaitArrivals(); }

void AnimateChapterTaskCostFlyingObjectsAction::Create() {
  if (GameServices::IsInitialized()) time = GameServices::Time();
}

void AnimateChapterTaskCostFlyingObjectsAction::Update() {
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (amount > 0) {
    // Falls back to the engine's frame time when Create found no time service.
    timer -= time != nullptr ? time->DeltaTime() : engine::GetTime().deltaTime;
    if (timer <= 0) {
      const CurrencyConfigComponent* config = module ? CurrencyConfigOf(currency) : nullptr;
      if (config) {
        auto data = std::make_shared<FlyingObjectData>(kTemplate);
        data->startId = config->floatingImageTarget;
        data->endViewportPosition = {targetPosition.x, targetPosition.y, 0};
        data->xPercent = 0.66f;
        flyingObjects.push_back(data);
        module->CreateFlyingObject(data, false);
      }
      // Counts down even when no module or configuration was found, so the step can still end.
      --amount;
      // The timer is reset, not added to, so one update launches at most one flight and any
      // overshoot is dropped. At 0.04 seconds a frame it runs 0.1, 0.06, 0.02, -0.02, giving a
      // flight every third frame. Starting from 0, the first flight leaves on the first update.
      timer = kDelay;
    }
  }
  if (!AllReached()) return;
  // Early flights may all land before the next one leaves, so arrival alone is not enough:
  // `amount` must also be used up.
  if (amount < 1) CompleteAction();
}
