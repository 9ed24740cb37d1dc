#include "platform/gameserver/server/Rpc.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace gameserver {

RpcRefusal::RpcRefusal(std::string code, std::string msg, std::string detail, int status)
    : std::runtime_error(std::move(msg)), code_(std::move(code)), detail_(std::move(detail)), status_(status) {}

std::string RpcRefusal::Message() const {
  return nlohmann::json{{"code", code_}, {"msg", what()}, {"detail", detail_}}.dump();
}

namespace rpc_rules {
namespace {

int Bounded(const nlohmann::json& value, const char* field) {
  if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > 100)
    throw RpcRefusal("12000", std::string("\"") + field + "\" must be a whole number from 1 to 100");
  return value.get<int>();
}

}  // namespace

void RequireCaller(const RpcCall& call, const nlohmann::json& payload, const char* field) {
  const auto found = payload.find(field);
  if (found == payload.end() || !found->is_string() || found->get<std::string>() != call.userId)
    throw RpcRefusal("13500", "not the caller's own", field);
}

int PageLimit(const nlohmann::json& payload, int fallback) {
  const auto found = payload.find("limit");
  if (found == payload.end() || found->is_null()) return fallback;
  return Bounded(*found, "limit");
}

int Count(const nlohmann::json& payload) {
  const auto found = payload.find("count");
  return Bounded(found == payload.end() ? nlohmann::json() : *found, "count");
}

nlohmann::json ParsePayload(const RpcCall& call) {
  if (!call.payload) return nlohmann::json::object();
  nlohmann::json parsed = nlohmann::json::parse(*call.payload, nullptr, false);
  if (parsed.is_discarded()) throw RpcRefusal("12000", "the payload is not JSON");
  return parsed;
}

}  // namespace rpc_rules

void RpcTable::Add(std::string id, RpcHandler handler) { handlers_[std::move(id)] = {std::move(handler), false}; }
void RpcTable::AddTestOnly(std::string id, RpcHandler handler) {
  handlers_[std::move(id)] = {std::move(handler), true};
}
bool RpcTable::Has(const std::string& id) const { return handlers_.count(id) > 0; }

RpcReply RpcTable::Call(const std::string& id, const RpcCall& call) const {
  const Entry& entry = handlers_.at(id);
  if (entry.testOnly && !call.testControl) throw RpcRefusal("13500", "served only to tests", id);
  return entry.handler(call);
}

}  // namespace gameserver
