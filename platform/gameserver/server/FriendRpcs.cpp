/*
 * Answers the friend procedures over a store of directed edges, where a friendship or a request is
 * two rows, one seen from each user. A handler builds a Friendships for its call, names the other
 * user through OtherUser, checks the caller's state and then writes the edges. GameServer runs
 * handlers inside one store transaction, so a refusal thrown halfway undoes the writes before it.
 * The listing and search handlers write nothing and page with a cursor. ImportFacebookFriends
 * stands apart: it reads a token and writes edges straight to the store, leaving the transaction
 * to its caller.
 */
#include <atomic>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/SocialRpcs.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

// The client's friend states.
enum State : int32_t { kFriends = 0, kSent = 1, kReceived = 2, kBlocked = 3, kNotFriends = 4, kItself = 5 };

// Reads the target of a one-user procedure, and refuses in order of cost: the shape of the field
// first, then the caller naming themselves, then a store lookup. Handlers may therefore take the
// returned id as an existing user other than the caller.
std::string OtherUser(const RpcCall& call, const Json& payload) {
  const auto found = payload.find("user_id");
  if (found == payload.end() || !found->is_string() || found->get<std::string>().empty() ||
      found->get<std::string>().size() > 64)
    throw RpcRefusal("12000", "a \"user_id\" text of 1 to 64 bytes is needed");
  const std::string id = found->get<std::string>();
  if (id == call.userId) throw RpcRefusal("12000", "that is the caller", id);
  if (!call.store.FindUser(id)) throw RpcRefusal("14000", "no such user", id, 404);
  return id;
}

// The state and time are passed in and not looked up, so callers choose whose edge is shown. When
// the user row is gone, "user" becomes JSON null and the entry is still listed.
Json FriendView(Store& store, const std::string& otherId, int32_t state, const std::string& updateTime) {
  const auto user = store.FindUser(otherId);
  return Json{{"state", state},
              {"update_time", updateTime},
              {"user", user ? PublicUserView(store, *user) : Json()},
              {"rank", 0}};
}

// How the caller stands towards another user, for searches.
Json SeenBy(Store& store, const std::string& callerId, const std::string& otherId) {
  // Tested before the edge lookup, so the caller's own entry reads kItself whatever edges exist.
  if (otherId == callerId) return FriendView(store, otherId, kItself, "");
  const auto edge = store.Social().FindEdge(callerId, otherId);
  // Only the caller's own edge is read. If the other user blocks the caller and the caller holds
  // no edge, the answer is kNotFriends, which does not reveal the block.
  return edge ? FriendView(store, otherId, edge->state, edge->updateTime) : FriendView(store, otherId, kNotFriends, "");
}

// The counter keeps ids apart within one process even when the device yields the same number
// twice; the device number keeps them apart between runs, where the counter starts again at 1.
std::string RandomId() {
  static std::atomic<uint64_t> counter{0};
  std::random_device device;
  return "random-" + std::to_string(device()) + "-" + std::to_string(++counter);
}

// The friend rules for one call. It keeps references to the call and its store, so it must not
// outlive the handler, and one timestamp, so both edges of a change carry the same time.
class Friendships {
 public:
  Friendships(const RpcCall& call, int64_t maxFriends, std::string now)
      : call_(call), social_(call.store.Social()), maxFriends_(maxFriends), now_(std::move(now)) {}

