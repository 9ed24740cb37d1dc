#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

int64_t NowSeconds(const GameServer& server) { return server.NowNanos() / 1'000'000'000; }

// "2026-01-02T03:04:05Z" as Unix seconds; none for any other shape.
std::optional<int64_t> ReadIsoUtc(const std::string& text) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
  if (!end || (*end != 'Z' && *end != '\0') || (*end == 'Z' && end[1] != '\0')) return std::nullopt;
  return static_cast<int64_t>(timegm(&tm));
}

std::string RewardText(const Json& payload, const char* field, size_t maxLength) {
  const auto found = payload.find(field);
  if (found == payload.end() || !found->is_string() || found->get<std::string>().empty() ||
      found->get<std::string>().size() > maxLength)
    throw RpcRefusal("12000",
                     std::string("a \"") + field + "\" text of 1 to " + std::to_string(maxLength) + " bytes is needed");
  return found->get<std::string>();
}

// A page of a config list: the cursor is the index of the next entry, as text.
Json ConfigPage(const std::vector<Json>& items, const Json& payload, int fallback, const char* listName) {
  const int limit = rpc_rules::PageLimit(payload, fallback);
  size_t from = 0;
  if (const auto cursor = payload.find("cursor");
      cursor != payload.end() && cursor->is_string() && !cursor->get<std::string>().empty()) {
    const std::string text = cursor->get<std::string>();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), from);
    if (ec != std::errc() || end != text.data() + text.size()) throw RpcRefusal("12000", "not a cursor of this list");
  }
  Json page = Json::array();
  size_t at = from;
  for (; at < items.size() && page.size() < static_cast<size_t>(limit); ++at) page.push_back(items[at]);
  return Json{{listName, page}, {"cursor", at < items.size() ? Json(std::to_string(at)) : Json()}};
}

// "1.2.10" as {1, 2, 10}; none for any other text.
std::optional<std::vector<int64_t>> ReadAppVersion(const std::string& text) {
  std::vector<int64_t> parts;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (true) {
    int64_t part = 0;
    const auto [next, ec] = std::from_chars(at, end, part);
    if (ec != std::errc() || next == at || part < 0 || next - at > 9) return std::nullopt;
    parts.push_back(part);
    if (next == end) return parts;
    if (*next != '.') return std::nullopt;
    at = next + 1;
  }
}

