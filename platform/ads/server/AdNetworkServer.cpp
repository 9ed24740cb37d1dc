/*
 * Answers ad loads and impressions over HTTP, with failures that can be queued ahead of time. A
 * request passes the key and JSON checks in its route, then goes to a handler that validates it,
 * takes at most one queued trouble and builds the reply. Test hooks, in-process or over HTTP, fill
 * those queues and set the revenue and duration that later replies read. One mutex guards the
 * queues, settings, creative counter and records. It is not recursive, so code holding it must not
 * call the methods that lock it themselves.
 */
#include "platform/ads/server/AdNetworkServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace ads_server {

using local_services::HttpRequest;
using local_services::HttpResponse;
using nlohmann::json;

namespace {

// The HTTP status and the network's code are separate: a no fill travels as status 200 with code
// 204 in the body.
HttpResponse CodedError(int status, int code, const std::string& message) {
  return HttpResponse::Json(status, json{{"error", {{"code", code}, {"message", message}}}}.dump());
}

// A missing key and a value of another type both read as empty, so one emptiness test in the
// handlers rejects either.
std::string Text(const json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON true counts: a missing key, 1 or "true" reads as false, so consent is never assumed.
bool Flag(const json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_boolean() && found->get<bool>();
}

// The network's name for a format's creatives, so the game's records can
// tell them apart.
std::string NetworkOf(const std::string& format) { return format == "REWARDED" ? "Isles Video" : "Isles Display"; }

}  // namespace

// The base is built first and must get a copy of `log`; moving it there would leave log_ null.
AdNetworkServer::AdNetworkServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port)
    : StandIn(std::move(key), log, port), log_(std::move(log)) {}

// Stops here, while the members the routes use through `this` still exist; they are gone before
// the base destructor runs.
AdNetworkServer::~AdNetworkServer() { Stop(); }

// Appends to what is already queued: NoFillNext(2) followed by ErrorNext(500) gives two no fills,
// then one error. A count of zero or less adds nothing.
void AdNetworkServer::NoFillNext(int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) loadTrouble_.push_back({Trouble::NoFill});
}

void AdNetworkServer::ErrorNext(int code, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) loadTrouble_.push_back({Trouble::Error, code});
}

void AdNetworkServer::DelayNext(int milliseconds, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) loadTrouble_.push_back({Trouble::Delay, 0, milliseconds});
}

void AdNetworkServer::GarbleNext(int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) loadTrouble_.push_back({Trouble::Garble});
}

// A queue apart from the load troubles, so loads in between do not use these up.
void AdNetworkServer::FailDisplayNext(int code, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) displayFailures_.push_back(code);
}

void AdNetworkServer::SetRevenue(double revenue) {
  std::lock_guard lock(mutex_);
  revenue_ = revenue;
}

void AdNetworkServer::SetDuration(double seconds) {
  std::lock_guard lock(mutex_);
  duration_ = seconds;
}

std::vector<AdRecord> AdNetworkServer::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<AdRecord> AdNetworkServer::Loads() const {
  std::vector<AdRecord> loads;
  // Records() returns a copy, so moving entries out of it leaves records_ intact.
  for (AdRecord& record : Records())
    if (record.kind == "load") loads.push_back(std::move(record));
  return loads;
}

std::vector<AdRecord> AdNetworkServer::Impressions() const {
  std::vector<AdRecord> impressions;
  for (AdRecord& record : Records())
    if (record.kind == "impression") impressions.push_back(std::move(record));
  return impressions;
}

// Locks for itself, so call it without the mutex held. The oldest trouble goes first, and each is
// used once.
std::optional<AdNetworkServer::Trouble> AdNetworkServer::Take(std::vector<Trouble>& queue) {
  std::lock_guard lock(mutex_);
  if (queue.empty()) return std::nullopt;
  Trouble trouble = queue.front();
  queue.erase(queue.begin());
  return trouble;
}

// Call without the mutex held. The log is written before the lock is taken, so a slow write does
// not hold up other requests; `record` is moved last because the event is built from it.
void AdNetworkServer::Record(AdRecord record) {
  local_services::LoggedEvent event;
  event.destination = "ad_network";
  event.name = "ad_" + record.kind;
  event.fields = {{"unit", record.unit},
                  {"format", record.format},
                  {"consent", record.consent ? "true" : "false"},
                  {"creative", record.creative}};
  // std::to_string gives six decimals, so 0.0125 is logged as "0.012500".
  if (record.kind == "impression") event.fields["revenue"] = std::to_string(record.revenue);
  log_->Write(event);
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
}

