#pragma once

#include "ecs/Contexts.h"
#include "framework/utils/DateTime.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"

namespace testing_support {

// The plinko event as it runs once started, for three days more, never
// entered yet; the fixtures' player is too new to have unlocked it.
inline MetaEntity& StartedPlinkoEvent() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = nullptr;
  for (MetaEntity* e : meta.GetEntities<MetaEntity>())
    if (e->hasUniqueId() && e->uniqueId().id == "dv_plinko_event") event = e;
  if (event == nullptr) {
    event = meta.CreateEntity();
    event->AddUniqueId("dv_plinko_event");
  }
  event->ReplaceInGameEventStatus(InGameEventStatusComponent_Status::Started);
  event->isPlinkoEvent(true);
  if (!event->hasInGameEvent()) event->AddInGameEvent(0, DateTime{});
  if (!event->hasLiveInGameEvent()) {
    const DateTime now = LevelRecord::UtcNow();
    event->AddLiveInGameEvent(now, now, DateTime::FromUnixSeconds(now.ToUnixSeconds() + 3 * 86400 + 5 * 3600));
  }
  return *event;
}

}  // namespace testing_support
