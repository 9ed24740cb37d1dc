/*
 * Registers the RPC handlers through which users send, list, claim and remove gifts. A handler
 * parses its payload, turns fields into checked values, reads or writes GiftRow records through
 * the store's Social() part, and answers with their JSON form. One row serves both sides of a
 * gift: it has one id for the receiver and another for the sender, and a removal mark for each.
 * Bad input and broken rules leave a handler as a thrown RpcRefusal, so the code after a check can
 * rely on it.
 */
#include <map>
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

// Stored times are nanoseconds while payload durations are seconds; this converts between them.
constexpr int64_t kNanos = 1'000'000'000;
// What one user's gift lists read at most.
constexpr int kMaxGifts = 1000;

// Each of the 32 hex digits carries four random bits, 128 in all, so an id is made without asking
// the store whether it is taken.
std::string NewGiftId() {
  std::random_device device;
  static const char* digits = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += digits[device() % 16];
  return id;
}

// An empty list passes and leads to an empty result; exactly 100 entries still pass. Only the
// shape is checked here, so an unknown id is refused later, by Own or by the user lookup in
// SendGifts.
std::vector<std::string> Ids(const Json& payload, const char* field) {
  const auto found = payload.find(field);
  if (found == payload.end() || !found->is_array() || found->size() > 100)
    throw RpcRefusal("12000", std::string("\"") + field + "\" must be a list of at most 100 ids");
  std::vector<std::string> ids;
  for (const Json& id : *found) {
    if (!id.is_string()) throw RpcRefusal("12000", std::string("\"") + field + "\" holds a non-text");
    ids.push_back(id.get<std::string>());
  }
  return ids;
}

// The field is required, and its type is tested before its value is read: 3600 passes, while
// 3600.0 or "3600" is refused. The upper bound, 10 * 365 * 86,400 = 315,360,000, also keeps the
// nanosecond sums in Give within 64 bits.
int64_t Seconds(const Json& payload, const char* field) {
  const auto found = payload.find(field);
  // Up to ten years.
  if (found == payload.end() || !found->is_number_integer() || found->get<int64_t>() < 0 ||
      found->get<int64_t>() > 315'360'000)
    throw RpcRefusal("12000", std::string("\"") + field + "\" must be whole seconds, up to ten years");
  return found->get<int64_t>();
}

// The division drops the fraction of a second: 1,500,000,000 becomes second 1.
std::string Iso(int64_t nanos) { return IsoUtc(nanos / kNanos); }

// The fields both sides see. A claimedAt of 0 means unclaimed and gives a null claim_time. Parsing
// with exceptions off keeps one unreadable custom_data from failing a whole list.
Json Common(const GiftRow& g) {
  return Json{{"type", g.type},
              {"is_claimed", g.claimedAt != 0},
              {"custom_data", Json::parse(g.customData, nullptr, false)},
              {"create_time", Iso(g.createdAt)},
              {"claim_time", g.claimedAt ? Json(Iso(g.claimedAt)) : Json()},
              {"cool_down_end_time", Iso(g.coolDownEndAt)},
              {"expire_time", Iso(g.expireAt)}};
}

Json Received(const GiftRow& g) {
  Json out = {{"id", g.id}, {"sender_id", g.senderId}};
  out.update(Common(g));
  return out;
}

// The sender's own id goes out as "id", the receiver's as "gift_id". RemoveSentGifts expects the
// former, ClaimGifts the latter.
Json Sent(const GiftRow& g) {
  Json out = {{"id", g.sentId}, {"gift_id", g.id}, {"receiver_id", g.receiverId}};
  out.update(Common(g));
  return out;
}

// The user's gifts by group, groups in the order of their first gift; a
// page of groups after the cursor's group.
Json Groups(const std::vector<GiftRow>& gifts, bool asReceiver, const Json& payload) {
  const int limit = rpc_rules::PageLimit(payload, 100);
  const auto cursorAt = payload.find("cursor");
  const std::string after = cursorAt != payload.end() && cursorAt->is_string() ? cursorAt->get<std::string>() : "";
  // The map sorts by group id, so this list keeps the order of first appearance, which the cursor
  // depends on.
  std::vector<std::string> order;
  std::map<std::string, Json> members;
  for (const GiftRow& g : gifts) {
    if (!members.count(g.groupId)) order.push_back(g.groupId);
    members[g.groupId].push_back(asReceiver ? Received(g) : Sent(g));
  }
  // A cursor is the id of the last group already delivered. With groups A, B, C and a limit of 2,
  // the first page is A, B with cursor B; sending B back starts at index 2, gives C, and the
  // cursor is null because nothing follows.
  size_t start = 0;
  if (!after.empty()) {
    while (start < order.size() && order[start] != after) ++start;
    // A group that has left the list since the last page ends here too, rather than silently
    // restarting from the first.
    if (start == order.size()) throw RpcRefusal("12000", "not a cursor of this list");
    ++start;
  }
  Json groups = Json::array();
  size_t i = start;
  for (; i < order.size() && static_cast<int>(groups.size()) < limit; ++i)
    groups.push_back(Json{{"id", order[i]}, {asReceiver ? "gifts" : "sent_gifts", members[order[i]]}});
  const Json cursor = i < order.size() ? Json(order[i - 1]) : Json();
  return Json{{asReceiver ? "received_gift_groups" : "sent_gift_groups", groups}, {"cursor", cursor}};
}

