#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

constexpr size_t kMaxDataKey = 256;

// A text member; the key must not be empty.
std::string DataText(const Json& payload, const char* field, bool isKey) {
  const auto found = payload.find(field);
  if (found == payload.end() || !found->is_string())
    throw RpcRefusal("12000", std::string("a \"") + field + "\" text is needed");
  std::string text = found->get<std::string>();
  if (isKey && (text.empty() || text.size() > kMaxDataKey))
    throw RpcRefusal("12000", std::string("\"") + field + "\" must be 1 to 256 bytes");
  return text;
}

Json DataRecord(const GameDataRow& row) {
  return Json{{"key", row.key}, {"value", row.value}, {"version", std::to_string(row.version)}};
}

// Writes the record as the next version of what is stored.
int64_t PutNextVersion(AccountDataStore& data, const std::string& userId, const std::string& key, std::string value) {
  const auto stored = data.FindGameData(userId, key);
  const int64_t version = stored ? stored->version + 1 : 1;
  data.PutGameData(userId, {key, std::move(value), version});
  return version;
}

}  // namespace

void AddStorageRpcs(GameServer& server) {
  RpcTable& rpcs = server.rpcs();
  // Every record is the caller's own: the user id never comes from the payload.
  rpcs.Add("SaveGameData", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    PutNextVersion(call.store.AccountData(), call.userId, DataText(payload, "key", true),
                   DataText(payload, "value", false));
    return DataSuccess(nullptr);
  });
  rpcs.Add("SaveGameDataWithMeta", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const std::string key = DataText(payload, "key", true);
    const std::string metadataKey = DataText(payload, "metadata_key", true);
    const std::string versionText = DataText(payload, "version", false);
    int64_t version = 0;
    const auto [end, ec] = std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
    if (ec != std::errc() || end != versionText.data() + versionText.size() || version < 0)
      throw RpcRefusal("12000", "\"version\" must be a whole number", versionText);
    AccountDataStore& data = call.store.AccountData();
    const auto stored = data.FindGameData(call.userId, key);
    if (stored && version < stored->version)
      throw RpcRefusal("12002", "the stored data is newer", std::to_string(stored->version), 409);
    const int64_t written = PutNextVersion(data, call.userId, key, DataText(payload, "value", false));
    PutNextVersion(data, call.userId, metadataKey, DataText(payload, "metadata_value", false));
    return DataSuccess(std::to_string(written));
  });
  rpcs.Add("HasGameData", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    return DataSuccess(call.store.AccountData().FindGameData(call.userId, DataText(payload, "key", true)).has_value());
  });
  rpcs.Add("GetAllGameDataKeys", [](const RpcCall& call) {
    Json keys = Json::array();
    for (const GameDataRow& row : call.store.AccountData().ListGameData(call.userId))
      keys.push_back(Json{{"key", row.key}, {"version", row.version}});
    return DataSuccess(keys);
  });
  rpcs.Add("LoadGameData", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const auto row = call.store.AccountData().FindGameData(call.userId, DataText(payload, "key", true));
    return DataSuccess(row ? DataRecord(*row) : Json());
  });
  rpcs.Add("LoadAllGameData", [](const RpcCall& call) {
    Json records = Json::array();
    for (const GameDataRow& row : call.store.AccountData().ListGameData(call.userId))
      records.push_back(DataRecord(row));
    return DataSuccess(records);
  });
  rpcs.Add("RemoveGameData", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    call.store.AccountData().RemoveGameData(call.userId, DataText(payload, "key", true));
    return DataSuccess(nullptr);
  });
  rpcs.Add("RemoveAllGameData", [](const RpcCall& call) {
    call.store.AccountData().RemoveAllGameData(call.userId);
    return DataSuccess(nullptr);
  });
}

}  // namespace gameserver
