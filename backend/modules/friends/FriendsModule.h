#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/friends/FriendsModels.h"

namespace backend::friends {

// Friends, friend requests, blocks and searches for the session's user.
// Every call ends in one action queued on the main thread: the "social"
// event (for the operations that change a friendship) or the success line
// (the lists), then the callback. The task completes normally once that
// action is queued. The friend import reports through its task alone.
class FriendsModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "friend";
  std::string GetModuleId() override { return ModuleId; }
  // A new record from the module's configuration at each call.
  FriendsModuleConfig GetFriendsConfig() { return FriendsModuleConfig(GetConfig()); }

  template <class T>
  using OnSuccess = std::function<void(T)>;
  using OnDone = std::function<void()>;
  using OnFailure = std::function<void()>;
  using OnFailureReason = std::function<void(FriendModuleFailureReason)>;

  async::Task<void> AddFriend(std::string userId, OnSuccess<Friend> handleOnSuccess = {},
                              OnFailureReason handleOnFailure = {}, bool isSilent = true);
  // Reported as "add_friend", like AddFriend.
  async::Task<void> SendFriendRequest(std::string userId, OnSuccess<Friend> handleOnSuccess,
                                      OnFailureReason handleOnFailure);
  async::Task<void> AcceptFriendRequest(std::string userId, OnSuccess<Friend> handleOnSuccess,
                                        OnFailureReason handleOnFailure);
  async::Task<void> RejectFriendRequest(std::string userId, OnDone handleOnSuccess, OnFailure handleOnFailure);
  async::Task<void> CancelFriendRequest(std::string userId, OnDone handleOnSuccess, OnFailure handleOnFailure);
  async::Task<void> RemoveFriends(std::vector<std::string> userIds, OnDone handleOnSuccess = {},
                                  OnFailure handleOnFailure = {});
  async::Task<void> BlockFriend(std::string userId, OnDone handleOnSuccess, OnFailure handleOnFailure);
  async::Task<void> UnblockFriend(std::string userId, OnDone handleOnSuccess, OnFailure handleOnFailure);
  async::Task<void> ListFriends(OnSuccess<FriendList> handleOnSuccess = {}, OnFailure handleOnFailure = {},
                                int32_t limit = 100, std::optional<std::string> cursor = std::nullopt);
  async::Task<void> SearchFriends(std::string displayName, OnSuccess<FriendList> handleOnSuccess = {},
                                  OnFailure handleOnFailure = {}, int32_t limit = 100,
                                  std::optional<std::string> cursor = std::nullopt);
  async::Task<void> RecommendFriends(int64_t minScore, int64_t maxScore, OnSuccess<FriendList> handleOnSuccess = {},
                                     OnFailure handleOnFailure = {}, int32_t limit = 100,
                                     std::optional<std::string> cursor = std::nullopt);
  // Served only to tests.
  async::Task<void> AddRandomFriends(int32_t count, OnSuccess<std::vector<Friend>> handleOnSuccess = {},
                                     OnFailure handleOnFailure = {});
  async::Task<void> ReceiveRandomFriendRequests(int32_t count, OnSuccess<std::vector<Friend>> handleOnSuccess = {},
                                                OnFailure handleOnFailure = {});
  async::Task<void> SendRandomFriendRequests(int32_t count, OnSuccess<std::vector<Friend>> handleOnSuccess = {},
                                             OnFailure handleOnFailure = {});
  async::Task<void> AcceptRandomFriendRequests(int32_t count, OnSuccess<std::vector<Friend>> handleOnSuccess = {},
                                               OnFailure handleOnFailure = {});
  // The social network's friends of the token's account, through the
  // client; its failure faults the task.
  async::Task<void> ImportFacebookFriends(std::string fbToken);

 private:
  // What one call ends in.
  template <class T>
  struct Outcome {
    std::optional<std::string> type;  // the "social" event's type, if any
    std::string typeVal;
    const char* line = nullptr;  // the success line, if any
    OnSuccess<T> onSuccess;
    OnFailureReason onFailure;
  };
  template <class T, JsonRecord Req>
  async::Task<void> Run(RpcId rpcId, Req req, Outcome<T> outcome, bool isSilent = true);
  template <JsonRecord Req>
  async::Task<void> RunWithoutData(RpcId rpcId, Req req, std::string type, std::string typeVal, OnDone onSuccess,
                                   OnFailure onFailure);
};

}  // namespace backend::friends