// The caller's gifts of the group with the named ids.
std::vector<GiftRow> Own(const RpcCall& call, bool asReceiver, const std::string& groupId,
                         const std::vector<std::string>& ids) {
  // Read once and searched for each id. Searching only the caller's own list is what keeps one
  // user from claiming or removing another's gifts.
  const std::vector<GiftRow> all = call.store.Social().GiftsOf(call.userId, asReceiver, kMaxGifts);
  std::vector<GiftRow> found;
  for (const std::string& id : ids) {
    bool hit = false;
    for (const GiftRow& g : all)
      if (g.groupId == groupId && (asReceiver ? g.id : g.sentId) == id) {
        found.push_back(g);
        hit = true;
      }
    // One unknown id refuses the whole call. The handlers write only after Own has returned, so
    // nothing has been changed by then.
    if (!hit) throw RpcRefusal("14000", "no such gift of the caller", id, 404);
  }
  return found;
}

// The settings shared by the gifts of one call. Durations stay in seconds until Give converts
// them.
struct Sending {
  std::string groupId;
  std::vector<std::string> receivers;
  int32_t type = 0;
  int64_t coolDown = 0;
  int64_t expire = 0;
  std::string customData = "{}";
};

Sending ReadSending(const Json& payload) {
  Sending s;
  s.groupId = PayloadText(payload, "gift_group_id", 128);
  s.coolDown = Seconds(payload, "cool_down_duration");
  s.expire = Seconds(payload, "expire_duration");
  const auto type = payload.find("type");
  // A null counts as absent here and for custom_data, leaving the defaults of Sending in place.
  if (type != payload.end() && !type->is_null()) {
    if (!type->is_number_integer() || type->get<int64_t>() < 0 || type->get<int64_t>() > 1)
      throw RpcRefusal("12000", "\"type\" must be 0 or 1");
    s.type = type->get<int32_t>();
  }
  const auto data = payload.find("custom_data");
  if (data != payload.end() && !data->is_null()) {
    // The limit applies to the compact dump that is stored, so spaces between tokens in the
    // request don't count.
    if (!data->is_object() || data->dump().size() > 4096)
      throw RpcRefusal("12000", "\"custom_data\" must be an object of at most 4096 bytes");
    s.customData = data->dump();
  }
  return s;
}

// Stores one unclaimed gift without checking the receiver or the cool-down; SendGifts does both
// first. The initializer goes by position, so reordering GiftRow's fields could swap ids or times
// and still compile.
GiftRow Give(const RpcCall& call, const Sending& s, const std::string& senderId, const std::string& receiverId,
             int64_t now) {
  GiftRow g{NewGiftId(),
            NewGiftId(),
            s.groupId,
            senderId,
            receiverId,
            s.type,
            s.customData,
            now,
            0,
            now + s.coolDown * kNanos,
            now + s.expire * kNanos};
  call.store.Social().PutGift(g);
  return g;
}

}  // namespace

// Length is counted in bytes, so a non-ASCII character uses more than one in UTF-8. It sits
// outside the unnamed namespace, so other files can call it.
std::string PayloadText(const Json& payload, const char* field, size_t maxLength) {
  const auto found = payload.find(field);
  if (found == payload.end() || !found->is_string() || found->get<std::string>().empty() ||
      found->get<std::string>().size() > maxLength)
    throw RpcRefusal("12000",
                     std::string("a \"") + field + "\" text of 1 to " + std::to_string(maxLength) + " bytes is needed");
  return found->get<std::string>();
}

