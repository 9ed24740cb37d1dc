/*
 * Holds the records that gift calls send and receive, each with a kFields tuple that pairs its
 * members with their JSON keys. Requests carry cool-down and expiry as durations, while the gifts
 * in replies carry them as points in time. Gifts come in groups, and the two list records hold
 * groups plus a cursor. GiftModule fills the request structs by position, so the order of their
 * members is part of the contract: reordering two members of one type would compile and send the
 * wrong values.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"

namespace backend::gift {

// The values are spelled out and the base type fixed, so a new kind must take a fresh number, and
// TypeName needs a case for it or prints "Unknown".
enum class GiftType : int32_t { Default = 0, User = 1 };

using CustomData = std::map<std::string, Json>;

// A gift as its receiver sees it.
struct ReceivedGift {
  std::string Id;
  std::string SenderId;
  GiftType Type = GiftType::Default;
  bool IsClaimed = false;
  // Spelled out in full because the member has the same name as the CustomData alias, and a class
  // may not use a name in one meaning and then declare it in another. The structs below do the
  // same.
  std::map<std::string, Json> CustomData;
  DateTime CreateTime;
  // Empty while there is no claim time to show. Nothing here ties it to IsClaimed, so code should
  // not infer one from the other.
  std::optional<DateTime> ClaimTime;
  DateTime CoolDownEndTime;
  DateTime ExpireTime;

  // Asked for explicitly, because declaring the JSON constructor below removes the implicit
  // default one. Having constructors also means this struct can't be filled by position, unlike
  // the request structs.
  ReceivedGift() = default;
  // The JSON text of one received gift; fails as the reader does.
  explicit ReceivedGift(const std::string& json);
  std::string ToString() const;

  // Stands after the members because the initialiser of a static member sees only names declared
  // above it. A new member needs an entry here as well, or it has no JSON key.
  static constexpr auto kFields = std::make_tuple(
      Field(&ReceivedGift::Id, "id"), Field(&ReceivedGift::SenderId, "sender_id"), Field(&ReceivedGift::Type, "type"),
      Field(&ReceivedGift::IsClaimed, "is_claimed"), Field(&ReceivedGift::CustomData, "custom_data"),
      Field(&ReceivedGift::CreateTime, "create_time"), Field(&ReceivedGift::ClaimTime, "claim_time"),
      Field(&ReceivedGift::CoolDownEndTime, "cool_down_end_time"), Field(&ReceivedGift::ExpireTime, "expire_time"));
};

// A gift as its sender sees it.
struct SentGift {
  std::string Id;
  // A sent gift carries two ids, its own in Id and this one; they travel under separate keys, "id"
  // and "gift_id", and ToString prints both.
  std::string GiftId;
  std::string ReceiverId;
  GiftType Type = GiftType::Default;
  bool IsClaimed = false;
  std::map<std::string, Json> CustomData;
  DateTime CreateTime;
  std::optional<DateTime> ClaimTime;
  DateTime CoolDownEndTime;
  DateTime ExpireTime;

  // Strictly after the expiry; without a time, the engine's UTC now, since
  // the expiry is UTC.
  bool IsExpired(std::optional<DateTime> timeNow = std::nullopt) const;
  std::string ToString() const;

  static constexpr auto kFields = std::make_tuple(
      Field(&SentGift::Id, "id"), Field(&SentGift::GiftId, "gift_id"), Field(&SentGift::ReceiverId, "receiver_id"),
      Field(&SentGift::Type, "type"), Field(&SentGift::IsClaimed, "is_claimed"),
      Field(&SentGift::CustomData, "custom_data"), Field(&SentGift::CreateTime, "create_time"),
      Field(&SentGift::ClaimTime, "claim_time"), Field(&SentGift::CoolDownEndTime, "cool_down_end_time"),
      Field(&SentGift::ExpireTime, "expire_time"));
};

// Shares GroupText with SentGiftGroup, which relies on Id and on a Gifts vector whose elements
// have a ToString.
struct ReceivedGiftGroup {
  std::string Id;
  std::vector<ReceivedGift> Gifts;
  std::string ToString() const;
  static constexpr auto kFields =
      std::make_tuple(Field(&ReceivedGiftGroup::Id, "id"), Field(&ReceivedGiftGroup::Gifts, "gifts"));
};

// Its gifts travel as "sent_gifts", unlike the received group's "gifts".
struct SentGiftGroup {
  std::string Id;
  std::vector<SentGift> Gifts;
  std::string ToString() const;
  static constexpr auto kFields =
      std::make_tuple(Field(&SentGiftGroup::Id, "id"), Field(&SentGiftGroup::Gifts, "sent_gifts"));
};

struct ReceivedGiftGroupList {
  std::vector<ReceivedGiftGroup> ReceivedGiftGroups;
  // Has the same type as the Cursor of the list requests, so a caller can hand it back unchanged
  // in a later list call.
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ReceivedGiftGroupList::ReceivedGiftGroups, "received_gift_groups"),
                      Field(&ReceivedGiftGroupList::Cursor, "cursor"));
};

struct SentGiftGroupList {
  std::vector<SentGiftGroup> SentGiftGroups;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(Field(&SentGiftGroupList::SentGiftGroups, "sent_gift_groups"),
                                                  Field(&SentGiftGroupList::Cursor, "cursor"));
};

struct SendGiftsReq {
  std::string GiftGroupId;
  std::vector<std::string> UserIds;
  GiftType Type = GiftType::Default;
  // Both durations take the module's "InSec" arguments without conversion. They are neighbours of
  // the same type, so a swap goes unnoticed by the compiler.
  int64_t CoolDownDuration = 0;
  int64_t ExpireDuration = 0;
  std::map<std::string, Json> CustomData;
  static constexpr auto kFields = std::make_tuple(
      Field(&SendGiftsReq::GiftGroupId, "gift_group_id"), Field(&SendGiftsReq::UserIds, "user_ids"),
      Field(&SendGiftsReq::Type, "type"), Field(&SendGiftsReq::CoolDownDuration, "cool_down_duration"),
      Field(&SendGiftsReq::ExpireDuration, "expire_duration"), Field(&SendGiftsReq::CustomData, "custom_data"));
};

struct ListReceivedGiftGroupsReq {
  // Optional in the record, yet GiftModule sets it on every call, since its own limit parameter is
  // a plain number with a default of 100.
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(Field(&ListReceivedGiftGroupsReq::Limit, "limit"),
                                                  Field(&ListReceivedGiftGroupsReq::Cursor, "cursor"));
};

struct ListSentGiftGroupsReq {
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListSentGiftGroupsReq::Limit, "limit"), Field(&ListSentGiftGroupsReq::Cursor, "cursor"));
};

struct ClaimGiftsReq {
  std::string GiftGroupId;
  std::vector<std::string> GiftIds;
  static constexpr auto kFields =
      std::make_tuple(Field(&ClaimGiftsReq::GiftGroupId, "gift_group_id"), Field(&ClaimGiftsReq::GiftIds, "gift_ids"));
};

struct RemoveReceivedGiftsReq {
  std::string GiftGroupId;
  // Travels as "received_gift_ids", whereas ClaimGiftsReq sends its ids as "gift_ids".
  std::vector<std::string> ReceivedGiftIds;
  static constexpr auto kFields = std::make_tuple(Field(&RemoveReceivedGiftsReq::GiftGroupId, "gift_group_id"),
                                                  Field(&RemoveReceivedGiftsReq::ReceivedGiftIds, "received_gift_ids"));
};

struct RemoveSentGiftsReq {
  std::string GiftGroupId;
  std::vector<std::string> SentGiftIds;
  // Has three states: true, false and not given. The module defaults to not given and passes it on
  // as it is, which is distinct from an explicit false.
  std::optional<bool> RemoveFromReceiver;
  static constexpr auto kFields =
      std::make_tuple(Field(&RemoveSentGiftsReq::GiftGroupId, "gift_group_id"),
                      Field(&RemoveSentGiftsReq::SentGiftIds, "sent_gift_ids"),
                      Field(&RemoveSentGiftsReq::RemoveFromReceiver, "remove_from_receiver"));
};

// Carries a single group id despite the plural in its name.
struct RemoveGiftGroupsReq {
  std::string GiftGroupId;
  static constexpr auto kFields = std::make_tuple(Field(&RemoveGiftGroupsReq::GiftGroupId, "gift_group_id"));
};

// The request behind ReceiveRandomGifts, though its name lacks the "Random" that its two siblings
// have.
struct ReceiveGiftsReq {
  std::string GiftGroupId;
  int64_t CoolDownDuration = 0;
  int64_t ExpireDuration = 0;
  int32_t Count = 0;
  static constexpr auto kFields = std::make_tuple(Field(&ReceiveGiftsReq::GiftGroupId, "gift_group_id"),
                                                  Field(&ReceiveGiftsReq::CoolDownDuration, "cool_down_duration"),
                                                  Field(&ReceiveGiftsReq::ExpireDuration, "expire_duration"),
                                                  Field(&ReceiveGiftsReq::Count, "count"));
};

// Its members are ordered differently from SendGiftsReq: the type comes after the durations and
// the count, not before them. Code that fills it by position has to follow this order.
struct SendRandomGiftsReq {
  std::string GiftGroupId;
  int64_t CoolDownDuration = 0;
  int64_t ExpireDuration = 0;
  int32_t Count = 0;
  GiftType Type = GiftType::Default;
  std::map<std::string, Json> CustomData;
  static constexpr auto kFields = std::make_tuple(
      Field(&SendRandomGiftsReq::GiftGroupId, "gift_group_id"),
      Field(&SendRandomGiftsReq::CoolDownDuration, "cool_down_duration"),
      Field(&SendRandomGiftsReq::ExpireDuration, "expire_duration"), Field(&SendRandomGiftsReq::Count, "count"),
      Field(&SendRandomGiftsReq::Type, "type"), Field(&SendRandomGiftsReq::CustomData, "custom_data"));
};

// Names a number of gifts where ClaimGiftsReq lists their ids.
struct ClaimRandomGiftsReq {
  std::string GiftGroupId;
  int32_t Count = 0;
  static constexpr auto kFields = std::make_tuple(Field(&ClaimRandomGiftsReq::GiftGroupId, "gift_group_id"),
                                                  Field(&ClaimRandomGiftsReq::Count, "count"));
};

}  // namespace backend::gift