  // A limit of 0 or less means no limit. With a limit of 50, a user counted at 49 passes and one
  // at 50 is refused.
  void RequireRoom(const std::string& userId) const {
    if (maxFriends_ > 0 && social_.CountFriends(userId) >= maxFriends_)
      throw RpcRefusal("13500", "the friend limit is reached", userId);
  }
  // Reads the edge from the other user to the caller, the reverse of what Mine reads.
  void RequireNotBlockedBy(const std::string& otherId) const {
    const auto theirs = social_.FindEdge(otherId, call_.userId);
    if (theirs && theirs->state == kBlocked) throw RpcRefusal("13500", "that user blocks the caller", otherId);
  }
  int32_t Mine(const std::string& otherId) const {
    const auto edge = social_.FindEdge(call_.userId, otherId);
    return edge ? edge->state : kNotFriends;
  }
  // Both users' room is checked before either edge is written. Any earlier edge, such as kSent
  // against kReceived, is replaced by kFriends on both sides.
  Json Befriend(const std::string& otherId) {
    RequireRoom(call_.userId);
    RequireRoom(otherId);
    Put(call_.userId, otherId, kFriends);
    Put(otherId, call_.userId, kFriends);
    return Mine(otherId);
  }
  void Put(const std::string& from, const std::string& to, int32_t state) {
    social_.PutEdge(FriendEdgeRow{from, to, state, now_, 0});
  }
  // Removes the caller's edge whatever its state, a block included, so BlockFriend has to write
  // its block after this and not before.
  void Drop(const std::string& otherId) {
    social_.RemoveEdge(call_.userId, otherId);
    // The other side's block stays theirs.
    const auto theirs = social_.FindEdge(otherId, call_.userId);
    if (theirs && theirs->state != kBlocked) social_.RemoveEdge(otherId, call_.userId);
  }
  // Reads the edge back from the store, so a reply shows what was written and not what was asked.
  Json View(const std::string& otherId) const {
    const auto edge = social_.FindEdge(call_.userId, otherId);
    return FriendView(call_.store, otherId, edge ? edge->state : kNotFriends, edge ? edge->updateTime : "");
  }

 private:
  const RpcCall& call_;
  SocialStore& social_;
  int64_t maxFriends_;
  std::string now_;
};

// The first "friend" module with a whole-number limit wins. With none, the result is 0, which
// RequireRoom takes as no limit.
int64_t MaxFriendCount(const Json& config) {
  const Json modules = config.is_object() ? config.value("modules", Json::array()) : Json::array();
  for (const Json& m : modules)
    if (m.is_object() && m.value("id", std::string()) == "friend" && m.contains("config") &&
        m.at("config").is_object() && m.at("config").contains("max_friend_count") &&
        m.at("config").at("max_friend_count").is_number_integer())
      return m.at("config").at("max_friend_count").get<int64_t>();
  return 0;
}

}  // namespace

// An absent or null cursor starts at 0; any other type ends up as an empty text and is refused.
// Eighteen digits always fit an int64_t, whose largest value has nineteen, so stoll cannot
// overflow.
int64_t ReadSeqCursor(const Json& payload) {
  const auto found = payload.find("cursor");
  if (found == payload.end() || found->is_null()) return 0;
  const std::string text = found->is_string() ? found->get<std::string>() : std::string();
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    throw RpcRefusal("12000", "not a cursor of this list");
  return std::stoll(text);
}

