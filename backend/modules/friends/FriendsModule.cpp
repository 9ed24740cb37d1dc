/*
 * Turns friend operations into server calls and reports their results through the thread
 * dispatcher. A public method builds its request record and an Outcome naming the event, log line
 * and callbacks that apply, then hands both to Run, directly or through RunWithoutData when the
 * caller gets no data back. Run waits for the reply, reduces an exception to a failure reason and
 * queues one action that does the reporting. ImportFacebookFriends stands apart: it awaits the
 * client and uses no dispatcher. The dispatcher, or the client for the import, must be in place
 * before a call.
 */
#include "backend/modules/friends/FriendsModule.h"

#include <stdexcept>
#include <utility>

#include "backend/core/BackendAnalytics.h"
#include "backend/core/FailureReason.h"
#include "framework/services/ThreadDispatcherService.h"
#include "platform/gameserver/Client.h"

namespace backend::friends {
namespace {

// First argument of every social event sent from here, so adds, blocks and removals share one
// category. It differs from the module's id, which is "friend".
constexpr const char* kCategory = "friends";

// Adapts a callback without arguments to the one Run expects. The wrapper is non-empty even around
// an empty callback, so Run's own test of onFailure passes, and the test inside is what keeps an
// empty std::function from throwing std::bad_function_call.
FriendsModule::OnFailureReason WithoutReason(FriendsModule::OnFailure callback) {
  return [callback = std::move(callback)](FriendModuleFailureReason) {
    if (callback) callback();
  };
}

// The comma goes before each id but the first: {"a", "b"} gives "a,b", a single id stands alone
// and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + ids[i];
  return out;
}

}  // namespace

// Arguments come by value because a coroutine keeps them in its frame: req and outcome are still
// needed when the reply arrives, and the caller's own variables may be gone by then. Callers name
// T, the type the reply is read as, while Req is deduced.
template <class T, JsonRecord Req>
async::Task<void> FriendsModule::Run(RpcId rpcId, Req req, Outcome<T> outcome, bool isSilent) {
  ThreadDispatcherService* dispatcher = GetThreadDispatcher();
  // Checked before the request leaves, so that no operation reaches the server with nowhere to
  // report its outcome. It lies outside the try below, so this error goes to whoever awaits the
  // task and not to onFailure.
  if (!dispatcher) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  // One of these two is set after the try: data by a reply, error by an exception. The queued
  // action takes an empty data as the sign of failure.
  std::optional<T> data;
  std::exception_ptr error;
  try {
    data = co_await SendRpc<T>(std::move(rpcId), req, isSilent);
  } catch (...) {
    // Not rethrown, so a failed call is learned of through onFailure and not by an exception from
    // the task.
    error = std::current_exception();
  }
  // Settled before the action is queued, while the error is at hand.
  const FriendModuleFailureReason reason = DescribeFailure(error).HasCode(ErrorCodes::Permission())
                                               ? FriendModuleFailureReason::MaximumFriendsReached
                                               : FriendModuleFailureReason::Unknown;
  // The action owns all it uses and does not capture this, because Run may have finished and its
  // frame be gone when the dispatcher gets to it. A failure with the permission code arrives here
  // as MaximumFriendsReached and one without it as Unknown; after a success the reason is carried
  // along but not read.
  dispatcher->Enqueue([analytics = GetAnalytics(), outcome = std::move(outcome), data = std::move(data), reason] {
    const bool succeeded = data.has_value();
    // Sent after a failure too, with succeeded false, and ahead of the callback, so that a
    // callback that throws cannot suppress it. A missing analytics object skips the event but not
    // the callbacks.
    if (outcome.type && analytics) analytics->SendSocialEvent(kCategory, *outcome.type, outcome.typeVal, succeeded);
    if (succeeded) {
      if (outcome.line) Dbg::LogAsync(outcome.line);
      // data is const inside this lambda and the callback takes its T by value, so the callback
      // receives a copy.
      if (outcome.onSuccess) outcome.onSuccess(*data);
    } else if (outcome.onFailure) {
      // The reason gets through to callers of the add, send and accept methods that take an
      // OnFailureReason; for the others WithoutReason drops it here.
      outcome.onFailure(reason);
    }
  });
}

