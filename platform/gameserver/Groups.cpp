/*
 * Builds the JSON bodies of the group calls, sends them through SendAs and turns listing replies
 * into records. A listing goes from GroupPage to SendAs, then through ParseGroupReply and
 * ReadGroupItems, which runs a reader on each entry. Text and integer fields that are missing or
 * mistyped fall back to empty or 0, while a wrong overall shape throws TransportError. The calls
 * that change a group ignore the reply text.
 */
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/gameserver/Client.h"

// The group calls of the client; PROTOCOL.md has their shapes.
namespace gs {
namespace {

using Json = nlohmann::json;

// A missing, null or non-string field gives an empty string, so callers can't tell it from one
// that was sent empty.
std::string GroupText(const Json& j, const char* name) {
  const auto found = j.find(name);
  return found != j.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON integer counts: 5 reads as 5, while 5.0 and "5" read as 0.
int32_t GroupInt(const Json& j, const char* name) {
  const auto found = j.find(name);
  return found != j.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
}

// Metadata travels as an object; the records hold its text.
std::string MetadataText(const Json& j) {
  // An object is dumped back to text, so {"a":1} is stored as those characters. A string is taken
  // as it is, since dumping it would add quotes and escapes.
  const auto found = j.find("metadata");
  if (found == j.end() || found->is_null()) return {};
  return found->is_string() ? found->get<std::string>() : found->dump();
}

// Throws for anything but an object, so a listing entry without its group fails instead of giving
// a blank record.
ApiGroup ReadApiGroup(const Json& j) {
  if (!j.is_object()) throw TransportError("a malformed group");
  ApiGroup g;
  g.Id = GroupText(j, "id");
  g.CreatorId = GroupText(j, "creator_id");
  g.Name = GroupText(j, "name");
  g.Description = GroupText(j, "description");
  g.LangTag = GroupText(j, "lang_tag");
  g.Metadata = MetadataText(j);
  g.AvatarUrl = GroupText(j, "avatar_url");
  g.Open = j.value("open", false);
  g.EdgeCount = GroupInt(j, "edge_count");
  g.MaxCount = GroupInt(j, "max_count");
  g.CreateTime = GroupText(j, "create_time");
  g.UpdateTime = GroupText(j, "update_time");
  return g;
}

// Follows the rules of ReadApiGroup: a non-object throws, while absent ids, names and times stay
// empty.
ApiUser ReadApiUser(const Json& j) {
  if (!j.is_object()) throw TransportError("a malformed user");
  ApiUser u;
  u.AppleId = GroupText(j, "apple_id");
  u.AvatarUrl = GroupText(j, "avatar_url");
  u.CreateTime = GroupText(j, "create_time");
  u.DisplayName = GroupText(j, "display_name");
  u.EdgeCount = GroupInt(j, "edge_count");
  u.FacebookId = GroupText(j, "facebook_id");
  u.FacebookInstantGameId = GroupText(j, "facebook_instant_game_id");
  u.GamecenterId = GroupText(j, "gamecenter_id");
  u.GoogleId = GroupText(j, "google_id");
  u.Id = GroupText(j, "id");
  u.LangTag = GroupText(j, "lang_tag");
  u.Location = GroupText(j, "location");
  u.Metadata = MetadataText(j);
  u.Online = j.value("online", false);
  u.SteamId = GroupText(j, "steam_id");
  u.Timezone = GroupText(j, "timezone");
  u.UpdateTime = GroupText(j, "update_time");
  u.Username = GroupText(j, "username");
  return u;
}

// An unset state is sent as null, which keeps it apart from state 0. The caller adds its own id to
// this object before dumping it.
Json GroupPage(const std::optional<int32_t>& state, int limit, const std::string& cursor) {
  return Json{{"state", state ? Json(*state) : Json()}, {"limit", limit}, {"cursor", cursor}};
}

// The third argument of parse turns exceptions off: bad JSON comes back as a discarded value,
// which fails the same object check as a reply of [] or 3.
Json ParseGroupReply(const std::string& reply, const char* what) {
  Json parsed = Json::parse(reply, nullptr, false);
  if (!parsed.is_object()) throw TransportError(std::string("a malformed ") + what);
  return parsed;
}

// Keeps the reply's order. An exception from the reader abandons the whole list rather than
// skipping the entry.
template <class Item, class Read>
std::vector<Item> ReadGroupItems(const Json& page, const char* name, Read read) {
  std::vector<Item> items;
  const auto found = page.find(name);
  // An absent or null list counts as an empty page, but a value such as {} or "x" is an error.
  if (found == page.end() || found->is_null()) return items;
  if (!found->is_array()) throw TransportError(std::string("a malformed ") + name);
  for (const Json& entry : *found) items.push_back(read(entry));
  return items;
}

}  // namespace

// The common path of the calls here. It tests the session before reading its token and reports a
// null one as a failed task; whether the session has expired isn't checked at this point.
async::Task<std::string> Client::SendAs(const SessionPtr& session, std::string path, std::string body) {
  if (!session) return async::FromError<std::string>(TransportError("no session"));
  return Send(std::move(path), std::move(body), "Bearer " + session->AuthToken());
}

// The continuation captures nothing, so reading the reply depends on neither the client nor the
// arguments still being alive.
async::Task<ApiUserGroupList> Client::ListUserGroups(SessionPtr session, std::string userId,
                                                     std::optional<int32_t> state, int limit, std::string cursor) {
  Json body = GroupPage(state, limit, cursor);
  body["user_id"] = userId;
  return SendAs(session, "/v1/user/groups", body.dump()).Then([](const std::string& reply) {
    const Json page = ParseGroupReply(reply, "group listing");
    ApiUserGroupList list;
    list.UserGroups = ReadGroupItems<ApiUserGroup>(page, "user_groups", [](const Json& e) {
      if (!e.is_object()) throw TransportError("a malformed group entry");
      // A missing group becomes null here and makes ReadApiGroup throw, while a missing state
      // reads as 0, just like a 0 that was sent.
      return ApiUserGroup{ReadApiGroup(e.value("group", Json())), GroupInt(e, "state")};
    });
    list.Cursor = GroupText(page, "cursor");
    return list;
  });
}

// Mirrors ListUserGroups with the roles swapped: the group id selects, and each entry nests a user
// beside the state.
async::Task<ApiGroupUserList> Client::ListGroupUsers(SessionPtr session, std::string groupId,
                                                     std::optional<int32_t> state, int limit, std::string cursor) {
  Json body = GroupPage(state, limit, cursor);
  body["group_id"] = groupId;
  return SendAs(session, "/v1/group/users", body.dump()).Then([](const std::string& reply) {
    const Json page = ParseGroupReply(reply, "member listing");
    ApiGroupUserList list;
    list.GroupUsers = ReadGroupItems<ApiGroupUser>(page, "group_users", [](const Json& e) {
      if (!e.is_object()) throw TransportError("a malformed member entry");
      return ApiGroupUser{ReadApiUser(e.value("user", Json())), GroupInt(e, "state")};
    });
    list.Cursor = GroupText(page, "cursor");
    return list;
  });
}

async::Task<void> Client::UpdateGroup(SessionPtr session, std::string groupId, GroupUpdate update) {
  // An unset text is sent as null and a set but empty one as "", so the two stay apart on the
  // wire.
  auto text = [](const std::optional<std::string>& v) { return v ? Json(*v) : Json(); };
  // The text keys are present even when unset: with only Name set to "Owls", name is "Owls" and
  // description, avatar_url and lang_tag are null.
  const Json body{{"group_id", groupId},
                  {"name", text(update.Name)},
                  {"open", update.Open},
                  {"description", text(update.Description)},
                  {"avatar_url", text(update.AvatarUrl)},
                  {"lang_tag", text(update.LangTag)}};
  return SendAs(session, "/v1/group/update", body.dump()).Then([](const std::string&) {});
}

namespace {
// Shared by promote, demote, kick and ban, which differ only in their path. Group g1 with users a
// and b gives {"group_id":"g1","user_ids":["a","b"]}; an empty list is sent as [], not refused.
std::string UsersBody(const std::string& groupId, const std::vector<std::string>& userIds) {
  return Json{{"group_id", groupId}, {"user_ids", userIds}}.dump();
}
}  // namespace

async::Task<void> Client::PromoteGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> ids) {
  // The empty continuation turns the string task into a void one, so the caller learns of the
  // outcome but not the reply text.
  return SendAs(session, "/v1/group/promote", UsersBody(groupId, ids)).Then([](const std::string&) {});
}
async::Task<void> Client::DemoteGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> ids) {
  return SendAs(session, "/v1/group/demote", UsersBody(groupId, ids)).Then([](const std::string&) {});
}
async::Task<void> Client::KickGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> ids) {
  return SendAs(session, "/v1/group/kick", UsersBody(groupId, ids)).Then([](const std::string&) {});
}
async::Task<void> Client::BanGroupUsers(SessionPtr session, std::string groupId, std::vector<std::string> ids) {
  return SendAs(session, "/v1/group/ban", UsersBody(groupId, ids)).Then([](const std::string&) {});
}
// The body holds only the group id, so who is leaving can come only from the session's token.
async::Task<void> Client::LeaveGroup(SessionPtr session, std::string groupId) {
  return SendAs(session, "/v1/group/leave", Json{{"group_id", groupId}}.dump()).Then([](const std::string&) {});
}
// Sends the same body as LeaveGroup; the path alone separates leaving from deleting.
async::Task<void> Client::DeleteGroup(SessionPtr session, std::string groupId) {
  return SendAs(session, "/v1/group/delete", Json{{"group_id", groupId}}.dump()).Then([](const std::string&) {});
}

}  // namespace gs
