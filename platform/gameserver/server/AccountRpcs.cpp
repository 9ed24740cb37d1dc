/*
 * Answers the account procedures by reading the caller's payload, working on the store the call
 * carries and wrapping the result in one common reply shape. Bad input and missing users leave a
 * handler as a thrown RpcRefusal, so the code after a check can rely on it. Every account that
 * goes out is built by one view function, which decides by an own-account flag what is shown. The
 * lists share a page builder and a cursor format, so a change to writing cursors must be matched
 * in reading them.
 */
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

// Lengths are in bytes, not characters. A payload that is not an object has no members to find, so
// it is refused like a missing field.
std::string RequiredText(const Json& payload, const char* field, size_t maxLength) {
  const auto found = payload.find(field);
  if (found == payload.end() || !found->is_string())
    throw RpcRefusal("12000", std::string("a \"") + field + "\" text is needed");
  const std::string text = found->get<std::string>();
  if (text.empty() || text.size() > maxLength)
    throw RpcRefusal("12000", std::string("\"") + field + "\" is empty or too long");
  return text;
}

// A cursor is the last id of the page, as hex, so nobody reads meaning into it.
std::string AccountCursor(const std::string& id) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Two digits per byte, high half first: the id "u1" becomes "7531".
  for (const unsigned char c : id) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string ReadAccountCursor(const Json& payload) {
  const auto found = payload.find("cursor");
  // No cursor means the first page, as an empty id sorts before all others.
  if (found == payload.end() || found->is_null()) return {};
  // The length must be even, since two digits make a byte; 256 digits allow ids of up to 128
  // bytes.
  if (!found->is_string() || found->get<std::string>().size() % 2 || found->get<std::string>().size() > 256)
    throw RpcRefusal("12000", "not a cursor of this list");
  const std::string text = found->get<std::string>();
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    const auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      // Only lower-case digits are taken, which is all AccountCursor writes.
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      throw RpcRefusal("12000", "not a cursor of this list");
    };
    out += static_cast<char>(nibble(text[i]) * 16 + nibble(text[i + 1]));
  }
  return out;
}

// Another user sees no e-mail, custom id or credential of the account.
Json AccountView(Store& store, const UserRow& user, bool own) {
  AccountDataStore& data = store.AccountData();
  const ProfileRow profile = data.FindProfile(user.id);
  // Parsing without exceptions gives a discarded value for broken text, which the next line turns
  // into an empty object, so bad metadata does not block the account.
  Json metadata = Json::parse(profile.metadata, nullptr, false);
  if (!metadata.is_object()) metadata = Json::object();
  Json stats = metadata.value("stats", Json::object());
  // The score in the profile row wins over one stored in the metadata; the other stats are kept.
  stats["score"] = profile.score;
  metadata["stats"] = stats;
  Json u = {{"create_time", IsoUtc(user.created)},
            {"display_name", profile.displayName.value_or(user.username)},
            {"edge_count", static_cast<int64_t>(store.ListFriends(user.id).size())},
            {"id", user.id},
            {"metadata", metadata},
            {"online", false},
            {"update_time", IsoUtc(user.created)},
            {"username", user.username}};
  Json account = {{"user", u}, {"disable_time", nullptr}, {"verify_time", nullptr}};
  // The private fields are added only below this return, so a new one belongs there too.
  if (!own) return account;
  account["email"] = nullptr;
  account["custom_id"] = nullptr;
  Json devices = Json::array();
  // An account may have several devices, which are collected in a list. The other kinds fill one
  // field each, so a second credential of the same kind would replace the first.
  for (const auto& [kind, subject] : data.ListCredentials(user.id)) {
    if (kind == "email") account["email"] = subject;
    if (kind == "custom") account["custom_id"] = subject;
    if (kind == "device") devices.push_back(Json{{"id", subject}});
    if (kind == "apple" || kind == "facebook" || kind == "google" || kind == "gamecenter")
      account["user"][kind + "_id"] = subject;
  }
  account["devices"] = devices;
  return account;
}

// A call may name a user the store does not have; that ends in a 404 refusal here, so callers get
// a real row.
UserRow CallerRow(const RpcCall& call) {
  const auto user = call.store.FindUser(call.userId);
  if (!user) throw RpcRefusal("14000", "no such user", {}, 404);
  return *user;
}

// Ids without a user row are skipped, so a page may hold fewer accounts than ids. The caller's own
// account, if listed, appears in full.
Json AccountPage(Store& store, const std::string& callerId, const std::vector<std::string>& ids, int limit) {
  Json accounts = Json::array();
  for (const std::string& id : ids)
    if (const auto user = store.FindUser(id)) accounts.push_back(AccountView(store, *user, id == callerId));
  Json page = {{"accounts", accounts}, {"cursor", nullptr}};
  // A full page may have more after it, so it gets a cursor taken from the last id, even if that
  // id was skipped. With exactly 100 matches and a limit of 100, the client gets a cursor and then
  // an empty page.
  if (static_cast<int>(ids.size()) == limit && !ids.empty()) page["cursor"] = AccountCursor(ids.back());
  return page;
}

