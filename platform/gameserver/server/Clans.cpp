/*
 * Serves clans through two front doors: group endpoints under /v1 paths and named procedures in
 * the server's RPC table. Both read and write the ClanStore reached through the call, so a clan
 * made by a procedure shows up in the endpoints as a group. Membership is one number per user and
 * group, where a lower number is a higher rank, and the permission checks compare these numbers.
 * The endpoints refuse by throwing GroupRefusal, which their shared wrapper turns into a status
 * and text, while the procedures throw RpcRefusal with a code. New members pass through one helper
 * that also clears their pending requests, after the caller has checked that they have no clan
 * yet.
 */
#include "platform/gameserver/server/Clans.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/Secrets.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace clan_rpcs {
namespace {

using Json = nlohmann::json;
namespace st = group_state;

// The text limits count bytes, because they are compared with std::string::size(). A name in a
// script that takes three bytes a letter in UTF-8 fits 21 letters.
constexpr size_t kMaxName = 64;
constexpr size_t kMaxText = 1024;
// Upper bound both for the size a creator may ask for and for the member filter of the clan list.
constexpr int32_t kMaxMembers = 500;

// A group endpoint's refusal: the status and the plain message.
struct GroupRefusal {
  int status;
  std::string message;
};

// A user without a row has no state and is no admin; requests (3) and bans (100) fail the
// comparison as well.
bool IsAdmin(std::optional<int32_t> state) { return state && (*state == st::kSuperAdmin || *state == st::kAdmin); }

// An absent or null field gives nullopt, while an empty text is a value of its own. The update
// endpoint relies on the difference: nullopt keeps the old description, "" clears it.
std::optional<std::string> OptionalText(const Json& body, const char* field, size_t maxLength) {
  const auto found = body.find(field);
  if (found == body.end() || found->is_null()) return std::nullopt;
  if (!found->is_string() || found->get_ref<const std::string&>().size() > maxLength)
    throw GroupRefusal{
        400, std::string("\"") + field + "\" is not a text of at most " + std::to_string(maxLength) + " characters"};
  return found->get<std::string>();
}

// Meant for ids: absent, null and empty are all refused with 400, and so is a text over 128 bytes.
std::string Required(const Json& body, const char* field) {
  std::optional<std::string> text = OptionalText(body, field, 128);
  if (!text || text->empty()) throw GroupRefusal{400, std::string("a \"") + field + "\" is needed"};
  return *text;
}

// Absent or null means 100. The range is checked on the JSON number before the conversion to int,
// so 5000000000 is refused rather than cut to 32 bits; 5.0 is refused too, being a float.
int Limit(const Json& body) {
  const auto limit = body.find("limit");
  if (limit == body.end() || limit->is_null()) return 100;
  if (!limit->is_number_integer() || *limit < 1 || *limit > 100) throw GroupRefusal{400, "a limit is 1 to 100"};
  return limit->get<int>();
}

// No filter gives nullopt. The range ends at the join request, so a client cannot ask for bans
// (100).
std::optional<int32_t> StateFilter(const Json& body) {
  const auto state = body.find("state");
  if (state == body.end() || state->is_null()) return std::nullopt;
  if (!state->is_number_integer() || *state < 0 || *state > st::kJoinRequest)
    throw GroupRefusal{400, "a state is 0 to 3"};
  return state->get<int32_t>();
}

// A cursor is the position of the page's last entry; nothing else passes.
int64_t ReadCursor(const Json& body) {
  const auto cursor = body.find("cursor");
  if (cursor == body.end() || cursor->is_null()) return 0;
  // A cursor sent as a number becomes "?", which fails the digit check below and gets the same
  // refusal as a malformed text.
  const std::string text = cursor->is_string() ? cursor->get<std::string>() : std::string("?");
  if (text.empty()) return 0;
  // Eighteen digits stay below the int64 maximum, which has nineteen, so stoll cannot overflow.
  // With digits alone allowed, a minus sign is refused as well.
  if (text.size() > 18 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    throw GroupRefusal{400, "not a cursor"};
  return std::stoll(text);
}

// The metadata goes out as a JSON text for the group endpoints and as an object for the clan
// procedures: {"min_level":5} is a quoted string in the first and a nested object in the second.
// The member count is asked from the store for each group built.
Json GroupJson(ClanStore& clans, const GroupRow& g, bool metadataAsText) {
  // Parsing with exceptions off yields a discarded value on bad text. That is not an object, so
  // the next line replaces it with an empty one and the listing goes on.
  Json metadata = Json::parse(g.metadata, nullptr, false);
  if (!metadata.is_object()) metadata = Json::object();
  return Json{{"id", g.id},
              {"creator_id", g.creatorId},
              {"name", g.name},
              {"description", g.description},
              {"avatar_url", g.avatarUrl},
              {"lang_tag", g.langTag},
              {"metadata", metadataAsText ? Json(metadata.dump()) : metadata},
              {"open", g.open},
              {"edge_count", clans.CountMembers(g.id)},
              {"max_count", g.maxCount},
              {"create_time", IsoUtc(g.createTime)},
              {"update_time", IsoUtc(g.updateTime)}};
}

// A user id without an account still gives an entry, holding just the id, so a membership row is
// not lost from the listing. A profile without a display name shows the username.
Json UserJson(Store& store, const std::string& id) {
  const std::optional<UserRow> user = store.FindUser(id);
  if (!user) return Json{{"id", id}};
  const ProfileRow profile = store.AccountData().FindProfile(id);
  Json metadata = Json::parse(profile.metadata, nullptr, false);
  if (!metadata.is_object()) metadata = Json::object();
  return Json{{"id", user->id},
              {"username", user->username},
              {"display_name", profile.displayName.value_or(user->username)},
              {"metadata", metadata.dump()},
              {"online", false},
              {"create_time", IsoUtc(user->created)},
              {"update_time", IsoUtc(user->created)}};
}

// The lookup for the group endpoints. Its GroupRefusal is caught by Endpoint, so the procedures
// use Clan instead, which throws their own kind of refusal.
GroupRow ExistingGroup(ClanStore& clans, const std::string& id) {
  std::optional<GroupRow> group = clans.FindGroup(id);
  if (!group) throw GroupRefusal{404, "no such group"};
  return *group;
}

// The one clan a user is in (states 0 to 2), if any.
std::optional<std::string> ClanOf(ClanStore& clans, const std::string& userId) {
  // A join request (3) lies above kMember and is passed over: waiting for a clan does not count as
  // being in one.
  for (const GroupUserRow& row : clans.ListGroupsOf(userId, std::nullopt, 0, 100))
    if (row.state <= st::kMember) return row.groupId;
  return std::nullopt;
}

// A user in a clan has no join requests elsewhere.
void BecomeMember(ClanStore& clans, const std::string& groupId, const std::string& userId) {
  // Written before the requests are listed, so a request to this same group has already become a
  // membership and the filter passes over it. The loop then drops requests to other groups. The
  // caller must have checked with ClanOf that the user is free; nothing here does.
  clans.SetState(groupId, userId, st::kMember);
  for (const GroupUserRow& row : clans.ListGroupsOf(userId, st::kJoinRequest, 0, 100))
    clans.RemoveUser(row.groupId, userId);
}

// Wraps an endpoint's action with the parsing of the body and the answer to refusals. A call
// without a payload counts as an empty object, so a missing field is reported by the action
// itself. Exceptions other than GroupRefusal pass on to whoever runs the handler.
RpcHandler Endpoint(std::function<Json(const RpcCall&, const Json&)> act) {
  return [act](const RpcCall& call) -> RpcReply {
    try {
      // Malformed JSON does not throw here; it gives a discarded value, which the object check
      // turns into a 400.
      const Json body = call.payload ? Json::parse(*call.payload, nullptr, false) : Json::object();
      if (!body.is_object()) throw GroupRefusal{400, "the body is not a JSON object"};
      return {200, act(call, body).dump()};
    } catch (const GroupRefusal& refusal) {
      return {refusal.status, refusal.message};
    }
  };
}

// Admins act on others' places; a plain admin never on a super admin's nor
// to make one.
void ChangeUsers(const RpcCall& call, const Json& body, const char* action) {
  ClanStore& clans = call.store.Clans();
  const std::string groupId = Required(body, "group_id");
  ExistingGroup(clans, groupId);
  // The caller's state is read once, before the loop, and serves for the whole list of users.
  const std::optional<int32_t> caller = clans.FindState(groupId, call.userId);
  if (!IsAdmin(caller)) throw GroupRefusal{403, "only the group's admins may do this"};
  const auto ids = body.find("user_ids");
  if (ids == body.end() || !ids->is_array() || ids->empty() || ids->size() > 100)
    throw GroupRefusal{400, "\"user_ids\" lists 1 to 100 users"};
  const std::string what = action;
  for (const Json& entry : *ids) {
    if (!entry.is_string()) throw GroupRefusal{400, "a user id is a text"};
    const std::string userId = entry.get<std::string>();
    const std::optional<int32_t> state = clans.FindState(groupId, userId);
    // Someone without a place, or already banned, is skipped without an error by promote, demote
    // and kick, so a kick does not lift a ban. A ban does write a row here, which lets admins ban
    // a user before they ever join.
    if (!state || *state == st::kBanned) {
      if (what == "ban") clans.SetState(groupId, userId, st::kBanned);
      continue;
    }
    // Stands before the actions, so it covers promote, demote, kick and ban alike.
    if (*state == st::kSuperAdmin && *caller != st::kSuperAdmin)
      throw GroupRefusal{403, "only a super admin may change a super admin"};
    if (what == "promote") {
      // One step up is one less: a request 3 becomes 2, a member 2 becomes 1, an admin 1 becomes
      // 0. A super admin stays at 0 through the max.
      const int32_t next = std::max(*state - 1, 0);
      if (next == st::kSuperAdmin && *caller != st::kSuperAdmin)
        throw GroupRefusal{403, "only a super admin may make a super admin"};
      // Reaching 2 by promotion means the user was at 3, so this step accepts a join request. It
      // therefore needs the check for another clan and the clearing of other requests, which a
      // change of rank inside the clan does not.
      if (next == st::kMember) {
        if (ClanOf(clans, userId)) throw GroupRefusal{409, "the user is in another clan"};
        BecomeMember(clans, groupId, userId);
      } else {
        clans.SetState(groupId, userId, next);
      }
    } else if (what == "demote") {
      // Goes from 0 to 1 or from 1 to 2. Without the bound a plain member would move to 3 and turn
      // into a join request.
      if (*state < st::kMember) clans.SetState(groupId, userId, *state + 1);
    } else if (what == "kick") {
      // Removing the row leaves no trace, so the user may join or ask again. On a pending request
      // this is the way to turn it down.
      clans.RemoveUser(groupId, userId);
    } else {
      // Reached for "ban", the one action left of the four registered. The row stays with state
      // 100, and JoinClan refuses on it.
      clans.SetState(groupId, userId, st::kBanned);
    }
  }
}

void AddGroupEndpoints(GameServer& server) {
  server.AddEndpoint(
      "/v1/user/groups", Endpoint([](const RpcCall& call, const Json& body) {
        ClanStore& clans = call.store.Clans();
        const std::string userId = Required(body, "user_id");
        const int limit = Limit(body);
        const std::vector<GroupUserRow> rows = clans.ListGroupsOf(userId, StateFilter(body), ReadCursor(body), limit);
        Json entries = Json::array();
        // A row whose group is not found is left out, but the cursor below is taken from the rows
        // and not from the entries. A page may thus hold fewer entries than the limit and still
        // have a successor.
        for (const GroupUserRow& row : rows)
          if (const auto group = clans.FindGroup(row.groupId))
            entries.push_back(Json{{"group", GroupJson(clans, *group, true)}, {"state", row.state}});
        // A full page carries the position of its last row as cursor, a shorter one null. With 200
        // rows and a limit of 100, the second page is full too, and a third, empty one ends the
        // list. Since the limit is at least 1, back() is not reached on an empty list.
        return Json{
            {"user_groups", entries},
            {"cursor", static_cast<int>(rows.size()) == limit ? Json(std::to_string(rows.back().seq)) : Json()}};
      }));
  server.AddEndpoint(
      "/v1/group/users", Endpoint([](const RpcCall& call, const Json& body) {
        ClanStore& clans = call.store.Clans();
        const std::string groupId = Required(body, "group_id");
        ExistingGroup(clans, groupId);
        const int limit = Limit(body);
        const std::vector<GroupUserRow> rows = clans.ListUsers(groupId, StateFilter(body), ReadCursor(body), limit);
        Json entries = Json::array();
        for (const GroupUserRow& row : rows)
          entries.push_back(Json{{"user", UserJson(call.store, row.userId)}, {"state", row.state}});
        // The cursor follows the same rule as in the listing of a user's groups: full page, last
        // position; shorter page, null.
        return Json{
            {"group_users", entries},
            {"cursor", static_cast<int>(rows.size()) == limit ? Json(std::to_string(rows.back().seq)) : Json()}};
      }));
  // Changes the fields that were sent and keeps the others, except that "open" must always be
  // present. All checks come before PutGroup, so a refused update writes nothing.
  server.AddEndpoint("/v1/group/update", Endpoint([](const RpcCall& call, const Json& body) {
                       ClanStore& clans = call.store.Clans();
                       GroupRow group = ExistingGroup(clans, Required(body, "group_id"));
                       if (!IsAdmin(clans.FindState(group.id, call.userId)))
                         throw GroupRefusal{403, "only the group's admins may do this"};
                       const auto open = body.find("open");
                       if (open == body.end() || !open->is_boolean()) throw GroupRefusal{400, "\"open\" is needed"};
                       if (const auto name = OptionalText(body, "name", kMaxName)) {
                         if (name->empty()) throw GroupRefusal{400, "a name is needed"};
                         // The group's own id is passed as the exception, so sending the unchanged
                         // name, or the same name in other case, does not collide with itself.
                         if (clans.GroupNameTaken(*name, group.id)) throw GroupRefusal{409, "Group name is in use."};
                         group.name = *name;
                       }
                       if (const auto text = OptionalText(body, "description", kMaxText)) group.description = *text;
                       if (const auto text = OptionalText(body, "avatar_url", kMaxText)) group.avatarUrl = *text;
                       if (const auto text = OptionalText(body, "lang_tag", 32)) group.langTag = *text;
                       group.open = open->get<bool>();
                       clans.PutGroup(group);
                       return Json::object();
                     }));
  // The handlers capture the pointer itself. That holds after the loop because it points to string
  // literals, which live as long as the program; a pointer into a temporary string would dangle.
  for (const char* action : {"promote", "demote", "kick", "ban"}) {
    server.AddEndpoint(std::string("/v1/group/") + action, Endpoint([action](const RpcCall& call, const Json& body) {
                         ChangeUsers(call, body, action);
                         return Json::object();
                       }));
  }
  server.AddEndpoint("/v1/group/leave", Endpoint([](const RpcCall& call, const Json& body) {
                       ClanStore& clans = call.store.Clans();
                       const GroupRow group = ExistingGroup(clans, Required(body, "group_id"));
                       const std::optional<int32_t> state = clans.FindState(group.id, call.userId);
                       // A pending request passes this check, so leaving also withdraws it. A
                       // banned user gets the same answer as a stranger, and the ban row stays.
                       if (!state || *state == st::kBanned) throw GroupRefusal{404, "not in this group"};
                       clans.RemoveUser(group.id, call.userId);
                       // The state was read before the removal, while the list and the count
                       // describe who remains. If the last super admin leaves three members
                       // behind, the call is refused; if nobody is left, the group is deleted.
                       // Pending requests are not in the count and do not keep a group alive.
                       if (*state == st::kSuperAdmin && clans.ListUsers(group.id, st::kSuperAdmin, 0, 1).empty()) {
                         if (clans.CountMembers(group.id) > 0)
                           throw GroupRefusal{400, "the last super admin hands the group over or deletes it"};
                         clans.DeleteGroup(group.id);
                       }
                       return Json::object();
                     }));
  server.AddEndpoint("/v1/group/delete", Endpoint([](const RpcCall& call, const Json& body) {
                       ClanStore& clans = call.store.Clans();
                       const GroupRow group = ExistingGroup(clans, Required(body, "group_id"));
                       // Comparing the optional directly also covers a caller without a row, since
                       // an empty optional is unequal to any state.
                       if (clans.FindState(group.id, call.userId) != st::kSuperAdmin)
                         throw GroupRefusal{403, "only the group's super admin may delete it"};
                       clans.DeleteGroup(group.id);
                       return Json::object();
                     }));
}

// --- the clan procedures ----------------------------------------------------

std::string RpcText(const Json& payload, const char* field, size_t maxLength, bool required) {
  // The procedures' counterpart of OptionalText. An optional field that is absent or null comes
  // back as "", so callers cannot tell it from an empty text; a required one must be present and
  // not empty.
  const auto found = payload.find(field);
  if (found == payload.end() || found->is_null()) {
    if (required) throw RpcRefusal("12000", std::string("a \"") + field + "\" is needed");
    return {};
  }
  if (!found->is_string() || found->get_ref<const std::string&>().size() > maxLength ||
      (required && found->get_ref<const std::string&>().empty()))
    throw RpcRefusal("12000", std::string("\"") + field + "\" is not a fitting text");
  return found->get<std::string>();
}

// The fallback is returned for an absent or null field without a range check. A given number is
// compared while still a JSON value, so one too large for 32 bits is refused before the
// conversion.
int32_t RpcInt(const Json& payload, const char* field, int32_t low, int32_t high, int32_t fallback) {
  const auto found = payload.find(field);
  if (found == payload.end() || found->is_null()) return fallback;
  if (!found->is_number_integer() || *found < low || *found > high)
    throw RpcRefusal("12000", std::string("\"") + field + "\" is out of range");
  return found->get<int32_t>();
}

GroupRow Clan(ClanStore& clans, const std::string& id) {
  std::optional<GroupRow> group = clans.FindGroup(id);
  if (!group) throw RpcRefusal("14001", "no such clan", id);
  return *group;
}

void RequireClanAdmin(const RpcCall& call, const std::string& clanId) {
  if (!IsAdmin(call.store.Clans().FindState(clanId, call.userId)))
    throw RpcRefusal("13500", "only the clan's admins may do this", clanId);
}

// Shared by the list and recommend procedures, which differ in the search they fill in. The page
// limit and the cursor come from the caller's payload.
Json ClanPage(ClanStore& clans, const ClanStore::Search& search, const Json& payload) {
  const int limit = rpc_rules::PageLimit(payload, 100);
  int64_t after = 0;
  try {
    // ReadCursor throws the endpoints' refusal, and no Endpoint wrapper surrounds a procedure, so
    // it is translated here into a code of the procedures.
    after = ReadCursor(payload);
  } catch (const GroupRefusal&) {
    throw RpcRefusal("12001", "not a cursor of this list");
  }
  const auto rows = clans.SearchGroups(search, after, limit);
  Json list = Json::array();
  for (const auto& [seq, group] : rows) {
    Json clan = GroupJson(clans, group, false);
    clan["disable_time"] = nullptr;
    list.push_back(std::move(clan));
  }
  return Json{{"cursor", static_cast<int>(rows.size()) == limit ? Json(std::to_string(rows.back().first)) : Json()},
              {"clans", list}};
}

// Sets one key of the metadata and keeps the rest: setting "min_level" to 5 leaves "country_code"
// and "stats" as they were. This is a read, change and write of the whole group row. Existence is
// checked before rights, so an unknown clan answers 14001 and not 13500.
void SetMetadata(const RpcCall& call, const std::string& clanId, const char* field, const Json& value, int64_t now) {
  ClanStore& clans = call.store.Clans();
  GroupRow group = Clan(clans, clanId);
  RequireClanAdmin(call, clanId);
  Json metadata = Json::parse(group.metadata, nullptr, false);
  if (!metadata.is_object()) metadata = Json::object();
  metadata[field] = value;
  group.metadata = metadata.dump();
  group.updateTime = now;
  clans.PutGroup(group);
}

void AddClanProcedures(GameServer& server) {
  // Whole seconds, rounded down: 1700000000999999999 nanoseconds give 1700000000. The lambda holds
  // the server by reference and is copied into handlers, so the server must outlive them.
  auto now = [&server] { return server.NowNanos() / 1000000000; };
  RpcTable& rpcs = server.rpcs();
  rpcs.Add("CreateClan", [now](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    ClanStore& clans = call.store.Clans();
    GroupRow g;
    g.name = RpcText(p, "name", kMaxName, true);
    if (clans.GroupNameTaken(g.name, "")) throw RpcRefusal("13000", "the clan name is taken", g.name);
    // Having a join request elsewhere does not stop a creator; BecomeMember clears it below.
    if (ClanOf(clans, call.userId)) throw RpcRefusal("13000", "the creator is in a clan already");
    g.id = NewToken().substr(0, 32);
    g.creatorId = call.userId;
    g.description = RpcText(p, "description", kMaxText, false);
    g.avatarUrl = RpcText(p, "avatar_url", kMaxText, false);
    g.langTag = RpcText(p, "lang_tag", 32, false);
    g.open = p.value("is_open", true);
    g.maxCount = RpcInt(p, "max_count", 1, kMaxMembers, 50);
    // Starting metadata, with the counters at zero. The two update procedures later replace
    // "min_level" and "country_code" under these same keys.
    const Json metadata{{"min_level", RpcInt(p, "min_level", 0, 1000000, 0)},
                        {"country_code", RpcText(p, "country_code", 8, false)},
                        {"stats", {{"score", 0}, {"sub_score", 0}, {"completed_order_count", 0}}}};
    g.metadata = metadata.dump();
    g.createTime = g.updateTime = now();
    clans.PutGroup(g);
    // BecomeMember writes state 2 and drops the creator's open requests; the next line raises the
    // creator to super admin. In the other order the creator would end as a plain member and the
    // clan would have no admin.
    BecomeMember(clans, g.id, call.userId);
    clans.SetState(g.id, call.userId, st::kSuperAdmin);
    return DataSuccess(nullptr);
  });
  rpcs.Add("GetClan", [](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    ClanStore& clans = call.store.Clans();
    Json clan = GroupJson(clans, Clan(clans, RpcText(p, "id", 128, true)), false);
    clan["disable_time"] = nullptr;
    return DataSuccess(clan);
  });
  rpcs.Add("ListClans", [](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    ClanStore::Search search;
    // An empty name sets no filter, the same as leaving it out.
    if (const std::string name = RpcText(p, "name", kMaxName, false); !name.empty()) search.nameContains = name;
    // Presence is tested first because RpcInt's fallback of 0 would otherwise become a real
    // filter.
    if (p.contains("members") && !p["members"].is_null()) search.maxMembers = RpcInt(p, "members", 0, kMaxMembers, 0);
    if (p.contains("is_open") && !p["is_open"].is_null()) {
      if (!p["is_open"].is_boolean()) throw RpcRefusal("12000", "\"is_open\" is a truth value");
      search.open = p["is_open"].get<bool>();
    }
    return DataSuccess(ClanPage(call.store.Clans(), search, p));
  });
  rpcs.Add("RecommendClans", [](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    ClanStore::Search search;
    // Limits the search to clans that can be joined at once: open ones with a free place. The
    // payload can choose the page but not change these filters.
    search.open = true;
    search.withRoom = true;
    return DataSuccess(ClanPage(call.store.Clans(), search, p));
  });
  rpcs.Add("JoinClan", [](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    ClanStore& clans = call.store.Clans();
    const GroupRow group = Clan(clans, RpcText(p, "clan_id", 128, true));
    // Also catches a member of this very clan, which leaves three cases below: no row, a pending
    // request or a ban.
    if (ClanOf(clans, call.userId)) throw RpcRefusal("13000", "the user is in a clan already");
    const std::optional<int32_t> state = clans.FindState(group.id, call.userId);
    if (state == st::kBanned) throw RpcRefusal("13500", "the user is banned from this clan", group.id);
    // Asking again succeeds without a change, so a client may repeat the call.
    if (state == st::kJoinRequest) return DataSuccess(nullptr);
    // A request to a closed clan takes no place, so it is stored even when the clan is full. The
    // count is checked when an admin accepts it.
    if (!group.open) {
      clans.SetState(group.id, call.userId, st::kJoinRequest);
      return DataSuccess(nullptr);
    }
    // With a maximum of 50, a count of 49 lets the user in as the fiftieth and a count of 50
    // refuses.
    if (clans.CountMembers(group.id) >= group.maxCount) throw RpcRefusal("13501", "the clan is full", group.id);
    BecomeMember(clans, group.id, call.userId);
    return DataSuccess(nullptr);
  });
  rpcs.Add("AcceptClanMember", [](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    ClanStore& clans = call.store.Clans();
    const GroupRow group = Clan(clans, RpcText(p, "clan_id", 128, true));
    RequireClanAdmin(call, group.id);
    const std::string memberId = RpcText(p, "member_id", 128, true);
    // Admits users who asked and nobody else: a missing row, a current member and a ban all differ
    // from the request state and are refused.
    if (clans.FindState(group.id, memberId) != st::kJoinRequest)
      throw RpcRefusal("14000", "no join request of this user", memberId);
    // The one-clan rule and the free place are checked at this moment, since both may have changed
    // after the request was made.
    if (ClanOf(clans, memberId)) throw RpcRefusal("13000", "the user is in a clan already", memberId);
    if (clans.CountMembers(group.id) >= group.maxCount) throw RpcRefusal("13501", "the clan is full", group.id);
    BecomeMember(clans, group.id, memberId);
    return DataSuccess(nullptr);
  });
  rpcs.Add("UpdateClanCountryCode", [now](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    // Leaving out the country code stores an empty one, which clears the old value.
    SetMetadata(call, RpcText(p, "clan_id", 128, true), "country_code", RpcText(p, "country_code", 8, false), now());
    return DataSuccess(nullptr);
  });
  rpcs.Add("UpdateClanMinLevel", [now](const RpcCall& call) {
    const Json p = rpc_rules::ParsePayload(call);
    // Leaving out the level stores the fallback 0 and so resets the minimum.
    SetMetadata(call, RpcText(p, "clan_id", 128, true), "min_level", RpcInt(p, "min_level", 0, 1000000, 0), now());
    return DataSuccess(nullptr);
  });
}

}  // namespace
}  // namespace clan_rpcs

void AddClanRpcs(GameServer& server) {
  clan_rpcs::AddGroupEndpoints(server);
  clan_rpcs::AddClanProcedures(server);
}

}  // namespace gameserver
