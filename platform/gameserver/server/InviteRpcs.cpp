/*
 * Registers the invite procedures, which keep acknowledgements, per-user counts and claims as JSON
 * bodies in the social store. An acknowledgement is keyed by the installed device but owned by the
 * referenced user, so creating one raises that user's total, and that user later reads and lists
 * it. Reading raises a second counter in the same count record. A claim is checked against the
 * total and stored once per user and number, without lowering the total.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/SocialRpcs.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

constexpr const char* kAck = "invite_ack";      // key: the installed device
constexpr const char* kCount = "invite_count";  // key: the referenced user
constexpr const char* kClaim = "invite_claim";  // key: the user and the count claimed

// A user without a count record gets a zero count that is not stored here. Until PutCount saves
// one, create_time is therefore the time of the current call.
Json CountOf(Store& store, const std::string& userId, const std::string& now) {
  if (const auto row = store.Social().FindRecord(kCount, userId)) return Json::parse(row->body);
  return Json{{"total_count", 0},
              {"read_count", 0},
              {"create_time", now},
              {"last_update_time", nullptr},
              {"read_time", nullptr}};
}

// The user is both owner and key, so CountOf finds the row by key and the test reset deletes it by
// owner.
void PutCount(Store& store, const std::string& userId, const Json& count) {
  store.Social().PutRecord(kCount, SocialRecordRow{0, userId, userId, count.dump()});
}

// Lists the caller's own records of one kind; `member` names the array in the reply.
Json Page(const RpcCall& call, const char* kind, const char* member) {
  const Json payload = rpc_rules::ParsePayload(call);
  const int limit = rpc_rules::PageLimit(payload, 100);
  const auto rows = call.store.Social().ListRecords(kind, call.userId, ReadSeqCursor(payload), limit);
  Json items = Json::array();
  for (const SocialRecordRow& row : rows) items.push_back(Json::parse(row.body));
  // A full page is taken to mean that more may follow. With a limit of 2 and rows at seq 5 and 9,
  // the cursor is "9"; if nothing follows, the next call gives an empty list and a null cursor.
  const bool more = static_cast<int>(rows.size()) == limit;
  return Json{{"cursor", more ? Json(std::to_string(rows.back().seq)) : Json()}, {member, items}};
}

}  // namespace

void AddInviteRpcs(GameServer& server) {
  RpcTable& rpcs = server.rpcs();
  // The handlers outlive this function, so they carry a copy of the pointer; the server must live
  // as long as they can be called.
  GameServer* at = &server;
  auto now = [at] { return IsoUtc(at->NowNanos() / 1'000'000'000); };
  rpcs.Add("CreateInviteAcknowledgement", [now](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    // Only the installing player acknowledges their own install.
    rpc_rules::RequireCaller(call, payload, "installed_velk_id");
    const std::string referenced = PayloadText(payload, "referenced_user_id", 64);
    const std::string device = PayloadText(payload, "installed_device_id", 512);
    // Without this check a player could raise their own total.
    if (referenced == call.userId) throw RpcRefusal("12000", "a player cannot invite themselves");
    if (!call.store.FindUser(referenced)) throw RpcRefusal("14000", "no such user", referenced, 404);
    // One acknowledgement per device, whoever is referenced. Without this a repeated call would
    // raise the total again.
    if (call.store.Social().FindRecord(kAck, device))
      throw RpcRefusal("13000", "this device is acknowledged already", device);
    const std::string time = now();
    const Json ack = {{"installed_device_id", device},
                      {"installed_velk_id", call.userId},
                      {"installed_user_id", call.userId},
                      {"is_read", false},
                      {"create_time", time},
                      {"read_time", nullptr}};
    // The owner is the referenced user, not the caller: ReadInviteAcknowledgement compares ownerId
    // with its caller, and the list procedure selects by it.
    call.store.Social().PutRecord(kAck, SocialRecordRow{0, referenced, device, ack.dump()});
    // Starts from the stored count or from zeros, so a first invite goes from 0 to 1 and keeps
    // this call's time as create_time.
    Json count = CountOf(call.store, referenced, time);
    count["total_count"] = count.value("total_count", 0) + 1;
    count["last_update_time"] = time;
    PutCount(call.store, referenced, count);
    return DataSuccess(Json{{"invite_acknowledgement", ack}, {"invite_acknowledgement_count", count}});
  });
  rpcs.Add("ReadInviteAcknowledgement", [now](const RpcCall& call) {
    const std::string device = PayloadText(rpc_rules::ParsePayload(call), "installed_device_id", 512);
    // A missing acknowledgement and one owned by someone else get the same refusal, so the caller
    // cannot tell which it was.
    const auto row = call.store.Social().FindRecord(kAck, device);
    // The referenced player reads their own acknowledgements only.
    if (!row || row->ownerId != call.userId) throw RpcRefusal("14000", "no such acknowledgement", device, 404);
    Json ack = Json::parse(row->body);
    const std::string time = now();
    Json count = CountOf(call.store, call.userId, time);
    // Only the first read changes anything. A repeated call returns the stored marks and leaves
    // read_count and both read times as they were.
    if (!ack.value("is_read", false)) {
      ack["is_read"] = true;
      ack["read_time"] = time;
      call.store.Social().PutRecord(kAck, SocialRecordRow{0, call.userId, device, ack.dump()});
      count["read_count"] = count.value("read_count", 0) + 1;
      count["read_time"] = time;
      PutCount(call.store, call.userId, count);
    }
    return DataSuccess(Json{{"invite_acknowledgement", ack}, {"invite_acknowledgement_count", count}});
  });
  rpcs.Add("GetInviteAcknowledgementCount",
           [now](const RpcCall& call) { return DataSuccess(CountOf(call.store, call.userId, now())); });
  rpcs.Add("CreateInviteClaim", [now](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const auto total = payload.find("total_invite_acknowledgement_count");
    // The type is tested before get, which throws on a text. A 3 passes; 3.0 is a floating number
    // and is refused.
    if (total == payload.end() || !total->is_number_integer() || total->get<int64_t>() < 1)
      throw RpcRefusal("12000", "\"total_invite_acknowledgement_count\" must be a whole number from 1");
    const int64_t claimed = total->get<int64_t>();
    const auto data = payload.find("claim_data");
    // Missing or null claim data is stored as an empty object.
    Json claimData = Json::object();
    if (data != payload.end() && !data->is_null()) {
      // The limit applies to the compact dump, so spaces between tokens in the request do not
      // count.
      if (!data->is_object() || data->dump().size() > 4096)
        throw RpcRefusal("12000", "\"claim_data\" must be an object of at most 4096 bytes");
      claimData = *data;
    }
    const std::string time = now();
    // Claims name a reached total and use nothing up. With a total of 5, claims of 3 and of 5 both
    // pass, while 6 is refused.
    if (CountOf(call.store, call.userId, time).value("total_count", 0) < claimed)
      throw RpcRefusal("12000", "more acknowledgements claimed than the caller has");
    // User "u1" claiming 3 gives the key "u1:3", so each number can be claimed once per user.
    const std::string key = call.userId + ":" + std::to_string(claimed);
    if (call.store.Social().FindRecord(kClaim, key)) throw RpcRefusal("13000", "this count is claimed already", key);
    const Json claim = {{"invite_acknowledgement_count", claimed}, {"claim_data", claimData}, {"create_time", time}};
    call.store.Social().PutRecord(kClaim, SocialRecordRow{0, call.userId, key, claim.dump()});
    return DataSuccess(claim);
  });
  rpcs.Add("GetLastInviteClaim", [](const RpcCall& call) {
    // Asks for a single row, with a final flag that Page leaves at its default; no row at all is a
    // 404 refusal.
    const auto rows = call.store.Social().ListRecords(kClaim, call.userId, 0, 1, true);
    if (rows.empty()) throw RpcRefusal("14000", "no claim yet", call.userId, 404);
    return DataSuccess(Json::parse(rows.front().body));
  });
  rpcs.Add("ListInviteAcknowledgements",
           [](const RpcCall& call) { return DataSuccess(Page(call, kAck, "invite_acknowledgements")); });
  rpcs.Add("ListInviteClaims", [](const RpcCall& call) { return DataSuccess(Page(call, kClaim, "invite_claims")); });
  // Acknowledgements and counts stay, so the same numbers can be claimed again afterwards.
  rpcs.AddTestOnly("ResetInviteClaims", [](const RpcCall& call) {
    call.store.Social().DeleteRecords(kClaim, call.userId);
    return DataSuccess(nullptr);
  });
  // The count goes together with the acknowledgements it sums up. Claims stay, so a number claimed
  // before is still refused as claimed.
  rpcs.AddTestOnly("ResetInviteAcknowledgements", [](const RpcCall& call) {
    call.store.Social().DeleteRecords(kAck, call.userId);
    call.store.Social().DeleteRecords(kCount, call.userId);
    return DataSuccess(nullptr);
  });
}

}  // namespace gameserver
