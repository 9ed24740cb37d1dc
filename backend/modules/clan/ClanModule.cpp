/*
 * Carries out clan operations by two routes. Procedures build a request record and hand it to
 * RpcExchange with the client, the current session and the logging options, then return its task
 * directly. Group calls are coroutines that first pass RequireClient, then await the client and,
 * where there is a result, convert its records into the clan models. The name, description,
 * avatar, language and open-flag updates all funnel into Update, while country code and minimum
 * level go through procedures.
 */
#include "backend/modules/clan/ClanModule.h"

#include <stdexcept>
#include <utility>

#include "backend/core/BackendErrors.h"
#include "backend/core/RpcExchange.h"

namespace backend::clan {
namespace {

// Shared by the procedures here, so they all report errors in the ParsedError manner; only the
// text and the silence differ.
ExchangeOptions Logged(const char* logText, bool isSilent) { return {ApiErrorVariant::ParsedError, logText, isSilent}; }

}  // namespace

// Group calls run this before touching the client, because they dereference it and GetUsersClan
// also dereferences the session. A missing client or session thus ends in std::logic_error instead
// of a null dereference.
gs::Client& ClanModule::RequireClient() const {
  if (!Client || !GetSession()) throw std::logic_error("The clan module is not initialised: it has no session");
  return *Client;
}

// The std::nullopt in the request is the language tag, which callers cannot set here. Avatar,
// name, description and country code share one type, so swapped arguments still compile: keep the
// order in step with CreateClanReq's constructor.
async::Task<void> ClanModule::CreateClan(Text avatarUrl, Text name, bool isOpen, int32_t minLevel, Text description,
                                         int32_t maxMembers, Text countryCode, bool isSilent) {
  return RpcExchange<void>(Client, GetSession(), RpcId::CreateClan(),
                           CreateClanReq(std::move(avatarUrl), std::move(name), isOpen, minLevel,
                                         std::move(description), maxMembers, std::nullopt, std::move(countryCode)),
                           Logged("Couldn't create clan {0}", isSilent));
}

async::Task<ClanData> ClanModule::GetClan(std::string id, bool isSilent) {
  return RpcExchange<ClanData>(Client, GetSession(), RpcId::GetClan(), GetClanReq{std::move(id)},
                               Logged("Couldn't get clan {0}", isSilent));
}

async::Task<ClanList> ClanModule::ListClans(Text name, std::optional<int32_t> members, std::optional<bool> isOpen,
                                            int32_t limit, Text cursor, bool isSilent) {
  // Only a present name is measured: std::nullopt passes, while "" (size 0) and "ab" (size 2) are
  // refused and "abc" goes on. The size counts bytes. This test comes first, so "ab" with a member
  // filter reports the length, not the conflict.
  if (name && name->size() < MinSearchLength)
    return async::FromError<ClanList>(BackendException::ClanSearchDidNotSatisfiedMinLength());
  // Tests whether the filters are present, not their values: a name together with isOpen = false
  // is a conflict too.
  if (name && (members || isOpen)) return async::FromError<ClanList>(BackendException::ClanSearchNameFilterConflict());
  return RpcExchange<ClanList>(Client, GetSession(), RpcId::ListClans(),
                               ListClanReq(std::move(name), members, isOpen, limit, std::move(cursor)),
                               Logged("Couldn't list clans {0}", isSilent));
}

// Six arguments fit only the overload above, so this forwards to it and does not call itself. With
// both other filters absent, the length check is the one that can still refuse the search.
async::Task<ClanList> ClanModule::ListClans(Text name, int32_t limit, Text cursor, bool isSilent) {
  return ListClans(std::move(name), std::nullopt, std::nullopt, limit, std::move(cursor), isSilent);
}

// Passing no name means neither check above can refuse this search.
async::Task<ClanList> ClanModule::ListClans(std::optional<int32_t> members, std::optional<bool> isOpen, int32_t limit,
                                            Text cursor, bool isSilent) {
  return ListClans(std::nullopt, members, isOpen, limit, std::move(cursor), isSilent);
}

async::Task<ClanList> ClanModule::RecommendClans(int32_t limit, Text cursor, bool isSilent) {
  return RpcExchange<ClanList>(Client, GetSession(), RpcId::RecommendClans(),
                               RecommendClansReq{limit, std::move(cursor)},
                               Logged("Couldn't recommend clans {0}", isSilent));
}

async::Task<void> ClanModule::JoinClan(std::string clanId, bool isSilent) {
  return RpcExchange<void>(Client, GetSession(), RpcId::JoinClan(), JoinClanReq{std::move(clanId)},
                           Logged("Couldn't join clan {0}", isSilent));
}

async::Task<void> ClanModule::AcceptClanMember(std::string clanId, std::string memberId, bool isSilent) {
  return RpcExchange<void>(Client, GetSession(), RpcId::AcceptClanMember(),
                           AcceptClanMemberReq{std::move(clanId), std::move(memberId)},
                           Logged("Couldn't accept clan member {0}", isSilent));
}

async::Task<void> ClanModule::UpdateCountryCode(std::string clanId, std::string countryCode, bool isSilent) {
  return RpcExchange<void>(Client, GetSession(), RpcId::UpdateClanCountryCode(),
                           UpdateClanCountryCodeReq{std::move(clanId), std::move(countryCode)},
                           Logged("Couldn't update clan countryCode {0}", isSilent));
}

async::Task<void> ClanModule::UpdateMinLevel(std::string clanId, int32_t minLevel, bool isSilent) {
  return RpcExchange<void>(Client, GetSession(), RpcId::UpdateClanMinLevel(),
                           UpdateClanMinLevelReq{std::move(clanId), minLevel},
                           Logged("Couldn't update clan minLevel {0}", isSilent));
}

async::Task<std::optional<ClanData>> ClanModule::GetUsersClan(std::optional<std::string> userId) {
  gs::Client& client = RequireClient();
  // One copy of the session supplies both the user id and the request, so the two cannot come from
  // different sessions.
  const gs::SessionPtr session = GetSession();
  const std::string id = userId && !userId->empty() ? *userId : session->UserId();
  // The limit of 1 means only the first entry is ever looked at; a later membership behind a join
  // request is not found.
  const gs::ApiUserGroupList groups = co_await client.ListUserGroups(session, id, std::nullopt, 1, "");
  if (groups.UserGroups.empty()) co_return std::nullopt;
  const gs::ApiUserGroup& first = groups.UserGroups.front();
  // States 0 to 2 (SuperAdmin, Admin, Member) go on to return the clan; 3 and above, unknown
  // higher values included, give none.
  if (first.State >= static_cast<int32_t>(MemberState::JoinRequest)) co_return std::nullopt;
  co_return ClanData(first.Group);
}

// Fetches a single page and does not follow the cursor; the caller passes the returned one back
// for the next page. An entry whose user cannot be converted fails the whole call, with no partial
// list.
async::Task<MemberList> ClanModule::ListMembers(std::string clanId, std::optional<int32_t> state, int32_t limit,
                                                std::string cursor) {
  gs::Client& client = RequireClient();
  const gs::ApiGroupUserList page =
      co_await client.ListGroupUsers(GetSession(), std::move(clanId), state, limit, std::move(cursor));
  MemberList list;
  // Turns the client's empty cursor into an absent one, matching the optional cursors of the
  // procedures' lists.
  if (!page.Cursor.empty()) list.Cursor = page.Cursor;
  list.Members.reserve(page.GroupUsers.size());
  for (const gs::ApiGroupUser& entry : page.GroupUsers) list.Members.emplace_back(entry);
  co_return list;
}

async::Task<void> ClanModule::LeaveClan(std::string clanId) {
  gs::Client& client = RequireClient();
  co_await client.LeaveGroup(GetSession(), std::move(clanId));
}
async::Task<void> ClanModule::RemoveClan(std::string clanId) {
  gs::Client& client = RequireClient();
  co_await client.DeleteGroup(GetSession(), std::move(clanId));
}
async::Task<void> ClanModule::PromoteMembers(std::string clanId, std::vector<std::string> userIds) {
  gs::Client& client = RequireClient();
  co_await client.PromoteGroupUsers(GetSession(), std::move(clanId), std::move(userIds));
}
async::Task<void> ClanModule::DemoteMembers(std::string clanId, std::vector<std::string> userIds) {
  gs::Client& client = RequireClient();
  co_await client.DemoteGroupUsers(GetSession(), std::move(clanId), std::move(userIds));
}
async::Task<void> ClanModule::KickMembers(std::string clanId, std::vector<std::string> userIds) {
  gs::Client& client = RequireClient();
  co_await client.KickGroupUsers(GetSession(), std::move(clanId), std::move(userIds));
}
async::Task<void> ClanModule::BanMembers(std::string clanId, std::vector<std::string> userIds) {
  gs::Client& client = RequireClient();
  co_await client.BanGroupUsers(GetSession(), std::move(clanId), std::move(userIds));
}

// Takes its arguments by value so that the coroutine owns them while it waits. The wrappers below
// are plain functions that move their arguments in and return this task, so nothing refers to
// their parameters afterwards.
async::Task<void> ClanModule::Update(std::string clanId, gs::GroupUpdate update) {
  gs::Client& client = RequireClient();
  co_await client.UpdateGroup(GetSession(), std::move(clanId), std::move(update));
}
// GroupUpdate is filled by position: name, open flag, description, avatar, language tag. The
// wrappers set their own slot plus the flag and leave the rest absent; several slots take text, so
// a misplaced value would still compile.
async::Task<void> ClanModule::UpdateName(std::string clanId, std::string name, bool isOpen) {
  return Update(std::move(clanId), {std::move(name), isOpen, std::nullopt, std::nullopt, std::nullopt});
}
async::Task<void> ClanModule::UpdateDescription(std::string clanId, std::string description, bool isOpen) {
  return Update(std::move(clanId), {std::nullopt, isOpen, std::move(description), std::nullopt, std::nullopt});
}
async::Task<void> ClanModule::UpdateAvatarUrl(std::string clanId, std::string avatarUrl, bool isOpen) {
  return Update(std::move(clanId), {std::nullopt, isOpen, std::nullopt, std::move(avatarUrl), std::nullopt});
}
async::Task<void> ClanModule::UpdateLangTag(std::string clanId, std::string langTag, bool isOpen) {
  return Update(std::move(clanId), {std::nullopt, isOpen, std::nullopt, std::nullopt, std::move(langTag)});
}
async::Task<void> ClanModule::UpdateOpenStatus(std::string clanId, bool isOpen) {
  return Update(std::move(clanId), {std::nullopt, isOpen, std::nullopt, std::nullopt, std::nullopt});
}

}  // namespace backend::clan