// Reads the reply as plain Json and discards it, for operations whose success callback has no
// parameter. It is no coroutine itself: it moves everything into Run and returns Run's task, with
// isSilent left at its default of true.
template <JsonRecord Req>
async::Task<void> FriendsModule::RunWithoutData(RpcId rpcId, Req req, std::string type, std::string typeVal,
                                                OnDone onSuccess, OnFailure onFailure) {
  return Run<Json>(std::move(rpcId), std::move(req),
                   Outcome<Json>{std::move(type), std::move(typeVal), nullptr,
                                 [callback = std::move(onSuccess)](const Json&) {
                                   // The lambda around it counts as a set callback in Run, so an
                                   // empty one from the caller has to be caught here.
                                   if (callback) callback();
                                 },
                                 WithoutReason(std::move(onFailure))});
}

async::Task<void> FriendsModule::AddFriend(std::string userId, OnSuccess<Friend> handleOnSuccess,
                                           OnFailureReason handleOnFailure, bool isSilent) {
  // userId is needed twice, in the request and as the event's value. The request copies it in a
  // statement of its own before the move below; within one argument list the order of evaluation
  // is not fixed, and the request could receive an emptied string. The other single-user methods
  // follow the same pattern.
  AddFriendReq req{userId};
  return Run<Friend>(RpcId::AddFriend(), std::move(req),
                     {"add_friend", std::move(userId), nullptr, std::move(handleOnSuccess), std::move(handleOnFailure)},
                     isSilent);
}

async::Task<void> FriendsModule::SendFriendRequest(std::string userId, OnSuccess<Friend> handleOnSuccess,
                                                   OnFailureReason handleOnFailure) {
  SendFriendRequestReq req{userId};
  return Run<Friend>(
      RpcId::SendFriendRequest(), std::move(req),
      {"add_friend", std::move(userId), nullptr, std::move(handleOnSuccess), std::move(handleOnFailure)});
}

async::Task<void> FriendsModule::AcceptFriendRequest(std::string userId, OnSuccess<Friend> handleOnSuccess,
                                                     OnFailureReason handleOnFailure) {
  AcceptFriendRequestReq req{userId};
  return Run<Friend>(
      RpcId::AcceptFriendRequest(), std::move(req),
      {"accept_friend", std::move(userId), nullptr, std::move(handleOnSuccess), std::move(handleOnFailure)});
}

