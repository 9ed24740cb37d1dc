/*
 * Turns each live event operation into one RpcExchange call: the arguments are moved into a
 * request record, joined with the client, the current session and the operation's id, and the
 * resulting task is handed straight to the caller. The template argument names what the reply is
 * read as, void where the caller gets no data. No result is kept here, so asking twice for the
 * same event makes two exchanges.
 */
#include "backend/modules/live_events/LiveEventsModule.h"

#include <utility>

#include "backend/core/RpcExchange.h"

namespace backend::live_events {
namespace {

// Gives the operations one shared error variant. The text is passed on with its {0} unfilled, and
// being a string literal it outlives an exchange that is still running when the caller returns.
ExchangeOptions Logged(const char* logText) { return {ApiErrorVariant::LoggedError, logText}; }

}  // namespace

async::Task<LiveEvent> LiveEventsModule::GetLiveEvent(std::string id) {
  return RpcExchange<LiveEvent>(Client, GetSession(), RpcId::GetLiveEvent(), GetLiveEventReq{std::move(id)},
                                Logged("Couldn't get live event {0}"));
}

// The limit is sent as given, with no range check here.
async::Task<LiveEventList> LiveEventsModule::ListLiveEvents(int32_t limit, std::optional<std::string> cursor) {
  return RpcExchange<LiveEventList>(Client, GetSession(), RpcId::ListLiveEvents(),
                                    ListLiveEventsReq{limit, std::move(cursor)},
                                    Logged("Couldn't list live events {0}"));
}

async::Task<bool> LiveEventsModule::IsUserJoinedLiveEvent(std::string liveEventId, bool includeHistory) {
  return RpcExchange<bool>(Client, GetSession(), RpcId::IsUserJoinedLiveEvent(),
                           IsUserJoinedLiveEventReq{std::move(liveEventId), includeHistory},
                           Logged("Couldn't get result for IsUserJoinedLiveEvent {0}"));
}

async::Task<void> LiveEventsModule::JoinLiveEvent(std::string liveEventId) {
  return RpcExchange<void>(Client, GetSession(), RpcId::JoinLiveEvent(), JoinLiveEventReq{std::move(liveEventId)},
                           Logged("Couldn't join live event {0}"));
}

// Yields a single cycle, where GetUsersLiveEventData returns a list of them for the same event id.
async::Task<LiveEventCycle> LiveEventsModule::GetUsersLastLiveEventCycle(std::string liveEventId) {
  return RpcExchange<LiveEventCycle>(Client, GetSession(), RpcId::GetUsersLastLiveEventCycle(),
                                     GetUsersLastLiveEventCycleReq{std::move(liveEventId)},
                                     Logged("Couldn't get users last live event cycle {0}"));
}

async::Task<LiveEventData> LiveEventsModule::GetUsersLiveEventData(std::string liveEventId) {
  return RpcExchange<LiveEventData>(Client, GetSession(), RpcId::GetUsersLiveEventData(),
                                    GetUsersLiveEventDataReq{std::move(liveEventId)},
                                    Logged("Couldn't get users live event data {0}"));
}

// Moving the optional as a whole keeps "no rewards" and "an empty list" distinct up to the
// request.
async::Task<void> LiveEventsModule::CreateLiveEventClaim(std::string liveEventId, std::string stageId,
                                                         std::optional<std::vector<LiveEventItem>> rewards) {
  return RpcExchange<void>(Client, GetSession(), RpcId::CreateLiveEventClaim(),
                           CreateLiveEventClaimReq{std::move(liveEventId), std::move(stageId), std::move(rewards)},
                           Logged("Couldn't create live event claim {0}"));
}

// The status is sent as asked, so Claimable is accepted as well as Claimed; no claim is read back
// first.
async::Task<void> LiveEventsModule::UpdateLiveEventClaimStatus(std::string liveEventId, std::string stageId,
                                                               LiveEventClaimStatus status) {
  return RpcExchange<void>(Client, GetSession(), RpcId::UpdateLiveEventClaimStatus(),
                           UpdateLiveEventClaimStatusReq{std::move(liveEventId), std::move(stageId), status},
                           Logged("Couldn't update live event claim status {0}"));
}

async::Task<void> LiveEventsModule::EndLiveEvent(std::string liveEventId) {
  return RpcExchange<void>(Client, GetSession(), RpcId::EndLiveEvent(), EndLiveEventReq{std::move(liveEventId)},
                           Logged("Couldn't end live event {0}"));
}

}  // namespace backend::live_events
