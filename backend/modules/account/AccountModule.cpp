/*
 * Turns each account operation into one remote call with a typed request and a pair of callbacks.
 * Fetches and updates go straight to helpers that queue the outcome, while the two listings go
 * through ListWithEvent, so that an analytics event precedes the callback. SendAppData is a
 * coroutine of its own, because its callbacks need the caller's map and, on failure, an error
 * text, which the helpers' callbacks don't carry.
 */
#include "backend/modules/account/AccountModule.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <utility>

#include "backend/core/BackendAnalytics.h"

namespace backend::account {
namespace {

// UTF-8 text's length in 16-bit units: a four-byte sequence takes two.
size_t Utf16Length(const std::string& text) {
  size_t units = 0;
  // Unsigned, since with a signed char the bytes from 0x80 up would be negative and the comparison
  // with 0xF0 would fail.
  for (const unsigned char c : text) {
    // Continuation bytes add nothing; their lead byte has been counted.
    if ((c & 0xC0) == 0x80) continue;
    // "é" (C3 A9) gives 1, and an emoji such as F0 9F 98 80 gives 2.
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

async::Task<void> AccountModule::FetchAccount(OnSuccess<Account> handleOnSuccess, OnFailure handleOnFailure) {
  return Call<Account>(RpcId::GetAccount(), std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> AccountModule::FetchAccountByUserId(std::string userId, OnSuccess<Account> handleOnSuccess,
                                                      OnFailure handleOnFailure) {
  return Call<Account>(RpcId::GetAccountByUserId(), GetAccountByUserIdReq{std::move(userId)},
                       std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> AccountModule::FetchAccountByDeviceId(std::string deviceId, OnSuccess<Account> handleOnSuccess,
                                                        OnFailure handleOnFailure) {
  return Call<Account>(RpcId::GetAccountByDeviceId(), GetAccountByDeviceIdReq{std::move(deviceId)},
                       std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> AccountModule::ListAccounts(OnSuccess<AccountList> handleOnSuccess, OnFailure handleOnFailure,
                                              std::optional<std::string> displayName, int32_t limit,
                                              std::optional<std::string> cursor, bool isSilent) {
  // Counted in 16-bit units, as the name was typed.
  if (displayName && Utf16Length(*displayName) <= 2) displayName.reset();
  // Copies displayName, because the event below needs it too. Both see the name after the length
  // test: "An" has 2 units, so the request and the event go without a name, while "Ann" is kept.
  ListAccountsReq req{displayName, limit, std::move(cursor)};
  return ListWithEvent(RpcId::ListAccounts(), std::move(req), "search_friend", std::move(displayName),
                       std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> AccountModule::ListAccountsByScore(int64_t minScore, int64_t maxScore,
                                                     OnSuccess<AccountList> handleOnSuccess, OnFailure handleOnFailure,
                                                     int32_t limit, std::optional<std::string> cursor, bool isSilent) {
  // The event carries the range as text, so 10 and 50 give "minScore: 10, maxScore: 50". The
  // bounds go to the server as given, with no check of their order.
  std::string value = "minScore: " + std::to_string(minScore) + ", maxScore: " + std::to_string(maxScore);
  return ListWithEvent(RpcId::ListAccountsByScore(),
                       ListAccountsByScoreReq{minScore, maxScore, limit, std::move(cursor)}, "list_accounts_by_score",
                       std::move(value), std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> AccountModule::SetLastOnlineTime(DateTime lastOnlineTime, OnDone handleOnSuccess,
                                                   OnFailure handleOnFailure, bool isSilent) {
  // The time comes from the caller; no clock is read here.
  return CallWithoutData(RpcId::UpdateAccountLastOnlineTime(), UpdateAccountLastOnlineTimeReq{lastOnlineTime},
                         std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> AccountModule::SetCountryCode(std::string countryCode, OnDone handleOnSuccess,
                                                OnFailure handleOnFailure, bool isSilent) {
  return CallWithoutData(RpcId::UpdateAccountCountryCode(), UpdateAccountCountryCodeReq{std::move(countryCode)},
                         std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> AccountModule::SendAppData(AppData appData, std::function<void(AppData)> handleOnSuccess,
                                             std::function<void(AppData, std::string)> handleOnFailure, bool isSilent) {
  ThreadDispatcherService* dispatcher = GetThreadDispatcher();
  // Checked before anything is sent, as without a dispatcher no outcome could be delivered. It is
  // thrown outside the try below, so handleOnFailure doesn't hear of it.
  if (!dispatcher) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  std::optional<std::string> error;
  // Named, not a temporary inside the awaited call.
  const SendAppDataReq req{appData};
  try {
    // The reply is dropped; only whether the call throws matters. The request holds a copy of the
    // map, leaving appData intact for the callback.
    co_await SendRpc<Json>(RpcId::SendAppData(), req, isSilent);
  } catch (const backend_base::BackendException& e) {
    // A missing detail becomes empty text, and error is still set, so the failure path is taken.
    // That is why error is an optional and not a string tested for emptiness.
    error = e.Detail().value_or("");
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  // The queued lambda runs later, so it owns its callback, map and text and refers to nothing in
  // this coroutine. Just one of the two branches queues, and an empty callback is skipped when its
  // turn comes.
  if (error)
    dispatcher->Enqueue([callback = std::move(handleOnFailure), appData = std::move(appData), text = *error] {
      if (callback) callback(appData, text);
    });
  else
    dispatcher->Enqueue([callback = std::move(handleOnSuccess), appData = std::move(appData)] {
      if (callback) callback(appData);
    });
}

}  // namespace backend::account