// Missing parts count as 0.
bool OlderThan(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int64_t x = i < a.size() ? a[i] : 0;
    const int64_t y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

Json VoucherJson(const VoucherRow& v, const std::optional<std::string>& claimTime) {
  return Json{{"code", v.code},
              {"min_version", v.minVersion},
              {"type", v.userId.empty() ? 0 : 1},
              {"content", v.content},
              {"create_time", v.createTime},
              {"claim_time", claimTime ? Json(*claimTime) : Json()},
              {"expire_time", v.expireTime}};
}

Json ClaimJson(const DailyClaimRow& row) {
  Json rewards = Json::parse(row.rewards, nullptr, false);
  return Json{{"claim_time", row.claimTime}, {"rewards", rewards.is_object() ? rewards : Json::object()}};
}

const Json* FindEvent(const std::vector<Json>& events, const std::string& id) {
  for (const Json& e : events)
    if (e.value("id", "") == id) return &e;
  return nullptr;
}

// The caller's cycles of an event of the config; an unknown event is "14000".
struct EventState {
  std::string eventId;
  const Json* event = nullptr;
  Json cycles = Json::array();

  EventState(const RpcCall& call, const std::vector<Json>& events, const char* field) {
    eventId = RewardText(rpc_rules::ParsePayload(call), field, 128);
    event = FindEvent(events, eventId);
    if (!event) throw RpcRefusal("14000", "no such live event", eventId, 404);
    if (const auto stored = call.store.AccountData().FindLiveEventState(call.userId, eventId)) {
      const Json parsed = Json::parse(*stored, nullptr, false);
      if (parsed.is_object() && parsed.contains("cycles")) cycles = parsed.at("cycles");
    }
  }
  // The open cycle, or null.
  Json* Open() {
    if (cycles.empty() || cycles.back().value("status", 1) != 0) return nullptr;
    return &cycles.back();
  }
  Json& RequireOpen() {
    Json* open = Open();
    if (!open) throw RpcRefusal("14000", "the live event is not joined", eventId, 404);
    return *open;
  }
  void Save(const RpcCall& call) const {
    call.store.AccountData().PutLiveEventState(call.userId, eventId, Json{{"cycles", cycles}}.dump());
  }
};

// Joining opens a cycle; claims are made per stage of the open cycle, with
// the stage's rewards from the config, whatever the caller listed.
void AddLiveEventStateRpcs(GameServer& server, const std::vector<Json>& events) {
  server.rpcs().Add("JoinLiveEvent", [&server, events](const RpcCall& call) {
    EventState state(call, events, "id");
    if (!state.Open())
      state.cycles.push_back(Json{{"status", 0},
                                  {"claims", Json::array()},
                                  {"create_time", IsoUtc(NowSeconds(server))},
                                  {"end_time", nullptr}});
    state.Save(call);
    return DataSuccess(nullptr);
  });
  server.rpcs().Add("IsUserJoinedLiveEvent", [events](const RpcCall& call) {
    EventState state(call, events, "id");
    const Json payload = rpc_rules::ParsePayload(call);
    const bool history = payload.value("include_history", false);
    return DataSuccess(state.Open() != nullptr || (history && !state.cycles.empty()));
  });
  server.rpcs().Add("GetUsersLastLiveEventCycle", [events](const RpcCall& call) {
    EventState state(call, events, "id");
    return DataSuccess(state.cycles.empty() ? Json() : state.cycles.back());
  });
  server.rpcs().Add("GetUsersLiveEventData", [events](const RpcCall& call) {
    EventState state(call, events, "id");
    return DataSuccess(Json{{"cycles", state.cycles}});
  });
  server.rpcs().Add("CreateLiveEventClaim", [&server, events](const RpcCall& call) {
    EventState state(call, events, "live_event_id");
    const std::string stageId = RewardText(rpc_rules::ParsePayload(call), "stage_id", 128);
    const Json* stage = nullptr;
    if (const auto stages = state.event->find("stages"); stages != state.event->end() && stages->is_array())
      for (const Json& s : *stages)
        if (s.is_object() && s.value("id", "") == stageId) stage = &s;
    if (!stage) throw RpcRefusal("14000", "no such stage", stageId, 404);
    Json& cycle = state.RequireOpen();
    for (const Json& c : cycle.at("claims"))
      if (c.value("stage_id", "") == stageId) throw RpcRefusal("13000", "the stage is claimed", stageId, 409);
    const std::string now = IsoUtc(NowSeconds(server));
    cycle["claims"].push_back(Json{{"stage_id", stageId},
                                   {"status", 0},
                                   {"rewards", stage->value("rewards", Json::array())},
                                   {"create_time", now},
                                   {"claim_time", nullptr},
                                   {"last_update_time", now}});
    state.Save(call);
    return DataSuccess(nullptr);
  });
  server.rpcs().Add("UpdateLiveEventClaimStatus", [&server, events](const RpcCall& call) {
    EventState state(call, events, "live_event_id");
    const Json payload = rpc_rules::ParsePayload(call);
    const std::string stageId = RewardText(payload, "stage_id", 128);
    const auto status = payload.find("status");
    if (status == payload.end() || *status != 1) throw RpcRefusal("12000", "a claim can only become claimed (1)");
    Json& cycle = state.RequireOpen();
    for (Json& c : cycle["claims"])
      if (c.value("stage_id", "") == stageId) {
        if (c.value("status", 0) == 1) throw RpcRefusal("13000", "the reward was taken", stageId, 409);
        const std::string now = IsoUtc(NowSeconds(server));
        c["status"] = 1;
        c["claim_time"] = now;
        c["last_update_time"] = now;
        state.Save(call);
        return DataSuccess(nullptr);
      }
    throw RpcRefusal("14000", "no claim of that stage", stageId, 404);
  });
  server.rpcs().Add("EndLiveEvent", [&server, events](const RpcCall& call) {
    EventState state(call, events, "id");
    Json& cycle = state.RequireOpen();
    cycle["status"] = 1;
    cycle["end_time"] = IsoUtc(NowSeconds(server));
    state.Save(call);
    return DataSuccess(nullptr);
  });
}

}  // namespace