// Call before the server starts. Handlers that need the clock hold a plain pointer to the server,
// so it must outlive them.
void AddGiftRpcs(GameServer& server) {
  RpcTable& rpcs = server.rpcs();
  GameServer* at = &server;
  rpcs.Add("SendGifts", [at](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const Sending s = ReadSending(payload);
    // Read once, so the gifts of one call share their times.
    const int64_t now = at->NowNanos();
    Json sent = Json::array();
    for (const std::string& receiver : Ids(payload, "user_ids")) {
      if (receiver == call.userId) throw RpcRefusal("12000", "a gift to oneself", receiver);
      if (!call.store.FindUser(receiver)) throw RpcRefusal("14000", "no such user", receiver, 404);
      // A cool-down ending exactly now no longer blocks. It is looked up by sender, receiver and
      // group, so the same user can still get a gift in another group.
      if (call.store.Social().CoolDownEnd(call.userId, receiver, s.groupId) > now)
        throw RpcRefusal("13000", "the last gift to this user in this group is still cooling down", receiver);
      sent.push_back(Sent(Give(call, s, call.userId, receiver, now)));
    }
    return DataSuccess(sent);
  });
  rpcs.Add("ListReceivedGiftGroups", [](const RpcCall& call) {
    return DataSuccess(
        Groups(call.store.Social().GiftsOf(call.userId, true, kMaxGifts), true, rpc_rules::ParsePayload(call)));
  });
  rpcs.Add("ListSentGiftGroups", [](const RpcCall& call) {
    return DataSuccess(
        Groups(call.store.Social().GiftsOf(call.userId, false, kMaxGifts), false, rpc_rules::ParsePayload(call)));
  });
  rpcs.Add("ClaimGifts", [at](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const int64_t now = at->NowNanos();
    Json claimed = Json::array();
    for (GiftRow g : Own(call, true, PayloadText(payload, "gift_group_id", 128), Ids(payload, "gift_ids"))) {
      // Tested before expiry, so a gift both claimed and expired is reported as claimed. One whose
      // expiry equals now can still be claimed.
      if (g.claimedAt) throw RpcRefusal("13000", "the gift is claimed already", g.id);
      if (g.expireAt < now) throw RpcRefusal("12003", "the gift has expired", g.id);
      g.claimedAt = now;
      call.store.Social().PutGift(g);
      claimed.push_back(Received(g));
    }
    return DataSuccess(claimed);
  });
  rpcs.Add("RemoveReceivedGifts", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    Json removed = Json::array();
    for (GiftRow g : Own(call, true, PayloadText(payload, "gift_group_id", 128), Ids(payload, "received_gift_ids"))) {
      // The row is marked, not deleted, because the sender's side lives on it too.
      g.receiverRemoved = true;
      call.store.Social().PutGift(g);
      removed.push_back(Received(g));
    }
    return DataSuccess(removed);
  });
  rpcs.Add("RemoveSentGifts", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const auto fromReceiver = payload.find("remove_from_receiver");
    // Only a JSON true counts; 1 or "true" leaves the receiver's side alone.
    const bool alsoReceiver = fromReceiver != payload.end() && fromReceiver->is_boolean() && fromReceiver->get<bool>();
    Json removed = Json::array();
    for (GiftRow g : Own(call, false, PayloadText(payload, "gift_group_id", 128), Ids(payload, "sent_gift_ids"))) {
      g.senderRemoved = true;
      if (alsoReceiver) g.receiverRemoved = true;
      call.store.Social().PutGift(g);
      removed.push_back(Received(g));
    }
    return DataSuccess(removed);
  });
  // Marks just the caller's side of each gift, received ones first, then sent. A group without
  // gifts still succeeds, with null data.
  rpcs.Add("RemoveGiftGroups", [](const RpcCall& call) {
    const std::string groupId = PayloadText(rpc_rules::ParsePayload(call), "gift_group_id", 128);
    for (const bool asReceiver : {true, false})
      for (GiftRow g : call.store.Social().GiftsOf(call.userId, asReceiver, kMaxGifts))
        if (g.groupId == groupId) {
          (asReceiver ? g.receiverRemoved : g.senderRemoved) = true;
          call.store.Social().PutGift(g);
        }
    return DataSuccess(nullptr);
  });
  // Test-only: gifts from and to stand-in users that exist only as ids.
  rpcs.AddTestOnly("ReceiveRandomGifts", [at](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const Sending s = ReadSending(payload);
    Json made = Json::array();
    // Each gift gets a fresh sender id, so no two share a sender.
    for (int i = rpc_rules::Count(payload); i > 0; --i)
      made.push_back(Received(Give(call, s, "random-" + NewGiftId(), call.userId, at->NowNanos())));
    return DataSuccess(made);
  });
  rpcs.AddTestOnly("SendRandomGifts", [at](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const Sending s = ReadSending(payload);
    Json made = Json::array();
    for (int i = rpc_rules::Count(payload); i > 0; --i)
      made.push_back(Sent(Give(call, s, call.userId, "random-" + NewGiftId(), at->NowNanos())));
    return DataSuccess(made);
  });
  rpcs.AddTestOnly("ClaimRandomGifts", [at](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const std::string groupId = PayloadText(payload, "gift_group_id", 128);
    int left = rpc_rules::Count(payload);
    Json claimed = Json::array();
    // Takes unclaimed gifts in list order until the count is used up; if there are fewer, the
    // answer is simply shorter.
    for (GiftRow g : call.store.Social().GiftsOf(call.userId, true, kMaxGifts))
      if (left > 0 && g.groupId == groupId && !g.claimedAt) {
        g.claimedAt = at->NowNanos();
        call.store.Social().PutGift(g);
        claimed.push_back(Received(g));
        --left;
      }
    return DataSuccess(claimed);
  });
}

}  // namespace gameserver