HttpResponse AdNetworkServer::Load(const json& body) {
  AdRecord record{"load", Text(body, "unit"), Text(body, "format"), Flag(body, "consent"), {}, 0};
  if (record.unit.empty() || record.format.empty()) return CodedError(400, 400, "a load names its unit and format");
  // Taken only after validation, so a malformed load does not use up a queued trouble.
  const std::optional<Trouble> trouble = Take(loadTrouble_);
  if (trouble && trouble->kind == Trouble::Delay)
    std::this_thread::sleep_for(std::chrono::milliseconds(trouble->milliseconds));
  json fill;
  {
    // Released before Record, which locks the same mutex.
    std::lock_guard lock(mutex_);
    record.creative = "creative-" + std::to_string(++creatives_);
    const bool rewarded = record.format == "REWARDED";
    fill = {{"creative", record.creative},
            {"network", NetworkOf(record.format)},
            {"label", rewarded ? "Island Explorer: watch and win" : "Island Explorer"},
            {"placement", "isles_" + record.format},
            {"revenue", revenue_},
            {"duration", record.format == "BANNER" || record.format == "MREC" ? 0.0 : duration_},
            {"reward", {{"label", rewarded ? "coins" : ""}, {"amount", rewarded ? 1 : 0}}}};
  }
  // Recorded before the trouble is answered, so a load that gets no fill still counts and uses a
  // creative number: if it took creative-1, the next load gets creative-2.
  Record(record);
  if (trouble) {
    switch (trouble->kind) {
      case Trouble::NoFill: return CodedError(200, 204, "no fill");
      case Trouble::Error: return CodedError(500, trouble->code, "failed by a test hook");
      // Cut-off JSON under status 200, so the failure shows only when the client parses the body.
      case Trouble::Garble: return HttpResponse::Json(200, "{\"fill");
      case Trouble::Delay: break;
    }
  }
  return HttpResponse::Json(200, json{{"fill", fill}}.dump());
}

HttpResponse AdNetworkServer::Impression(const json& body) {
  AdRecord record{"impression",          Text(body, "unit"),     Text(body, "format"),
                  Flag(body, "consent"), Text(body, "creative"), 0};
  if (record.unit.empty() || record.creative.empty())
    return CodedError(400, 400, "an impression names its unit and creative");
  std::optional<int> failure;
  {
    std::lock_guard lock(mutex_);
    if (!displayFailures_.empty()) {
      failure = displayFailures_.front();
      displayFailures_.erase(displayFailures_.begin());
    }
    // The revenue in force now, not the one quoted in the fill: a fill at 0.0125, then
    // SetRevenue(0.5), pays 0.5.
    record.revenue = revenue_;
  }
  // Returns before Record, so unlike a failed load, a failed display leaves no record or log
  // entry.
  if (failure) return CodedError(200, *failure, "the creative failed to display");
  Record(record);
  return HttpResponse::Json(
      200,
      json{{"revenue", record.revenue}, {"network", NetworkOf(record.format)}, {"placement", "isles_" + record.format}}
          .dump());
}

void AdNetworkServer::AddRoutes(local_services::Router& router) {
  auto call = [this, &router](const char* path, std::function<HttpResponse(const json&)> handler) {
    // The stored handler captures `this` and its own callable, but not `router`, which only the
    // registration needs.
    router.Add("POST", path, [this, handler = std::move(handler)](const HttpRequest& request) {
      if (!KeyMatches(request, "X-Sdk-Key")) return CodedError(401, 401, "unknown SDK key");
      // With exceptions off, bad JSON gives a discarded value, which is not an object and so gets
      // the 400 below.
      const json body = json::parse(request.body, nullptr, false);
      if (!body.is_object()) return CodedError(400, 400, "the body is a JSON object");
      return handler(body);
    });
  };
  call("/v1/load", [this](const json& body) { return Load(body); });
  call("/v1/impression", [this](const json& body) { return Impression(body); });
  AddHooks(router);
}

void AdNetworkServer::AddHooks(local_services::Router& router) {
  // Every hook answers 404 unless the host was started with them on.
  auto hook = [this, &router](const std::string& path, std::function<void(const json&)> action) {
    router.Add("POST", "/test/" + path, [this, action = std::move(action)](const HttpRequest& request) {
      // Read on each request, so the hooks can be switched on or off after the routes are added.
      if (!hooks_) return HttpResponse::Error(404, "not found");
      // An empty body stands for {}, so a bare POST runs the hook with its defaults.
      const json body = json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
      if (!body.is_object()) return HttpResponse::Error(400, "the body is a JSON object");
      action(body);
      return HttpResponse::Json(200, "{}");
    });
  };
  // Over HTTP a count of 0 or -3 becomes 1, while the in-process methods would queue nothing.
  auto count = [](const json& body) { return std::max(1, body.value("count", 1)); };
  hook("no_fill", [this, count](const json& body) { NoFillNext(count(body)); });
  hook("error", [this, count](const json& body) { ErrorNext(body.value("code", 500), count(body)); });
  hook("delay", [this, count](const json& body) { DelayNext(body.value("milliseconds", 0), count(body)); });
  hook("garble", [this, count](const json& body) { GarbleNext(count(body)); });
  hook("fail_display", [this, count](const json& body) { FailDisplayNext(body.value("code", -1), count(body)); });
  hook("revenue", [this](const json& body) { SetRevenue(body.value("revenue", 0.0)); });
  hook("duration", [this](const json& body) { SetDuration(body.value("seconds", 0.0)); });
  router.Add("GET", "/test/records", [this](const HttpRequest&) {
    if (!hooks_) return HttpResponse::Error(404, "not found");
    json records = json::array();
    for (const AdRecord& r : Records())
      records.push_back({{"kind", r.kind},
                         {"unit", r.unit},
                         {"format", r.format},
                         {"consent", r.consent},
                         {"creative", r.creative},
                         {"revenue", r.revenue}});
    return HttpResponse::Json(200, json{{"records", records}}.dump());
  });
}

}  // namespace ads_server