async::Task<void> FriendsModule::RejectFriendRequest(std::string userId, OnDone handleOnSuccess,
                                                     OnFailure handleOnFailure) {
  RejectFriendRequestReq req{userId};
  return RunWithoutData(RpcId::RejectFriendRequest(), std::move(req), "reject_friend", std::move(userId),
                        std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> FriendsModule::CancelFriendRequest(std::string userId, OnDone handleOnSuccess,
                                                     OnFailure handleOnFailure) {
  CancelFriendRequestReq req{userId};
  return RunWithoutData(RpcId::CancelFriendRequest(), std::move(req), "cancel_friend", std::move(userId),
                        std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> FriendsModule::RemoveFriends(std::vector<std::string> userIds, OnDone handleOnSuccess,
                                               OnFailure handleOnFailure) {
  // Has to be built before userIds is moved into the request. Removing {"u1", "u2"} makes one call
  // and one event, whose value is "u1,u2".
  const std::string joined = Joined(userIds);
  return RunWithoutData(RpcId::RemoveFriends(), RemoveFriendsReq{std::move(userIds)}, "remove_friend", joined,
                        std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> FriendsModule::BlockFriend(std::string userId, OnDone handleOnSuccess, OnFailure handleOnFailure) {
  BlockFriendReq req{userId};
  return RunWithoutData(RpcId::BlockFriend(), std::move(req), "block_friend", std::move(userId),
                        std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> FriendsModule::UnblockFriend(std::string userId, OnDone handleOnSuccess, OnFailure handleOnFailure) {
  UnblockFriendReq req{userId};
  return RunWithoutData(RpcId::UnblockFriend(), std::move(req), "unblock_friend", std::move(userId),
                        std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> FriendsModule::ListFriends(OnSuccess<FriendList> handleOnSuccess, OnFailure handleOnFailure,
                                             int32_t limit, std::optional<std::string> cursor) {
  // Outcome is filled by position: no event type, an empty event value, the success line, then the
  // two callbacks. The nullopt in first place is what keeps Run from sending an event.
  return Run<FriendList>(RpcId::ListFriends(), ListFriendsReq{limit, std::move(cursor)},
                         {std::nullopt,
                          {},
                          "Listed Friends Successfully",
                          std::move(handleOnSuccess),
                          WithoutReason(std::move(handleOnFailure))});
}

async::Task<void> FriendsModule::SearchFriends(std::string displayName, OnSuccess<FriendList> handleOnSuccess,
                                               OnFailure handleOnFailure, int32_t limit,
                                               std::optional<std::string> cursor) {
  return Run<FriendList>(RpcId::SearchFriends(), SearchFriendsReq{std::move(displayName), limit, std::move(cursor)},
                         {std::nullopt,
                          {},
                          "Listed Friends Successfully",
                          std::move(handleOnSuccess),
                          WithoutReason(std::move(handleOnFailure))});
}

async::Task<void> FriendsModule::RecommendFriends(int64_t minScore, int64_t maxScore,
                                                  OnSuccess<FriendList> handleOnSuccess, OnFailure handleOnFailure,
                                                  int32_t limit, std::optional<std::string> cursor) {
  // The two scores share a type and are placed by position, so their order must match
  // RecommendFriendsReq; a swap would still compile.
  return Run<FriendList>(RpcId::RecommendFriends(), RecommendFriendsReq{minScore, maxScore, limit, std::move(cursor)},
                         {std::nullopt,
                          {},
                          "Recommended Friends Successfully",
                          std::move(handleOnSuccess),
                          WithoutReason(std::move(handleOnFailure))});
}

async::Task<void> FriendsModule::AddRandomFriends(int32_t count, OnSuccess<std::vector<Friend>> handleOnSuccess,
                                                  OnFailure handleOnFailure) {
  // With neither an event type nor a line, the queued action does nothing but call back. The same
  // holds for the other three random-friend methods.
  return Run<std::vector<Friend>>(
      RpcId::AddRandomFriends(), AddRandomFriendsReq{count},
      {std::nullopt, {}, nullptr, std::move(handleOnSuccess), WithoutReason(std::move(handleOnFailure))});
}

async::Task<void> FriendsModule::ReceiveRandomFriendRequests(int32_t count,
                                                             OnSuccess<std::vector<Friend>> handleOnSuccess,
                                                             OnFailure handleOnFailure) {
  return Run<std::vector<Friend>>(
      RpcId::ReceiveRandomFriendRequests(), ReceiveRandomFriendRequestsReq{count},
      {std::nullopt, {}, nullptr, std::move(handleOnSuccess), WithoutReason(std::move(handleOnFailure))});
}

async::Task<void> FriendsModule::SendRandomFriendRequests(int32_t count, OnSuccess<std::vector<Friend>> handleOnSuccess,
                                                          OnFailure handleOnFailure) {
  return Run<std::vector<Friend>>(
      RpcId::SendRandomFriendRequests(), SendRandomFriendRequestsReq{count},
      {std::nullopt, {}, nullptr, std::move(handleOnSuccess), WithoutReason(std::move(handleOnFailure))});
}

async::Task<void> FriendsModule::AcceptRandomFriendRequests(int32_t count,
                                                            OnSuccess<std::vector<Friend>> handleOnSuccess,
                                                            OnFailure handleOnFailure) {
  return Run<std::vector<Friend>>(
      RpcId::AcceptRandomFriendRequests(), AcceptRandomFriendRequestsReq{count},
      {std::nullopt, {}, nullptr, std::move(handleOnSuccess), WithoutReason(std::move(handleOnFailure))});
}

async::Task<void> FriendsModule::ImportFacebookFriends(std::string fbToken) {
  // The client takes the dispatcher's place in this check, since nothing is queued here. The throw
  // happens inside a coroutine, so it too surfaces through the task.
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  co_await Client->ImportFacebookFriends(GetSession(), std::move(fbToken), false);
}

}  // namespace backend::friends