void AddContentRpcs(GameServer& server) {
  const Json& config = server.config();
  std::vector<Json> assets;
  if (const auto section = config.find("assets"); section != config.end() && section->is_array())
    for (const Json& a : *section)
      if (a.is_object()) assets.push_back(a);
  std::vector<Json> events;
  if (const auto section = config.find("live_events"); section != config.end() && section->is_array())
    for (const Json& e : *section)
      if (e.is_object()) events.push_back(e);

  server.rpcs().Add("DownloadAsset", [assets](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const std::string category = RewardText(payload, "category", 128);
    const std::string name = RewardText(payload, "name", 256);
    for (const Json& a : assets)
      if (a.value("category", "") == category && a.value("name", "") == name) {
        Json descriptor = a;
        descriptor.erase("category");
        return DataSuccess(descriptor);
      }
    throw RpcRefusal("14000", "no such asset", category + "/" + name, 404);
  });
  server.rpcs().Add("DownloadAllAssets", [assets](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const std::string category = RewardText(payload, "category", 128);
    std::vector<Json> inCategory;
    for (const Json& a : assets)
      if (a.value("category", "") == category) {
        Json descriptor = a;
        descriptor.erase("category");
        inCategory.push_back(descriptor);
      }
    return DataSuccess(ConfigPage(inCategory, payload, 100, "asset_download_infos"));
  });
  server.rpcs().Add("GetLiveEvent", [events](const RpcCall& call) {
    const std::string id = RewardText(rpc_rules::ParsePayload(call), "id", 128);
    for (const Json& e : events)
      if (e.value("id", "") == id) return DataSuccess(e);
    throw RpcRefusal("14000", "no such live event", id, 404);
  });
  server.rpcs().Add("ListLiveEvents", [events](const RpcCall& call) {
    return DataSuccess(ConfigPage(events, rpc_rules::ParsePayload(call), 10, "live_events"));
  });
  AddLiveEventStateRpcs(server, events);
}

void AddDailyRewardRpcs(GameServer& server) {
  const Json& config = server.config();
  std::vector<Json> rewards;
  if (const auto section = config.find("daily_rewards"); section != config.end() && section->is_object())
    for (const Json& r : section->value("rewards", Json::array()))
      rewards.push_back(r.is_object() ? r : Json::object());

  server.rpcs().Add("CanClaimDailyReward", [&server](const RpcCall& call) {
    const auto claims = call.store.AccountData().ListDailyClaims(call.userId);
    const int64_t today = NowSeconds(server) / 86400;
    return DataSuccess(claims.empty() || claims.back().day < today);
  });
  server.rpcs().Add("ClaimDailyReward", [&server, rewards](const RpcCall& call) {
    AccountDataStore& data = call.store.AccountData();
    const auto claims = data.ListDailyClaims(call.userId);
    const int64_t now = NowSeconds(server);
    const int64_t today = now / 86400;
    if (!claims.empty() && claims.back().day >= today)
      throw RpcRefusal("13000", "the daily reward was claimed today", claims.back().claimTime, 409);
    DailyClaimRow row;
    row.day = today;
    row.claimTime = IsoUtc(now);
    row.streak = !claims.empty() && claims.back().day == today - 1 ? claims.back().streak + 1 : 1;
    row.rewards = rewards.empty() ? "{}" : rewards[static_cast<size_t>(row.streak - 1) % rewards.size()].dump();
    data.AddDailyClaim(call.userId, row);
    return DataSuccess(ClaimJson(row));
  });
  server.rpcs().Add("GetLastDailyReward", [](const RpcCall& call) {
    const auto claims = call.store.AccountData().ListDailyClaims(call.userId);
    return DataSuccess(claims.empty() ? Json() : ClaimJson(claims.back()));
  });
  server.rpcs().Add("GetDailyRewardHistory", [&server](const RpcCall& call) {
    const auto claims = call.store.AccountData().ListDailyClaims(call.userId);
    Json list = Json::array();
    for (const DailyClaimRow& c : claims) list.push_back(ClaimJson(c));
    // The streak holds while its last day is today or yesterday.
    const int64_t today = NowSeconds(server) / 86400;
    const int64_t streak = !claims.empty() && claims.back().day >= today - 1 ? claims.back().streak : 0;
    return DataSuccess(Json{{"daily_rewards", list}, {"last_consecutive_claim_count", streak}});
  });
}

