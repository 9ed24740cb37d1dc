#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/live_events/LiveEventModels.h"

namespace backend::live_events {

// The client side of the server's live events: every rule (schedules,
// cycles, stages) is the server's; records are relayed as they come. A
// server error is logged as the server's exception and fails the task with
// the client's error.
class LiveEventsModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "live_events";
  std::string GetModuleId() override { return ModuleId; }

  async::Task<LiveEvent> GetLiveEvent(std::string id);
  async::Task<LiveEventList> ListLiveEvents(int32_t limit = 10, std::optional<std::string> cursor = std::nullopt);
  async::Task<bool> IsUserJoinedLiveEvent(std::string liveEventId, bool includeHistory = false);
  async::Task<void> JoinLiveEvent(std::string liveEventId);
  async::Task<LiveEventCycle> GetUsersLastLiveEventCycle(std::string liveEventId);
  async::Task<LiveEventData> GetUsersLiveEventData(std::string liveEventId);
  // The rewards go as the caller built them; none is sent as null.
  async::Task<void> CreateLiveEventClaim(std::string liveEventId, std::string stageId,
                                         std::optional<std::vector<LiveEventItem>> rewards);
  async::Task<void> UpdateLiveEventClaimStatus(std::string liveEventId, std::string stageId,
                                               LiveEventClaimStatus status);
  async::Task<void> EndLiveEvent(std::string liveEventId);
};

}  // namespace backend::live_events
