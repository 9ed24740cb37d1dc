/*
 * Checks one client event, keeps it in a file of JSON lines, then remembers it in memory. The
 * "analytics/log_event" handler refuses at the first bad field and builds its own copy of the
 * parameters, so nothing is stored until the whole event has passed. File and list change together
 * under analyticsMutex_, the file first, so an event that could not be written is missing from
 * AnalyticsEvents too.
 */
#include <string>
#include <vector>

#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/WholeFile.h"

namespace cloud_server {

using local_services::HttpResponse;

namespace {

constexpr const char* kAnalyticsFile = "analytics_events.jsonl";
// The analytics' own limits: names and texts stay short, and an event
// carries a bounded number of parameters.
constexpr size_t kMaxNameLength = 40;
// Compared with std::string::size, so it counts bytes: 50 two-byte UTF-8 letters reach it.
constexpr size_t kMaxTextLength = 100;
// The refusal text of "params" spells out this 25, so change both together.
constexpr size_t kMaxParameters = 25;

HttpResponse AnalyticsError(const std::string& message) {
  return HttpResponse::Json(400, nlohmann::json{{"error", {{"code", 400}, {"message", message}}}}.dump());
}

// Digits and "_" may stand anywhere, even first: "2_lives" passes, "Level" does not. 40 bytes
// pass, 41 fail.
bool IsName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

void CloudServer::AddAnalyticsCalls(local_services::Router& router) {
  // {"name", "params": [{"name", "double"} or {"name", "string"}...]}: one
  // event, each parameter typed as the client sent it.
  AddCall(router, "analytics/log_event", [this](const nlohmann::json& body) {
    const std::string name = body.value("name", "");
    if (!IsName(name)) return AnalyticsError("\"name\" is a short lower-case event name");
    const auto params = body.find("params");
    if (params == body.end() || !params->is_array() || params->size() > kMaxParameters)
      return AnalyticsError("\"params\" is an array of at most 25 parameters");
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& param : *params) {
      // The order matters: indexing a const object by a key it lacks is undefined, so contains
      // comes first.
      if (!param.is_object() || !param.contains("name") || !param["name"].is_string() ||
          !IsName(param["name"].get<std::string>()))
        return AnalyticsError("every parameter has a short lower-case name");
      // Integers count as numbers too; get<double> below turns 3 into 3.0.
      const bool isDouble = param.contains("double") && param["double"].is_number();
      const bool isText = param.contains("string") && param["string"].is_string();
      // Equal flags mean both fields are usable or neither is, and both cases are refused.
      if (isDouble == isText) return AnalyticsError("every parameter is a number or a text");
      if (isText && param["string"].get_ref<const std::string&>().size() > kMaxTextLength)
        return AnalyticsError("a text parameter is at most 100 characters");
      // Rebuilt from the two known fields, so other keys the client sent are dropped.
      kept.push_back(isDouble ? nlohmann::json{{"name", param["name"]}, {"double", param["double"].get<double>()}}
                              : nlohmann::json{{"name", param["name"]}, {"string", param["string"]}});
    }
    const nlohmann::json event = {{"name", name}, {"params", kept}};
    // Held over the read, the append and the write; otherwise two events could start from the same
    // old text and one would be lost.
    std::lock_guard lock(analyticsMutex_);
    if (!engine::WritePrivateFile(dir_ / kAnalyticsFile,
                                  engine::ReadWholeFile(dir_ / kAnalyticsFile) + event.dump() + "\n"))
      return HttpResponse::Json(500, R"({"error":{"code":500,"message":"the event could not be kept"}})");
    analyticsEvents_.push_back(event);
    return HttpResponse::Json(200, R"({"result":{"logged":true}})");
  });
}

std::vector<nlohmann::json> CloudServer::AnalyticsEvents() const {
  std::lock_guard lock(analyticsMutex_);
  return analyticsEvents_;
}

}  // namespace cloud_server