void AddVoucherRpcs(GameServer& server) {
  server.rpcs().AddTestOnly("CreateVoucher", [&server](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    VoucherRow row;
    if (const auto user = payload.find("user_id"); user != payload.end() && !user->is_null()) {
      row.userId = RewardText(payload, "user_id", 64);
      if (!call.store.FindUser(row.userId)) throw RpcRefusal("14000", "no such user", row.userId, 404);
    }
    row.code = RewardText(payload, "code", 128);
    row.minVersion = RewardText(payload, "min_version", 32);
    if (!ReadAppVersion(row.minVersion)) throw RpcRefusal("12004", "not a version", row.minVersion);
    const auto content = payload.find("content");
    if (content == payload.end() || !content->is_string()) throw RpcRefusal("12000", "a \"content\" text is needed");
    row.content = content->get<std::string>();
    const std::string expire = RewardText(payload, "expire_time", 40);
    const auto expiresAt = ReadIsoUtc(expire.substr(0, 19) + "Z");
    if (!expiresAt) throw RpcRefusal("12000", "\"expire_time\" is not a date-time", expire);
    row.expiresAt = *expiresAt;
    row.expireTime = IsoUtc(*expiresAt);
    row.createTime = IsoUtc(NowSeconds(server));
    AccountDataStore& data = call.store.AccountData();
    if (data.FindVoucher(row.code)) throw RpcRefusal("13000", "the voucher exists", row.code, 409);
    data.AddVoucher(row);
    return DataSuccess(VoucherJson(row, std::nullopt));
  });
  // Only the vouchers for all users, or the caller's own.
  server.rpcs().Add("ListVouchers", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const int limit = rpc_rules::PageLimit(payload, 100);
    const auto type = payload.find("type");
    if (type == payload.end() || !type->is_number_integer() || (*type != 0 && *type != 1))
      throw RpcRefusal("12000", "\"type\" must be 0 or 1");
    std::string after;
    if (const auto cursor = payload.find("cursor"); cursor != payload.end() && !cursor->is_null())
      after = RewardText(payload, "cursor", 128);
    AccountDataStore& data = call.store.AccountData();
    const auto rows = data.ListVouchers(*type == 0 ? std::string() : call.userId, after, limit);
    Json list = Json::array();
    for (const VoucherRow& v : rows) list.push_back(VoucherJson(v, data.FindVoucherClaim(v.code, call.userId)));
    const bool more = static_cast<int>(rows.size()) == limit;
    return DataSuccess(Json{{"vouchers", list}, {"cursor", more ? Json(rows.back().code) : Json()}});
  });
  server.rpcs().Add("ClaimVoucher", [&server](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const std::string code = RewardText(payload, "voucher_code", 128);
    AccountDataStore& data = call.store.AccountData();
    const auto voucher = data.FindVoucher(code);
    // Another user's voucher answers as an unknown one: its existence is not told.
    if (!voucher || (!voucher->userId.empty() && voucher->userId != call.userId))
      throw RpcRefusal("14000", "no such voucher", code, 404);
    const int64_t now = NowSeconds(server);
    if (now >= voucher->expiresAt) throw RpcRefusal("12003", "the voucher expired", voucher->expireTime);
    const auto appVersion = payload.find("app_version");
    const std::string sent =
        appVersion != payload.end() && appVersion->is_string() ? appVersion->get<std::string>() : "";
    const auto version = ReadAppVersion(sent);
    if (!version) throw RpcRefusal("12004", "not a version", sent);
    if (OlderThan(*version, *ReadAppVersion(voucher->minVersion)))
      throw RpcRefusal("12005", "the application is older than the voucher allows", voucher->minVersion);
    if (data.FindVoucherClaim(code, call.userId)) throw RpcRefusal("13000", "already claimed", code, 409);
    const std::string claimTime = IsoUtc(now);
    data.AddVoucherClaim(code, call.userId, claimTime);
    return DataSuccess(VoucherJson(*voucher, claimTime));
  });
}

}  // namespace gameserver
