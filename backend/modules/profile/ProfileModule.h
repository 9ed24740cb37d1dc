#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/FailureReason.h"
#include "backend/modules/profile/ProfileModels.h"
#include "framework/utils/Event.h"

namespace backend::profile {

// The player's public profile: score, sub-score, display name, avatar and
// pictures. Score and name changes answer on the main thread, callback
// before event; the picture operations call back on the thread that
// completed the call and raise no event. No state besides its events.
class ProfileModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "profile";
  std::string GetModuleId() override { return ModuleId; }

  Event<int64_t> OnAccountScoreUpdated;
  Event<> OnAccountScoreUpdateFailed;
  Event<int64_t> OnAccountSubScoreUpdated;
  Event<> OnAccountSubScoreUpdateFailed;
  Event<std::string> OnAccountDisplayNameUpdated;
  Event<> OnAccountDisplayNameUpdateFailed;
  Event<std::string> OnAccountAvatarUpdated;
  Event<> OnAccountAvatarUpdateFailed;

  using Failed = std::function<void()>;

  // Both callbacks and the event get the value sent, not one read back.
  async::Task<void> SetScore(int64_t score, std::function<void(int64_t)> handleOnSuccess = {},
                             Failed handleOnFailure = {}, bool isSilent = true);
  async::Task<void> SetSubScore(int64_t subScore, std::function<void(int64_t)> handleOnSuccess = {},
                                Failed handleOnFailure = {}, bool isSilent = true);
  // The "social" event, the callback and the module's event, in one action.
  async::Task<void> SetDisplayName(std::string displayName, std::function<void(std::string)> handleOnSuccess = {},
                                   Failed handleOnFailure = {});
  async::Task<void> SetAvatar(std::string avatarUrl, std::function<void(std::string)> handleOnSuccess = {},
                              Failed handleOnFailure = {});
  // The failure gets the picture sent and the server's detail, or the
  // error's message.
  async::Task<void> SaveFacebookImage(std::string base64Image, std::function<void(FacebookImage)> handleOnSuccess = {},
                                      std::function<void(std::string, std::string)> handleOnFailure = {},
                                      bool isSilent = true);
  async::Task<void> FetchFacebookImage(
      std::function<void(FacebookImage)> handleOnSuccess = {},
      std::function<void(GetFacebookImageFailReason, std::string)> handleOnFailure = {}, bool isSilent = true);
  async::Task<void> FetchFacebookImages(std::vector<std::string> ownerIds,
                                        std::function<void(FacebookImageMap)> handleOnSuccess = {},
                                        std::function<void(std::vector<std::string>, std::string)> handleOnFailure = {},
                                        bool isSilent = true);

 private:
  // Whether the call succeeded; any failure counts.
  template <JsonRecord Req>
  async::Task<bool> Succeeds(RpcId rpcId, Req req, bool isSilent);
  template <JsonRecord Req>
  async::Task<void> SetValue(RpcId rpcId, Req req, int64_t value, std::function<void(int64_t)> onSuccess,
                             Failed onFailure, Event<int64_t>& updated, Event<>& failed, bool isSilent);
  template <JsonRecord Req>
  async::Task<void> SetText(RpcId rpcId, Req req, std::string type, std::string value,
                            std::function<void(std::string)> onSuccess, Failed onFailure, Event<std::string>& updated,
                            Event<>& failed);
};

}  // namespace backend::profile
