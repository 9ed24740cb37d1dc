/*
 * Fills a request record for each gift operation and passes it on with the caller's callbacks,
 * returning the resulting task without awaiting it. None of these methods is a coroutine; they
 * move their arguments along into the call. The three random-gift operations go straight to Call
 * with silence fixed to true, and the rest go through CallWithLine, which adds a log line on
 * success. The explicit template argument names the type the reply is read as and has to agree
 * with the success callback.
 */
#include "backend/modules/gift/GiftModule.h"

#include <utility>

namespace backend::gift {

async::Task<void> GiftModule::SendGifts(std::string giftGroupId, std::vector<std::string> userIds, GiftType type,
                                        int64_t coolDownDurationInSec, int64_t expireDurationInSec,
                                        CustomData customData, OnSuccess<std::vector<SentGift>> handleOnSuccess,
                                        OnFailure handleOnFailure, bool isSilent) {
  // The record is filled by position: group, users, type, cool-down, expiry, custom data. Both
  // durations are int64_t, so exchanging them would compile; they are sent as given, with no
  // change of unit.
  return CallWithLine<std::vector<SentGift>>(
      RpcId::SendGifts(),
      SendGiftsReq{std::move(giftGroupId), std::move(userIds), type, coolDownDurationInSec, expireDurationInSec,
                   std::move(customData)},
      "Gifts Sent Successfully", std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> GiftModule::ListReceivedGiftGroups(OnSuccess<ReceivedGiftGroupList> handleOnSuccess,
                                                     OnFailure handleOnFailure, int32_t limit,
                                                     std::optional<std::string> cursor, bool isSilent) {
  // limit is a plain number, so the request's optional Limit is set on every call. cursor keeps
  // its empty state if the caller gave none.
  return CallWithLine<ReceivedGiftGroupList>(
      RpcId::ListReceivedGiftGroups(), ListReceivedGiftGroupsReq{limit, std::move(cursor)},
      "Listed ReceivedGiftGroups Successfully", std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> GiftModule::ListSentGiftGroups(OnSuccess<SentGiftGroupList> handleOnSuccess,
                                                 OnFailure handleOnFailure, int32_t limit,
                                                 std::optional<std::string> cursor, bool isSilent) {
  // Nothing ties an RpcId to its request type. The two list requests have the same fields, so
  // using the received one here would compile; id, request and reply type have to be kept in step
  // by hand.
  return CallWithLine<SentGiftGroupList>(RpcId::ListSentGiftGroups(), ListSentGiftGroupsReq{limit, std::move(cursor)},
                                         "Listed SentGiftGroups Successfully", std::move(handleOnSuccess),
                                         std::move(handleOnFailure), isSilent);
}

async::Task<void> GiftModule::ClaimGifts(std::string giftGroupId, std::vector<std::string> giftIds,
                                         OnSuccess<std::vector<ReceivedGift>> handleOnSuccess,
                                         OnFailure handleOnFailure, bool isSilent) {
  // An empty giftIds is not treated apart: the call is still made, with an empty list.
  return CallWithLine<std::vector<ReceivedGift>>(
      RpcId::ClaimGifts(), ClaimGiftsReq{std::move(giftGroupId), std::move(giftIds)}, "Gifts Claimed Successfully",
      std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> GiftModule::RemoveReceivedGifts(std::string giftGroupId, std::vector<std::string> receivedGiftIds,
                                                  OnSuccess<std::vector<ReceivedGift>> handleOnSuccess,
                                                  OnFailure handleOnFailure, bool isSilent) {
  // The reply is read as gift records, so the success callback receives a vector of them and not
  // just a notice that the removal is done.
  return CallWithLine<std::vector<ReceivedGift>>(
      RpcId::RemoveReceivedGifts(), RemoveReceivedGiftsReq{std::move(giftGroupId), std::move(receivedGiftIds)},
      "Received Gifts Removed Successfully", std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> GiftModule::RemoveSentGifts(std::string giftGroupId, std::vector<std::string> sentGiftIds,
                                              std::optional<bool> removeFromReceiver,
                                              OnSuccess<std::vector<ReceivedGift>> handleOnSuccess,
                                              OnFailure handleOnFailure, bool isSilent) {
  // The ids are those of sent gifts, but the reply is read with the keys of ReceivedGift,
  // "sender_id" among them. SentGift would look for "gift_id" and "receiver_id" instead, so the
  // two types are not interchangeable here.
  return CallWithLine<std::vector<ReceivedGift>>(
      RpcId::RemoveSentGifts(), RemoveSentGiftsReq{std::move(giftGroupId), std::move(sentGiftIds), removeFromReceiver},
      "Sent Gifts Removed Successfully", std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> GiftModule::RemoveGiftGroups(std::string giftGroupId, OnDone handleOnSuccess,
                                               OnFailure handleOnFailure, bool isSilent) {
  // The caller gets no data, so the reply is taken as raw Json and dropped by the lambda. T is
  // named explicitly, which lets the lambda convert to OnSuccess<Json>; it could not be deduced
  // from a lambda.
  return CallWithLine<Json>(
      RpcId::RemoveGiftGroups(), RemoveGiftGroupsReq{std::move(giftGroupId)}, "Gift Groups Removed Successfully",
      [callback = std::move(handleOnSuccess)](const Json&) {
        // The lambda itself is a set callback even if the caller passed none, so the empty case
        // has to be tested here.
        if (callback) callback();
      },
      std::move(handleOnFailure), isSilent);
}

async::Task<void> GiftModule::ReceiveRandomGifts(std::string giftGroupId, int64_t coolDownDurationInSec,
                                                 int64_t expireDurationInSec, int32_t count,
                                                 OnSuccess<std::vector<ReceivedGift>> handleOnSuccess,
                                                 OnFailure handleOnFailure) {
  // The closing true is the silence flag, which the random operations do not offer to their
  // callers. Going through Call and not CallWithLine is what leaves out the success line.
  return Call<std::vector<ReceivedGift>>(
      RpcId::ReceiveRandomGifts(),
      ReceiveGiftsReq{std::move(giftGroupId), coolDownDurationInSec, expireDurationInSec, count},
      std::move(handleOnSuccess), std::move(handleOnFailure), true);
}

async::Task<void> GiftModule::SendRandomGifts(std::string giftGroupId, int64_t coolDownDurationInSec,
                                              int64_t expireDurationInSec, int32_t count, GiftType type,
                                              CustomData customData, OnSuccess<std::vector<SentGift>> handleOnSuccess,
                                              OnFailure handleOnFailure) {
  // The count stands before the type, as SendRandomGiftsReq declares them. SendGifts places its
  // type ahead of the durations, so its argument list can't be copied over.
  return Call<std::vector<SentGift>>(RpcId::SendRandomGifts(),
                                     SendRandomGiftsReq{std::move(giftGroupId), coolDownDurationInSec,
                                                        expireDurationInSec, count, type, std::move(customData)},
                                     std::move(handleOnSuccess), std::move(handleOnFailure), true);
}

async::Task<void> GiftModule::ClaimRandomGifts(std::string giftGroupId, int32_t count,
                                               OnSuccess<std::vector<ReceivedGift>> handleOnSuccess,
                                               OnFailure handleOnFailure) {
  // Sends a count and no ids, so the caller learns from the returned records which gifts were
  // claimed.
  return Call<std::vector<ReceivedGift>>(RpcId::ClaimRandomGifts(), ClaimRandomGiftsReq{std::move(giftGroupId), count},
                                         std::move(handleOnSuccess), std::move(handleOnFailure), true);
}

}  // namespace backend::gift
