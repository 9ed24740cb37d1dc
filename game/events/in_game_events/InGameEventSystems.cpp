/*
 * Builds the feature by adding one system after another, all made with the same contexts. The
 * order of the Add calls is the order the header describes, so moving a line can change which
 * state a later system finds in the same frame.
 */
#include "game/events/in_game_events/InGameEventSystems.h"

#include <memory>

#include "game/events/collect_event/CollectEventSystems.h"
#include "game/events/in_game_events/InGameEventCreationSystems.h"
#include "game/events/in_game_events/InGameEventStatusSystems.h"

InGameEventSystems::InGameEventSystems(Contexts& contexts) {
  Add(std::make_unique<UnlockDailyLiveInGameEventSystem>(contexts));
  Add(std::make_unique<DailyLiveInGameEventCooldownSystem>(contexts));
  Add(std::make_unique<RotatingInGameEventStatusSystem>(contexts));
  Add(std::make_unique<InGameEventTriggerSystem>(contexts));
  Add(std::make_unique<EnterInGameEventSystem>(contexts));
  Add(std::make_unique<TimedInGameEventTimerSystem>(contexts));
  Add(std::make_unique<RefreshInGameEventSystem>(contexts));
  Add(std::make_unique<InGameEventEntryResetSystem>(contexts));
  Add(std::make_unique<InGameEventStatusSystem>(contexts));
  Add(std::make_unique<CollectInGameEventRewardsSystem>(contexts));
  Add(std::make_unique<EndInGameEventSystem>(contexts));
  // The collect event's own systems come last, after the shared steps for entry, status, rewards
  // and ending have been added.
  Add(std::make_unique<ExchangeCollectEventSystem>(contexts));
  Add(std::make_unique<SpawnCollectEventPiecesSystem>(contexts));
  Add(std::make_unique<UpgradeCollectEventMaxLevelSystem>(contexts));
}