// Changes one member of the caller's metadata.
RpcReply SetOwnMetadata(const RpcCall& call, const char* field, const Json& value) {
  AccountDataStore& data = call.store.AccountData();
  // CallerRow refuses an unknown caller before anything is written. The whole profile is read and
  // put back, so its name, app data and score survive the change.
  ProfileRow profile = data.FindProfile(CallerRow(call).id);
  Json metadata = Json::parse(profile.metadata, nullptr, false);
  if (!metadata.is_object()) metadata = Json::object();
  metadata[field] = value;
  profile.metadata = metadata.dump();
  data.PutProfile(profile);
  return DataSuccess(nullptr);
}

}  // namespace

// Taking only the "user" member also leaves out the disable and verify times.
Json PublicUserView(Store& store, const UserRow& user) { return AccountView(store, user, false).at("user"); }

RpcReply DataSuccess(const Json& data) {
  // For null data the body still has all three members, with "data" as null.
  return {200, Json{{"ret_code", "0"}, {"msg", nullptr}, {"data", data}}.dump()};
}

std::string IsoUtc(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // Fills the caller's own struct, unlike gmtime, whose shared result another thread could
  // overwrite. Time 0 gives "1970-01-01T00:00:00Z", 20 characters, well within the buffer.
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The handlers capture nothing: the store and the caller's id come with each call.
void AddAccountRpcs(GameServer& server) {
  RpcTable& rpcs = server.rpcs();
  rpcs.Add("GetAccount",
           [](const RpcCall& call) { return DataSuccess(AccountView(call.store, CallerRow(call), true)); });
  rpcs.Add("GetAccountByUserId", [](const RpcCall& call) {
    const std::string id = RequiredText(rpc_rules::ParsePayload(call), "user_id", 64);
    const auto user = call.store.FindUser(id);
    if (!user) throw RpcRefusal("14000", "no such user", id, 404);
    // Asking for one's own id gives the same full view as GetAccount.
    return DataSuccess(AccountView(call.store, *user, id == call.userId));
  });
  rpcs.Add("GetAccountByDeviceId", [](const RpcCall& call) {
    // The device id arrives in the "user_id" field.
    const std::string device = RequiredText(rpc_rules::ParsePayload(call), "user_id", 512);
    const auto credential = call.store.FindCredential("device", device);
    // An unknown device and a credential whose user is gone end in the same refusal.
    const auto user = credential ? call.store.FindUser(credential->userId) : std::nullopt;
    if (!user) throw RpcRefusal("14000", "no such device", {}, 404);
    return DataSuccess(AccountView(call.store, *user, user->id == call.userId));
  });
  rpcs.Add("ListAccounts", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const int limit = rpc_rules::PageLimit(payload, 100);
    std::string name;
    // A missing or null name is not an error; the search then runs with an empty part.
    if (const auto found = payload.find("display_name"); found != payload.end() && !found->is_null()) {
      if (!found->is_string() || found->get<std::string>().size() > 128)
        throw RpcRefusal("12000", "\"display_name\" must be a text of at most 128 bytes");
      name = found->get<std::string>();
    }
    const auto ids = call.store.AccountData().FindUsersByName(name, ReadAccountCursor(payload), limit);
    return DataSuccess(AccountPage(call.store, call.userId, ids, limit));
  });
  rpcs.Add("ListAccountsByScore", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const int limit = rpc_rules::PageLimit(payload, 100);
    const auto min = payload.find("min_score");
    const auto max = payload.find("max_score");
    // A number written with a fraction, even 1.0, is refused, as JSON parsing makes it a
    // floating-point value.
    if (min == payload.end() || max == payload.end() || !min->is_number_integer() || !max->is_number_integer())
      throw RpcRefusal("12000", "\"min_score\" and \"max_score\" must be whole numbers");
    const auto ids = call.store.AccountData().FindUsersByScore(min->get<int64_t>(), max->get<int64_t>(),
                                                               ReadAccountCursor(payload), limit);
    return DataSuccess(AccountPage(call.store, call.userId, ids, limit));
  });
  rpcs.Add("UpdateAccountLastOnlineTime", [](const RpcCall& call) {
    // Only the length is checked; the text is stored as the client sent it, not parsed as a time.
    return SetOwnMetadata(call, "last_online_time",
                          RequiredText(rpc_rules::ParsePayload(call), "last_online_time", 40));
  });
  rpcs.Add("UpdateAccountCountryCode", [](const RpcCall& call) {
    return SetOwnMetadata(call, "country_code", RequiredText(rpc_rules::ParsePayload(call), "country_code", 8));
  });
  rpcs.Add("SendAppData", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const auto appData = payload.find("app_data");
    if (appData == payload.end() || !appData->is_object()) throw RpcRefusal("12000", "\"app_data\" must be an object");
    AccountDataStore& data = call.store.AccountData();
    ProfileRow profile = data.FindProfile(CallerRow(call).id);
    // Replaces the stored object as a whole; members missing from the new one are gone.
    profile.appData = appData->dump();
    data.PutProfile(profile);
    return DataSuccess(nullptr);
  });
}

}  // namespace gameserver
