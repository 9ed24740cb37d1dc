/*
 * Gives out the free dungeon ticket by comparing the stored due date with the UTC clock on each
 * run. The ticket and its next date live on the dungeon progression entity, so the system idles
 * while there is none.
 */
#include "game/combat/dungeons/DungeonTicketSystem.h"

#include <optional>

#include "ecs/Contexts.h"
#include "game/combat/dungeons/DungeonExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "platform/cron/CronExpression.h"

DungeonTicketSystem::DungeonTicketSystem(Contexts& contexts)
    : meta_(contexts.meta()), eventSchedule_(cron::CronExpression::Parse(kEventSchedule)) {
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::DungeonProgression()));
}

DungeonTicketSystem::~DungeonTicketSystem() = default;

DateTime DungeonTicketSystem::NextDate(DateTime now) const {
  // At 09:30 the event schedule gives 12:00, the daily rule the coming midnight. A schedule
  // without a next occurrence also falls back to midnight.
  if (DungeonExtensions::IsDungeonEventStarted(meta_))
    if (const std::optional<int64_t> next = eventSchedule_->GetNextOccurrence(now.ticks)) return DateTime{*next};
  return now.NextMidnight();
}

void DungeonTicketSystem::Execute() {
  MetaEntity* progression = meta_.dungeonProgressionEntity();
  if (progression == nullptr || !progression->hasDungeonTicket()) return;
  const DateTime now = LevelRecord::UtcNow();
  if (now < progression->dungeonTicket().nextDate) return;
  // The next date counts from now, not from the missed one, so three days away yield one ticket,
  // not three.
  progression->ReplaceDungeonTicket(NextDate(now), true);
}
