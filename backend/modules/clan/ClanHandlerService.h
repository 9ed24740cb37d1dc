#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "backend/modules/clan/ClanModule.h"
#include "framework/services/AbstractService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Event.h"

namespace backend::clan {

enum class ClanCreateFailReason : int32_t { Unknown = 0, NameAlreadyExists = 1 };
enum class ClanJoinFailReason : int32_t { Unknown = 0, AlreadyHasClan = 1 };
enum class ClanUpdateFailReason : int32_t { Unknown = 0, NameAlreadyExists = 1 };

// The player's clan for the rest of the game: a cache of the clan, its
// members and the player's own entry, and one operation per clan action
// whose outcome is an event on the main thread (at the dispatcher's next
// update). Operations never fail their task. The cache is under one lock;
// overlapping operations still leave the last writer's values.
class ClanHandlerServiceInterface : public AbstractService {
 public:
  ClanHandlerServiceInterface(ClanModule* clanModule, ThreadDispatcherService* threadDispatcher);

  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  virtual async::Task<void> RefreshClan(bool infoOnly);
  virtual async::Task<void> GetClan(std::string clanId, bool isSilent);

  async::Task<void> CreateClan(std::string avatarUrl, std::string name, bool isOpen, int32_t minLevel,
                               std::string description, int32_t maxMembers, std::string countryCode);
  async::Task<void> JoinClan(std::string clanId);
  async::Task<void> LeaveClan();
  async::Task<void> RemoveClan();
  async::Task<void> AcceptClanMember(std::string memberId);
  async::Task<void> KickClanMember(std::string memberId);
  async::Task<void> PromoteClanMember(std::string memberId);
  async::Task<void> DemoteClanMember(std::string memberId);
  async::Task<void> GetRecommendedClans();
  async::Task<void> SearchClans(std::string name);
  async::Task<void> ListClanMembers(std::string clanId, std::optional<std::string> myId);
  async::Task<void> ChangeName(std::string name);
  async::Task<void> ChangeDescription(std::string description);
  async::Task<void> ChangeAvatar(std::string avatarUrl);
  async::Task<void> ChangeMinimumLevel(int32_t minLevel);
  async::Task<void> ChangeCountryCode(std::string countryCode);
  async::Task<void> ChangeClanType(bool isOpen);

  std::optional<ClanData> GetUsersClan() const;
  std::optional<MemberList> GetClanMembers() const;
  bool HasClan(const std::string& userId) const;
  bool HasClanApplication() const;
  bool HasSpecificClanApplication(const std::string& clanId) const;
  bool IsMyClan(const std::optional<std::string>& id) const;
  bool IsSuperAdmin() const;
  bool IsAdmin() const;
  MemberState GetMemberState() const;
  bool IsInMyClan(const std::string& userId) const;
  std::optional<Member> GetMemberInfo(const std::string& userId) const;

  Event<> OnClanCreate;
  Event<> OnClanJoin;
  Event<> OnClanLeave;
  Event<> OnClanRemove;
  Event<> OnClanMemberKick;
  Event<> OnClanMemberAccept;
  Event<std::optional<ClanData>, bool> OnClanUpdated;
  Event<ClanList> OnClanListRetrieved;
  Event<std::string, MemberList> OnClanMembersUpdated;
  Event<std::string, std::string> OnClanMemberPromote;
  Event<std::string, std::string> OnClanMemberDemote;
  Event<ClanData> OnClanRetrieved;
  Event<std::string> OnClanNameChanged;
  Event<std::string> OnClanDescriptionChanged;
  Event<std::string> OnClanAvatarChanged;
  Event<int32_t> OnClanMinLevelChanged;
  Event<std::string> OnClanCountryCodeChanged;
  Event<bool> OnClanTypeChanged;
  Event<> OnClanGetFailed;
  Event<ClanCreateFailReason, std::string> OnClanCreateFailed;
  Event<ClanJoinFailReason, std::string> OnClanJoinFailed;
  Event<> OnClanLeaveFailed;
  Event<> OnClanRemoveFailed;
  Event<> OnClanMemberKickFailed;
  Event<> OnClanMemberAcceptFailed;
  Event<std::string, std::string> OnClanMemberPromoteFailed;
  Event<std::string, std::string> OnClanMemberDemoteFailed;
  Event<std::string> OnClanRetrieveFailed;
  Event<ClanUpdateFailReason, std::string> OnClanNameChangeFailed;
  Event<> OnClanDescriptionChangeFailed;
  Event<> OnClanAvatarChangeFailed;
  Event<> OnClanMinLevelChangeFailed;
  Event<> OnClanCountryCodeChangeFailed;
  Event<> OnClanTypeChangeFailed;

 private:
  // Raised on the main thread; whether anyone listens is asked then.
  template <class... Args>
  void Queue(const Event<Args...>& event, Args... args) {
    ThreadDispatcher->Enqueue([&event, args...] {
      if (event.HasSubscribers()) event.Raise(args...);
    });
  }
  // The promote and demote events take the cached id as it is when they run.
  void QueueWithCachedId(const Event<std::string, std::string>& event, std::string memberId);
  // The module call's failure, or none; a missing clan id fails without a call.
  static async::Task<std::exception_ptr> Attempt(std::function<async::Task<void>()> call);
  async::Task<void> Plain(std::function<async::Task<void>(const std::string&)> call, std::function<void()> onSuccess,
                          const Event<>& failed, const char* line);
  std::optional<std::string> CachedId() const;
  bool CachedOpen() const;

  ClanModule* Module;
  ThreadDispatcherService* ThreadDispatcher;
  mutable std::mutex cacheMutex;
  std::optional<ClanData> CachedClan;
  std::optional<MemberList> ClanMembers;
  std::optional<Member> Me;
  bool IsMember = false;
};

}  // namespace backend::clan
