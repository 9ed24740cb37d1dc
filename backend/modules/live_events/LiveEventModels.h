/*
 * Holds the plain records that LiveEventsModule sends and receives, each with a kFields table
 * pairing its members with JSON keys. An event nests from LiveEventList through LiveEvent and
 * LiveEventStage down to LiveEventItem, while a user's progress nests from LiveEventData through
 * LiveEventCycle and LiveEventClaim down to the same item type. The module fills the request
 * records at the end by position in braces, so the order of their members matters as much as their
 * names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"

// The live events' records, as the server owns them; enumerations travel as
// their numbers.
namespace backend::live_events {

// The numbers are what the JSON holds, so a type of 2 reads as Scheduled; renumbering a value
// changes the meaning of what the server sends.
enum class LiveEventType : int32_t { AlwaysOpen = 0, PartiallyOpen = 1, Scheduled = 2 };
enum class LiveEventRepeatCycle : int32_t { None = 0, Day = 1, Week = 2, Month = 3, Year = 4 };
enum class LiveEventCycleStatus : int32_t { Created = 0, End = 1 };
enum class LiveEventClaimStatus : int32_t { Claimable = 0, Claimed = 1 };
enum class LiveEventItemType : int32_t { Free = 0, Premium = 1 };

// Serves both as a stage's reward and as a claim's, and goes up to the server in
// CreateLiveEventClaimReq, so a changed key here affects reading and sending alike.
struct LiveEventItem {
  std::string Id;
  std::string ItemId;
  std::string Amount;  // carried as text
  LiveEventItemType Type = LiveEventItemType::Free;
  // Must come after the members: a static member's initialiser in the class body can name only
  // what is declared above it.
  static constexpr auto kFields =
      std::make_tuple(Field(&LiveEventItem::Id, "id"), Field(&LiveEventItem::ItemId, "item_id"),
                      Field(&LiveEventItem::Amount, "amount"), Field(&LiveEventItem::Type, "type"));
};

struct LiveEventStage {
  std::string Id;
  std::string Name;
  std::vector<LiveEventItem> Rewards;
  static constexpr auto kFields =
      std::make_tuple(Field(&LiveEventStage::Id, "id"), Field(&LiveEventStage::Name, "name"),
                      Field(&LiveEventStage::Rewards, "rewards"));
};

// The values are carried as received; nothing here multiplies them out into stages. A renamed
// member keeps its place in the JSON as long as its key string stays, such as
// currency_1_start_amount for Currency1StartAmount.
struct LiveEventStageInfo {
  std::string IdPrefix;
  std::string NamePrefix;
  int32_t Currency1StartAmount = 0;
  int32_t Currency2StartAmount = 0;
  int32_t StageMultiplier = 0;
  int32_t PremiumMultiplier = 0;
  static constexpr auto kFields = std::make_tuple(
      Field(&LiveEventStageInfo::IdPrefix, "id_prefix"), Field(&LiveEventStageInfo::NamePrefix, "name_prefix"),
      Field(&LiveEventStageInfo::Currency1StartAmount, "currency_1_start_amount"),
      Field(&LiveEventStageInfo::Currency2StartAmount, "currency_2_start_amount"),
      Field(&LiveEventStageInfo::StageMultiplier, "stage_multiplier"),
      Field(&LiveEventStageInfo::PremiumMultiplier, "premium_multiplier"));
};

struct LiveEventSchedule {
  LiveEventRepeatCycle RepeatCycle = LiveEventRepeatCycle::None;
  // Both ends may be empty, which keeps a missing date apart from a real one; test each before
  // use.
  std::optional<DateTime> StartTime;
  std::optional<DateTime> EndTime;
  static constexpr auto kFields = std::make_tuple(Field(&LiveEventSchedule::RepeatCycle, "repeat_cycle"),
                                                  Field(&LiveEventSchedule::StartTime, "start_time"),
                                                  Field(&LiveEventSchedule::EndTime, "end_time"));
};

struct LiveEvent {
  std::string Id;
  std::string Name;
  std::string Description;
  LiveEventType Type = LiveEventType::AlwaysOpen;
  std::vector<LiveEventStage> Stages;
  LiveEventStageInfo StageInfo;
  LiveEventSchedule Schedule;
  // The braces value-initialise the date, and unlike the schedule's dates this one has no empty
  // state.
  DateTime CreateTime{};
  static constexpr auto kFields = std::make_tuple(
      Field(&LiveEvent::Id, "id"), Field(&LiveEvent::Name, "name"), Field(&LiveEvent::Description, "description"),
      Field(&LiveEvent::Type, "type"), Field(&LiveEvent::Stages, "stages"), Field(&LiveEvent::StageInfo, "stage_info"),
      Field(&LiveEvent::Schedule, "schedule"), Field(&LiveEvent::CreateTime, "create_time"));
};

struct LiveEventList {
  std::vector<LiveEvent> LiveEvents;
  // Has the same type as ListLiveEventsReq::Cursor, so it can be passed on unchanged to ask for a
  // further page.
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&LiveEventList::LiveEvents, "live_events"), Field(&LiveEventList::Cursor, "cursor"));
};

struct LiveEventClaim {
  std::string StageId;
  LiveEventClaimStatus Status = LiveEventClaimStatus::Claimable;
  std::vector<LiveEventItem> Rewards;
  DateTime CreateTime{};
  std::optional<DateTime> ClaimTime;
  DateTime LastUpdateTime{};
  static constexpr auto kFields = std::make_tuple(
      Field(&LiveEventClaim::StageId, "stage_id"), Field(&LiveEventClaim::Status, "status"),
      Field(&LiveEventClaim::Rewards, "rewards"), Field(&LiveEventClaim::CreateTime, "create_time"),
      Field(&LiveEventClaim::ClaimTime, "claim_time"), Field(&LiveEventClaim::LastUpdateTime, "last_update_time"));
};

struct LiveEventCycle {
  LiveEventCycleStatus Status = LiveEventCycleStatus::Created;
  std::vector<LiveEventClaim> Claims;
  DateTime CreateTime{};
  // Not derived from Status: code that changes one of the two leaves the other as it was.
  std::optional<DateTime> EndTime;
  static constexpr auto kFields =
      std::make_tuple(Field(&LiveEventCycle::Status, "status"), Field(&LiveEventCycle::Claims, "claims"),
                      Field(&LiveEventCycle::CreateTime, "create_time"), Field(&LiveEventCycle::EndTime, "end_time"));
};

struct LiveEventData {
  std::vector<LiveEventCycle> Cycles;
  static constexpr auto kFields = std::make_tuple(Field(&LiveEventData::Cycles, "cycles"));
};

// Requests. One event's id alone is the request of several operations.
struct LiveEventIdReq {
  // The names below are aliases of this one type, so a field added here goes into the requests of
  // all five operations.
  std::string Id;
  static constexpr auto kFields = std::make_tuple(Field(&LiveEventIdReq::Id, "id"));
};
using GetLiveEventReq = LiveEventIdReq;
using JoinLiveEventReq = LiveEventIdReq;
using GetUsersLastLiveEventCycleReq = LiveEventIdReq;
using GetUsersLiveEventDataReq = LiveEventIdReq;
using EndLiveEventReq = LiveEventIdReq;

struct ListLiveEventsReq {
  // The zero stands for a record built without a limit; LiveEventsModule::ListLiveEvents fills it
  // in on each call, with 10 when its caller gives none.
  int32_t Limit = 0;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListLiveEventsReq::Limit, "limit"), Field(&ListLiveEventsReq::Cursor, "cursor"));
};

struct IsUserJoinedLiveEventReq {
  std::string Id;
  bool IncludeHistory = false;
  static constexpr auto kFields = std::make_tuple(Field(&IsUserJoinedLiveEventReq::Id, "id"),
                                                  Field(&IsUserJoinedLiveEventReq::IncludeHistory, "include_history"));
};

// No list is sent as null, an empty one as [].
struct CreateLiveEventClaimReq {
  // Both ids are strings filled by position, so swapping these two members would still compile and
  // send each id under the other's key.
  std::string LiveEventId;
  std::string StageId;
  std::optional<std::vector<LiveEventItem>> Rewards;
  static constexpr auto kFields = std::make_tuple(Field(&CreateLiveEventClaimReq::LiveEventId, "live_event_id"),
                                                  Field(&CreateLiveEventClaimReq::StageId, "stage_id"),
                                                  Field(&CreateLiveEventClaimReq::Rewards, "rewards"));
};

struct UpdateLiveEventClaimStatusReq {
  std::string LiveEventId;
  std::string StageId;
  LiveEventClaimStatus Status = LiveEventClaimStatus::Claimable;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateLiveEventClaimStatusReq::LiveEventId, "live_event_id"),
                                                  Field(&UpdateLiveEventClaimStatusReq::StageId, "stage_id"),
                                                  Field(&UpdateLiveEventClaimStatusReq::Status, "status"));
};

}  // namespace backend::live_events