void AddFriendRpcs(GameServer& server) {
  RpcTable& rpcs = server.rpcs();
  const int64_t maxFriends = MaxFriendCount(server.config());
  // Builds the per-call object. The limit is read once at registration and copied, while the
  // server is held by reference and must outlive the table's handlers.
  auto friendships = [&server, maxFriends](const RpcCall& call) {
    return Friendships(call, maxFriends, IsoUtc(server.NowNanos() / 1'000'000'000));
  };
  rpcs.Add("AddFriend", [friendships](const RpcCall& call) {
    Friendships f = friendships(call);
    const std::string other = OtherUser(call, rpc_rules::ParsePayload(call));
    f.RequireNotBlockedBy(other);
    // Existing friends skip Befriend, so repeating the call keeps the old update time and is not
    // refused when a list has since filled up.
    if (f.Mine(other) != kFriends) f.Befriend(other);
    return DataSuccess(f.View(other));
  });
  rpcs.Add("SendFriendRequest", [friendships](const RpcCall& call) {
    Friendships f = friendships(call);
    const std::string other = OtherUser(call, rpc_rules::ParsePayload(call));
    f.RequireNotBlockedBy(other);
    const int32_t mine = f.Mine(other);
    // The other user has already asked, so this request completes the friendship instead of
    // leaving two open requests.
    if (mine == kReceived) {
      f.Befriend(other);  // both asked
    } else if (mine != kFriends) {
      // Only the caller's room is checked here. The receiver's is checked by Befriend when the
      // request is accepted.
      f.RequireRoom(call.userId);
      f.Put(call.userId, other, kSent);
      f.Put(other, call.userId, kReceived);
    }
    return DataSuccess(f.View(other));
  });
  rpcs.Add("AcceptFriendRequest", [friendships](const RpcCall& call) {
    Friendships f = friendships(call);
    const std::string other = OtherUser(call, rpc_rules::ParsePayload(call));
    // Only the receiving side holds kReceived, so a sender cannot accept their own request.
    if (f.Mine(other) != kReceived) throw RpcRefusal("14000", "no friend request from that user", other, 404);
    f.Befriend(other);
    return DataSuccess(f.View(other));
  });
  // Rejecting and cancelling differ only in the state the caller must hold: kReceived for the one
  // who was asked, kSent for the one who asked. Drop then clears both sides.
  for (const auto& [id, wanted] :
       {std::pair("RejectFriendRequest", kReceived), std::pair("CancelFriendRequest", kSent)})
    rpcs.Add(id, [friendships, wanted = wanted](const RpcCall& call) {
      Friendships f = friendships(call);
      const std::string other = OtherUser(call, rpc_rules::ParsePayload(call));
      if (f.Mine(other) != wanted) throw RpcRefusal("14000", "no such friend request", other, 404);
      f.Drop(other);
      return DataSuccess(nullptr);
    });
  rpcs.Add("RemoveFriends", [friendships](const RpcCall& call) {
    Friendships f = friendships(call);
    const Json payload = rpc_rules::ParsePayload(call);
    const auto ids = payload.find("user_ids");
    if (ids == payload.end() || !ids->is_array() || ids->size() > 100)
      throw RpcRefusal("12000", "\"user_ids\" must be a list of at most 100 ids");
    // Entries that are not texts or not friends are passed over without an error. A repeated id
    // does nothing the second time, because the first Drop already removed the edge.
    for (const Json& id : *ids)
      if (id.is_string() && f.Mine(id.get<std::string>()) == kFriends) f.Drop(id.get<std::string>());
    return DataSuccess(nullptr);
  });
  rpcs.Add("BlockFriend", [friendships](const RpcCall& call) {
    Friendships f = friendships(call);
    const std::string other = OtherUser(call, rpc_rules::ParsePayload(call));
    // Drop comes first: it ends any friendship or request on both sides, and run after Put it
    // would remove the new block.
    f.Drop(other);
    f.Put(call.userId, other, kBlocked);
    return DataSuccess(nullptr);
  });
  rpcs.Add("UnblockFriend", [friendships](const RpcCall& call) {
    Friendships f = friendships(call);
    const std::string other = OtherUser(call, rpc_rules::ParsePayload(call));
    if (f.Mine(other) != kBlocked) throw RpcRefusal("14000", "that user is not blocked", other, 404);
    // Only the caller's edge goes, so a block held by the other user remains. The friendship that
    // existed before the block does not come back.
    call.store.Social().RemoveEdge(call.userId, other);
    return DataSuccess(nullptr);
  });
  rpcs.Add("ListFriends", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const int limit = rpc_rules::PageLimit(payload, 100);
    const auto rows = call.store.Social().ListEdges(call.userId, ReadSeqCursor(payload), limit);
    Json friends = Json::array();
    for (const FriendEdgeRow& row : rows)
      friends.push_back(FriendView(call.store, row.otherId, row.state, row.updateTime));
    // A full page gets a cursor without looking further, so a list of exactly the limit is
    // followed by one empty page.
    const bool more = static_cast<int>(rows.size()) == limit;
    return DataSuccess(Json{{"cursor", more ? Json(std::to_string(rows.back().seq)) : Json()}, {"friends", friends}});
  });
  rpcs.Add("SearchFriends", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const int limit = rpc_rules::PageLimit(payload, 100);
    const auto name = payload.find("display_name");
    if (name == payload.end() || !name->is_string() || name->get<std::string>().size() > 128)
      throw RpcRefusal("12000", "\"display_name\" must be a text of at most 128 bytes");
    const auto after = payload.find("cursor");
    const std::string afterId = after != payload.end() && after->is_string() ? after->get<std::string>() : "";
    // This cursor is the last user id given, unlike ListFriends, whose cursor is an edge's
    // sequence number.
    const auto ids = call.store.AccountData().FindUsersByName(name->get<std::string>(), afterId, limit);
    Json friends = Json::array();
    for (const std::string& id : ids) friends.push_back(SeenBy(call.store, call.userId, id));
    const bool more = static_cast<int>(ids.size()) == limit;
    return DataSuccess(Json{{"cursor", more ? Json(ids.back()) : Json()}, {"friends", friends}});
  });
  rpcs.Add("RecommendFriends", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const int limit = rpc_rules::PageLimit(payload, 100);
    const auto min = payload.find("min_score");
    const auto max = payload.find("max_score");
    if (min == payload.end() || max == payload.end() || !min->is_number_integer() || !max->is_number_integer())
      throw RpcRefusal("12000", "\"min_score\" and \"max_score\" must be whole numbers");
    const auto after = payload.find("cursor");
    const std::string afterId = after != payload.end() && after->is_string() ? after->get<std::string>() : "";
    const auto ids =
        call.store.AccountData().FindUsersByScore(min->get<int64_t>(), max->get<int64_t>(), afterId, limit);
    Json friends = Json::array();
    // The caller is left out of the reply but still counts in ids, which decides the cursor. With
    // a limit of 3 and ids a, caller, c, two entries return and the cursor is c.
    for (const std::string& id : ids)
      if (id != call.userId) friends.push_back(SeenBy(call.store, call.userId, id));
    const bool more = static_cast<int>(ids.size()) == limit;
    return DataSuccess(Json{{"cursor", more ? Json(ids.back()) : Json()}, {"friends", friends}});
  });
  // Test-only: new users standing in the asked relation to the caller.
  const std::pair<const char*, std::pair<int32_t, int32_t>> randoms[] = {
      {"AddRandomFriends", {kFriends, kFriends}},
      {"ReceiveRandomFriendRequests", {kReceived, kSent}},
      {"SendRandomFriendRequests", {kSent, kReceived}},
      {"AcceptRandomFriendRequests", {kFriends, kFriends}},
  };
  // The first state is written on the caller's edge and the second on the new user's, so received
  // requests pair kReceived with kSent.
  for (const auto& [id, states] : randoms)
    rpcs.AddTestOnly(id, [friendships, states = states](const RpcCall& call) {
      Friendships f = friendships(call);
      const int count = rpc_rules::Count(rpc_rules::ParsePayload(call));
      Json made = Json::array();
      for (int i = 0; i < count; ++i) {
        const std::string other = RandomId();
        call.store.AddUser(UserRow{other, other, 0});
        f.Put(call.userId, other, states.first);
        f.Put(other, call.userId, states.second);
        made.push_back(f.View(other));
      }
      return DataSuccess(made);
    });
}

