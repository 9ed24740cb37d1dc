/*
 * Declares the gift operations and the two templates that add a success line to a call.
 * CallWithLine wraps SendAndLog in a lambda and hands it to QueueOutcome with the two callbacks;
 * SendAndLog awaits the RPC, writes the line and returns the data. The lambda holds this, so the
 * module has to outlive its running calls.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/QueuedCallbacks.h"
#include "backend/modules/gift/GiftModels.h"
#include "framework/utils/Dbg.h"

namespace backend::gift {

// Gifts between players, filed under a group the sender chooses. Every
// operation is one call whose callback runs on the main thread at the
// dispatcher's next update; every failure, server or transport, reaches the
// argument-less failure callback, and the task completes normally either
// way. No events, no analytics, no state.
class GiftModule final : public CallbackModule {
 public:
  static constexpr const char* ModuleId = "gift";
  std::string GetModuleId() override { return ModuleId; }

  // Type, durations and custom data have no defaults, so each caller states them. Callbacks may be
  // left out, and calls are silent unless isSilent is passed as false.
  async::Task<void> SendGifts(std::string giftGroupId, std::vector<std::string> userIds, GiftType type,
                              int64_t coolDownDurationInSec, int64_t expireDurationInSec, CustomData customData,
                              OnSuccess<std::vector<SentGift>> handleOnSuccess = {}, OnFailure handleOnFailure = {},
                              bool isSilent = true);
  // The callbacks and limit come before cursor, so a caller who wants a later page has to give all
  // three first; {} stands for no callback.
  async::Task<void> ListReceivedGiftGroups(OnSuccess<ReceivedGiftGroupList> handleOnSuccess = {},
                                           OnFailure handleOnFailure = {}, int32_t limit = 100,
                                           std::optional<std::string> cursor = std::nullopt, bool isSilent = true);
  async::Task<void> ListSentGiftGroups(OnSuccess<SentGiftGroupList> handleOnSuccess = {},
                                       OnFailure handleOnFailure = {}, int32_t limit = 100,
                                       std::optional<std::string> cursor = std::nullopt, bool isSilent = true);
  async::Task<void> ClaimGifts(std::string giftGroupId, std::vector<std::string> giftIds,
                               OnSuccess<std::vector<ReceivedGift>> handleOnSuccess = {},
                               OnFailure handleOnFailure = {}, bool isSilent = true);
  async::Task<void> RemoveReceivedGifts(std::string giftGroupId, std::vector<std::string> receivedGiftIds,
                                        OnSuccess<std::vector<ReceivedGift>> handleOnSuccess = {},
                                        OnFailure handleOnFailure = {}, bool isSilent = true);
  // The reply holds received-gift records.
  async::Task<void> RemoveSentGifts(std::string giftGroupId, std::vector<std::string> sentGiftIds,
                                    std::optional<bool> removeFromReceiver = std::nullopt,
                                    OnSuccess<std::vector<ReceivedGift>> handleOnSuccess = {},
                                    OnFailure handleOnFailure = {}, bool isSilent = true);
  async::Task<void> RemoveGiftGroups(std::string giftGroupId, OnDone handleOnSuccess = {},
                                     OnFailure handleOnFailure = {}, bool isSilent = true);
  // Served only to tests; quiet, without a success line.
  async::Task<void> ReceiveRandomGifts(std::string giftGroupId, int64_t coolDownDurationInSec,
                                       int64_t expireDurationInSec, int32_t count,
                                       OnSuccess<std::vector<ReceivedGift>> handleOnSuccess = {},
                                       OnFailure handleOnFailure = {});
  // count and the durations are all integers that convert into one another, so a call with these
  // arguments in the wrong order can still compile.
  async::Task<void> SendRandomGifts(std::string giftGroupId, int64_t coolDownDurationInSec, int64_t expireDurationInSec,
                                    int32_t count, GiftType type, CustomData customData,
                                    OnSuccess<std::vector<SentGift>> handleOnSuccess = {},
                                    OnFailure handleOnFailure = {});
  async::Task<void> ClaimRandomGifts(std::string giftGroupId, int32_t count,
                                     OnSuccess<std::vector<ReceivedGift>> handleOnSuccess = {},
                                     OnFailure handleOnFailure = {});

 private:
  // One call whose success line is written where the reply lands, before
  // the callback is queued.
  template <class T, JsonRecord Req>
  async::Task<void> CallWithLine(RpcId rpcId, Req req, const char* line, OnSuccess<T> onSuccess, OnFailure onFailure,
                                 bool isSilent) {
    // The dispatcher is fetched when the operation is called, not when its reply comes in.
    return QueueOutcome<T>(
        GetThreadDispatcher(),
        [this, rpcId = std::move(rpcId), req = std::move(req), line, isSilent] {
          // The lambda is not mutable, so rpcId and req are const in it and get copied into
          // SendAndLog, whose frame then holds them for the length of the call. line is copied as
          // a bare pointer and must stay valid until the reply; the callers pass string literals,
          // which live as long as the program.
          return SendAndLog<T>(rpcId, req, line, isSilent);
        },
        std::move(onSuccess), std::move(onFailure));
  }
  // A coroutine of its own with by-value parameters. Were the lambda above the coroutine, its
  // captures would stay in the lambda object and be lost if that object went away during the wait.
  template <class T, JsonRecord Req>
  async::Task<T> SendAndLog(RpcId rpcId, Req req, const char* line, bool isSilent) {
    // If the call throws, the rest is skipped: no line is written, and the exception leaves
    // through this task.
    T data = co_await SendRpc<T>(std::move(rpcId), req, isSilent);
    if (line) Dbg::LogAsync(line);
    co_return data;
  }
};

}  // namespace backend::gift
