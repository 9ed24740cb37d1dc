#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/clan/ClanModels.h"
#include "backend/modules/clan/ClanRequests.h"

namespace backend::clan {

// The server's clan procedures and the client's group calls. Stateless:
// every task completes with its result or fails; nothing is queued. The
// procedures log their failures (a parsed server error only when not
// silent); the group calls pass theirs through unlogged.
class ClanModule : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "clan";
  // The shortest name a search takes.
  static constexpr size_t MinSearchLength = 3;
  std::string GetModuleId() override { return ModuleId; }

  async::Task<void> CreateClan(Text avatarUrl, Text name, bool isOpen, int32_t minLevel, Text description,
                               int32_t maxMembers, Text countryCode, bool isSilent = true);
  async::Task<ClanData> GetClan(std::string id, bool isSilent = true);
  // Checked before anything is sent: a name under three characters, or a
  // name with another filter, is refused.
  async::Task<ClanList> ListClans(Text name, std::optional<int32_t> members, std::optional<bool> isOpen,
                                  int32_t limit = 100, Text cursor = std::nullopt, bool isSilent = true);
  async::Task<ClanList> ListClans(Text name, int32_t limit = 100, Text cursor = std::nullopt, bool isSilent = true);
  async::Task<ClanList> ListClans(std::optional<int32_t> members, std::optional<bool> isOpen, int32_t limit = 100,
                                  Text cursor = std::nullopt, bool isSilent = true);
  async::Task<ClanList> RecommendClans(int32_t limit = 100, Text cursor = std::nullopt, bool isSilent = true);
  async::Task<void> JoinClan(std::string clanId, bool isSilent = true);
  async::Task<void> AcceptClanMember(std::string clanId, std::string memberId, bool isSilent = true);
  async::Task<void> UpdateCountryCode(std::string clanId, std::string countryCode, bool isSilent = true);
  async::Task<void> UpdateMinLevel(std::string clanId, int32_t minLevel, bool isSilent = true);

  // The user's clan (the session's user for none or ""); none while the
  // user's first entry is a join request or nothing.
  async::Task<std::optional<ClanData>> GetUsersClan(std::optional<std::string> userId = std::nullopt);
  async::Task<MemberList> ListMembers(std::string clanId, std::optional<int32_t> state = std::nullopt,
                                      int32_t limit = 100, std::string cursor = {});
  async::Task<void> LeaveClan(std::string clanId);
  async::Task<void> RemoveClan(std::string clanId);
  async::Task<void> PromoteMembers(std::string clanId, std::vector<std::string> userIds);
  async::Task<void> DemoteMembers(std::string clanId, std::vector<std::string> userIds);
  async::Task<void> KickMembers(std::string clanId, std::vector<std::string> userIds);
  async::Task<void> BanMembers(std::string clanId, std::vector<std::string> userIds);
  // A group update always carries the open flag: pass the clan's current one
  // to keep it.
  async::Task<void> UpdateName(std::string clanId, std::string name, bool isOpen);
  async::Task<void> UpdateDescription(std::string clanId, std::string description, bool isOpen);
  async::Task<void> UpdateAvatarUrl(std::string clanId, std::string avatarUrl, bool isOpen);
  async::Task<void> UpdateLangTag(std::string clanId, std::string langTag, bool isOpen);
  async::Task<void> UpdateOpenStatus(std::string clanId, bool isOpen);

 private:
  gs::Client& RequireClient() const;
  async::Task<void> Update(std::string clanId, gs::GroupUpdate update);
};

}  // namespace backend::clan