// Returns nothing on success and the refusal's text otherwise. All refusals come before the first
// PutEdge, so a refused token writes no edges.
std::optional<std::string> ImportFacebookFriends(Store& store, const std::string& userId, const std::string& token,
                                                 const std::string& now) {
  // The test form: "fb:<own id>:<friend ids, comma-separated>".
  if (token.rfind("fb:", 0) != 0) return "the Facebook access token is not valid";
  // For "fb:10:20,30" the rest is "10:20,30": the own id is "10" and the friends are "20" and
  // "30".
  const std::string rest = token.substr(3);
  const size_t colon = rest.find(':');
  if (colon == std::string::npos || colon == 0) return "the Facebook access token is not valid";
  // The token's own id must already be linked to the caller, so a token naming another account's
  // id is turned down.
  const auto own = store.FindCredential("facebook", rest.substr(0, colon));
  if (!own || own->userId != userId) return "the Facebook access token is not the caller's";
  std::vector<std::string> ids;
  // Empty items are skipped: "10:20,,30" gives 20 and 30. Without a further comma, end becomes the
  // text's size, and start then passes it and ends the loop.
  for (size_t start = colon + 1; start <= rest.size();) {
    const size_t end = std::min(rest.find(',', start), rest.size());
    if (end > start) ids.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  if (ids.size() > 100) return "too many friends in one import";
  for (const std::string& id : ids) {
    const auto other = store.FindCredential("facebook", id);
    // Ids that no account has linked, and the caller's own, are passed over and do not fail the
    // import.
    if (!other || other->userId == userId) continue;
    store.Social().PutEdge(FriendEdgeRow{userId, other->userId, kFriends, now, 0});
    store.Social().PutEdge(FriendEdgeRow{other->userId, userId, kFriends, now, 0});
  }
  return std::nullopt;
}

}  // namespace gameserver
