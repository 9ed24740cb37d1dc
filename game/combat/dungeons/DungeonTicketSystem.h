#pragma once

#include <memory>

#include "framework/utils/DateTime.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class MetaContext;

namespace cron {
class CronExpression;
}  // namespace cron

// Hands out the free dungeon ticket when it falls due: daily at UTC midnight,
// every fourth hour while the dungeon event runs. One free ticket is held at
// most.
class DungeonTicketSystem final : public entities::IExecuteSystem {
 public:
  static constexpr const char* kEventSchedule = "0 */4 * * *";

  explicit DungeonTicketSystem(Contexts& contexts);
  ~DungeonTicketSystem() override;

  void Execute() override;
  // When the ticket after one handed out at `now` falls due.
  DateTime NextDate(DateTime now) const;

 private:
  MetaContext& meta_;
  std::shared_ptr<cron::CronExpression> eventSchedule_;
};
