#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "backend/core/BackendAnalytics.h"
#include "backend/core/QueuedCallbacks.h"
#include "backend/modules/account/AccountModels.h"
#include "backend/modules/account/AccountRequests.h"

namespace backend::account {

// The player's account and others' on the game server. Every operation is
// one call whose callback runs on the main thread at the dispatcher's next
// update; the operation's task completes normally either way. No state.
class AccountModule final : public CallbackModule {
 public:
  static constexpr const char* ModuleId = "account";
  std::string GetModuleId() override { return ModuleId; }

  using AppData = std::map<std::string, Json>;

  async::Task<void> FetchAccount(OnSuccess<Account> handleOnSuccess = {}, OnFailure handleOnFailure = {});
  async::Task<void> FetchAccountByUserId(std::string userId, OnSuccess<Account> handleOnSuccess = {},
                                         OnFailure handleOnFailure = {});
  async::Task<void> FetchAccountByDeviceId(std::string deviceId, OnSuccess<Account> handleOnSuccess = {},
                                           OnFailure handleOnFailure = {});
  // A name of two characters or fewer searches without a name. Sends the
  // "social" event before either callback.
  async::Task<void> ListAccounts(OnSuccess<AccountList> handleOnSuccess = {}, OnFailure handleOnFailure = {},
                                 std::optional<std::string> displayName = std::nullopt, int32_t limit = 100,
                                 std::optional<std::string> cursor = std::nullopt, bool isSilent = true);
  async::Task<void> ListAccountsByScore(int64_t minScore, int64_t maxScore, OnSuccess<AccountList> handleOnSuccess = {},
                                        OnFailure handleOnFailure = {}, int32_t limit = 100,
                                        std::optional<std::string> cursor = std::nullopt, bool isSilent = true);
  async::Task<void> SetLastOnlineTime(DateTime lastOnlineTime, OnDone handleOnSuccess = {},
                                      OnFailure handleOnFailure = {}, bool isSilent = true);
  async::Task<void> SetCountryCode(std::string countryCode, OnDone handleOnSuccess = {}, OnFailure handleOnFailure = {},
                                   bool isSilent = true);
  // Both callbacks get the caller's own map; the failure also gets the
  // server's detail, or the error's message.
  async::Task<void> SendAppData(AppData appData, std::function<void(AppData)> handleOnSuccess = {},
                                std::function<void(AppData, std::string)> handleOnFailure = {}, bool isSilent = true);

 private:
  // Wraps both callbacks so the "social" event goes first, on the main thread.
  template <JsonRecord Req>
  async::Task<void> ListWithEvent(RpcId rpcId, Req req, std::string type, std::optional<std::string> value,
                                  OnSuccess<AccountList> onSuccess, OnFailure onFailure, bool isSilent) {
    BackendAnalytics* analytics = GetAnalytics();
    auto send = [analytics, type, value](bool status) {
      if (analytics) analytics->SendSocialEvent("friends", type, value, status);
    };
    return QueueOutcome<AccountList>(
        GetThreadDispatcher(),
        [this, rpcId = std::move(rpcId), req = std::move(req), isSilent] {
          return SendRpc<AccountList>(rpcId, req, isSilent);
        },
        [send, onSuccess = std::move(onSuccess)](AccountList list) {
          send(true);
          if (onSuccess) onSuccess(std::move(list));
        },
        [send, onFailure = std::move(onFailure)] {
          send(false);
          if (onFailure) onFailure();
        });
  }
  template <JsonRecord Req>
  async::Task<void> CallWithoutData(RpcId rpcId, Req req, OnDone onSuccess, OnFailure onFailure, bool isSilent) {
    return QueueOutcomeWithoutData<Json>(
        GetThreadDispatcher(),
        [this, rpcId = std::move(rpcId), req = std::move(req), isSilent] {
          return SendRpc<Json>(rpcId, req, isSilent);
        },
        std::move(onSuccess), std::move(onFailure));
  }
};

}  // namespace backend::account
