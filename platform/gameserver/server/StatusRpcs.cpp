#include "platform/gameserver/server/StatusRpcs.h"

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/gameserver/server/GameServer.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

RpcReply Success(Json data) {
  return {200, Json{{"ret_code", "0"}, {"msg", nullptr}, {"data", std::move(data)}}.dump()};
}

// "1.2.10" as {1, 2, 10}; anything else is "12004".
std::vector<int64_t> ParseVersion(const std::string& text) {
  std::vector<int64_t> parts;
  size_t at = 0;
  while (true) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == at || end - at > 9) throw RpcRefusal("12004", "not a version", text);
    parts.push_back(std::stoll(text.substr(at, end - at)));
    if (end == text.size()) return parts;
    if (text[end] != '.') throw RpcRefusal("12004", "not a version", text);
    at = end + 1;
  }
}

// Missing parts count as 0, so "2.1" equals "2.1.0".
bool Below(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int64_t x = i < a.size() ? a[i] : 0;
    const int64_t y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

}  // namespace

void AddStatusRpcs(GameServer& server) {
  const Json& config = server.config();
  const Json modules = config.contains("modules") ? config.at("modules") : Json::array();
  server.rpcs().Add("HealthCheck", [modules](const RpcCall&) { return Success(Json{{"modules", modules}}); });

  server.rpcs().Add("GetCurrentTime", [&server](const RpcCall&) { return Success(server.NowNanos()); });

  std::string below;
  if (const auto section = config.find("forced_update"); section != config.end() && section->is_object())
    below = section->value("below", std::string());
  if (!below.empty()) ParseVersion(below);  // a bad config fails at start, not at the first caller
  server.rpcs().Add("GetForcedUpdate", [below](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const auto version = payload.find("version");
    if (version == payload.end() || !version->is_string()) throw RpcRefusal("12000", "a \"version\" text is needed");
    const std::string sent = version->get<std::string>();
    const std::vector<int64_t> current = ParseVersion(sent);
    if (below.empty() || !Below(current, ParseVersion(below))) return Success(nullptr);
    return Success(Json{{"current_version", sent}, {"desired_version", below}});
  });
}

}  // namespace gameserver
