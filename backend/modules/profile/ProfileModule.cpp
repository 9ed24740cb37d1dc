/*
 * Sends the user's profile changes and picture requests to the server and reports each outcome
 * through callbacks. The score, display name and avatar setters share one path: Succeeds reduces
 * the call to true or false, then SetValue or SetText queues the callback and the event on the
 * thread dispatcher. The picture calls instead hand their request, parser and callbacks to
 * CallBackDirectly. The setters need an initialised module, because their outcome travels through
 * its dispatcher.
 */
#include "backend/modules/profile/ProfileModule.h"

#include <stdexcept>
#include <utility>

#include "backend/core/BackendAnalytics.h"
#include "backend/core/ModuleEvents.h"
#include "framework/services/ThreadDispatcherService.h"

namespace backend::profile {

// Any exception from the call becomes false and the reply's content is dropped, so callers learn
// only whether it worked. The dispatcher check stands outside the try, so its exception reaches
// the awaiting caller instead of counting as a failed call, and it comes before the send, so
// nothing goes out whose outcome could not be queued.
template <JsonRecord Req>
async::Task<bool> ProfileModule::Succeeds(RpcId rpcId, Req req, bool isSilent) {
  if (!GetThreadDispatcher()) throw std::logic_error("The module is not initialised: it has no thread dispatcher");
  bool succeeded = false;
  try {
    co_await SendRpc<Json>(std::move(rpcId), req, isSilent);
    succeeded = true;
  } catch (...) {
    succeeded = false;
  }
  co_return succeeded;
}

// On success the callback and the event get the number passed in, not one read from the reply:
// SetScore(1500) reports 1500. The two events are references kept across the await and then handed
// on for queuing, so they must outlive the call; the other arguments belong to the coroutine.
template <JsonRecord Req>
async::Task<void> ProfileModule::SetValue(RpcId rpcId, Req req, int64_t value, std::function<void(int64_t)> onSuccess,
                                          Failed onFailure, Event<int64_t>& updated, Event<>& failed, bool isSilent) {
  const bool succeeded = co_await Succeeds(std::move(rpcId), std::move(req), isSilent);
  ThreadDispatcherService* dispatcher = GetThreadDispatcher();
  if (succeeded) {
    QueueCallbackAndEvent<int64_t>(dispatcher, std::move(onSuccess), updated, value);
  } else {
    QueueCallbackAndEvent<>(dispatcher, std::move(onFailure), failed);
  }
}

template <JsonRecord Req>
async::Task<void> ProfileModule::SetText(RpcId rpcId, Req req, std::string type, std::string value,
                                         std::function<void(std::string)> onSuccess, Failed onFailure,
                                         Event<std::string>& updated, Event<>& failed) {
  // Text changes are always sent silently, whereas SetValue takes isSilent from its caller.
  const bool succeeded = co_await Succeeds(std::move(rpcId), std::move(req), true);
  // One closure carries the whole outcome, so analytics, callback and event run in that order on
  // the dispatcher. The text is moved in and owned by the closure, while both events are captured
  // by reference and must still exist when it runs.
  GetThreadDispatcher()->Enqueue([analytics = GetAnalytics(), succeeded, type = std::move(type),
                                  value = std::move(value), onSuccess = std::move(onSuccess),
                                  onFailure = std::move(onFailure), &updated, &failed] {
    if (analytics) analytics->SendSocialEvent("profile", type, value, succeeded);
    if (succeeded) {
      // The callback takes its text by value, so it gets a copy and the event after it still has
      // the whole text.
      if (onSuccess) onSuccess(value);
      if (updated.HasSubscribers()) updated.Raise(value);
    } else {
      if (onFailure) onFailure();
      if (failed.HasSubscribers()) failed.Raise();
    }
  });
}

async::Task<void> ProfileModule::SetScore(int64_t score, std::function<void(int64_t)> handleOnSuccess,
                                          Failed handleOnFailure, bool isSilent) {
  return SetValue(RpcId::UpdateAccountScore(), UpdateAccountScoreReq{score}, score, std::move(handleOnSuccess),
                  std::move(handleOnFailure), OnAccountScoreUpdated, OnAccountScoreUpdateFailed, isSilent);
}

async::Task<void> ProfileModule::SetSubScore(int64_t subScore, std::function<void(int64_t)> handleOnSuccess,
                                             Failed handleOnFailure, bool isSilent) {
  return SetValue(RpcId::UpdateAccountSubScore(), UpdateAccountSubScoreReq{subScore}, subScore,
                  std::move(handleOnSuccess), std::move(handleOnFailure), OnAccountSubScoreUpdated,
                  OnAccountSubScoreUpdateFailed, isSilent);
}

async::Task<void> ProfileModule::SetDisplayName(std::string displayName,
                                                std::function<void(std::string)> handleOnSuccess,
                                                Failed handleOnFailure) {
  // Copied before displayName is moved: the order in which a call's arguments are evaluated is not
  // fixed, so building the request among them could read a name already moved away.
  UpdateDisplayNameReq req{displayName};
  return SetText(RpcId::UpdateDisplayName(), std::move(req), "change_display_name", std::move(displayName),
                 std::move(handleOnSuccess), std::move(handleOnFailure), OnAccountDisplayNameUpdated,
                 OnAccountDisplayNameUpdateFailed);
}

async::Task<void> ProfileModule::SetAvatar(std::string avatarUrl, std::function<void(std::string)> handleOnSuccess,
                                           Failed handleOnFailure) {
  UpdateAvatarUrlReq req{avatarUrl};
  return SetText(RpcId::UpdateAvatarUrl(), std::move(req), "change_avatar", std::move(avatarUrl),
                 std::move(handleOnSuccess), std::move(handleOnFailure), OnAccountAvatarUpdated,
                 OnAccountAvatarUpdateFailed);
}

async::Task<void> ProfileModule::SaveFacebookImage(std::string base64Image,
                                                   std::function<void(FacebookImage)> handleOnSuccess,
                                                   std::function<void(std::string, std::string)> handleOnFailure,
                                                   bool isSilent) {
  // The picture is held twice, in the request and in the failure callback, which hands it back to
  // the caller with the error text.
  SaveFacebookImageReq req{base64Image};
  return CallBackDirectly<FacebookImage>(
      [this, req = std::move(req), isSilent] { return SendRpc<Json>(RpcId::SaveFacebookImage(), req, isSilent); },
      FromJson<FacebookImage>, {}, std::move(handleOnSuccess),
      [callback = std::move(handleOnFailure), base64Image = std::move(base64Image)](const Failure& failure) {
        if (callback) callback(base64Image, failure.Text);
      });
}

async::Task<void> ProfileModule::FetchFacebookImage(
    std::function<void(FacebookImage)> handleOnSuccess,
    std::function<void(GetFacebookImageFailReason, std::string)> handleOnFailure, bool isSilent) {
  return CallBackDirectly<FacebookImage>(
      [this, isSilent] { return SendRpc<Json>(RpcId::GetFacebookImage(), isSilent); }, FromJson<FacebookImage>, {},
      std::move(handleOnSuccess),
      [callback = std::move(handleOnFailure)](const Failure& failure) {
        if (callback)
          callback(failure.HasCode(ErrorCodes::NotFound()) ? GetFacebookImageFailReason::NotFound
                                                           : GetFacebookImageFailReason::Unknown,
                   failure.Text);
      });
}

async::Task<void> ProfileModule::FetchFacebookImages(
    std::vector<std::string> ownerIds, std::function<void(FacebookImageMap)> handleOnSuccess,
    std::function<void(std::vector<std::string>, std::string)> handleOnFailure, bool isSilent) {
  // The ids are needed after the send as well: a failure hands back the whole list, not the single
  // owners whose pictures are missing.
  GetFacebookImagesReq req{ownerIds};
  return CallBackDirectly<FacebookImageMap>(
      [this, req = std::move(req), isSilent] { return SendRpc<Json>(RpcId::GetFacebookImages(), req, isSilent); },
      FromJson<FacebookImageMap>, {}, std::move(handleOnSuccess),
      [callback = std::move(handleOnFailure), ownerIds = std::move(ownerIds)](const Failure& failure) {
        if (callback) callback(ownerIds, failure.Text);
      });
}

}  // namespace backend::profile
