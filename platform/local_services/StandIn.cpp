/*
 * Runs small HTTP servers that take events into a shared log and can be told to misbehave. The
 * base class owns the server, the queue of faults and the batch parsing, and the derived classes
 * add routes built from these. An event request passes the key check, then the fault queue, and
 * only then is its batch read and logged. Handlers run on the server's thread while the controls
 * are called from others, so faults and links each have a mutex and the counters are atomic.
 */
#include "platform/local_services/StandIn.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace local_services {

StandIn::StandIn(std::string key, std::shared_ptr<EventLog> log, uint16_t port)
    : key_(std::move(key)), log_(std::move(log)), port_(port) {}

// Release comes first because Stop joins the server's thread, which a held request would block
// forever. Anyone calling Stop while a request hangs must likewise call Release before it.
StandIn::~StandIn() {
  Release();
  Stop();
}

bool StandIn::Start(std::string& error) {
  // Built once and reused, so a restart keeps its routes and port. AddRoutes is virtual, so it can
  // be called here but not from the base constructor, where the derived part does not exist yet.
  if (!server_) {
    Router router;
    router.Add("GET", "/health", [](const HttpRequest&) { return HttpResponse::Json(200, "{\"ok\":true}"); });
    AddRoutes(router);
    ServerOptions options;
    options.port = port_;
    server_ = std::make_unique<HttpServer>(std::move(router), options);
  }
  return server_->Start(error);
}

void StandIn::Stop() {
  if (server_) server_->Stop();
}

bool StandIn::IsRunning() const { return server_ && server_->IsRunning(); }
// Before the first Start this is the requested port, which may be 0.
uint16_t StandIn::port() const { return server_ ? server_->port() : port_; }
std::string StandIn::url() const { return server_ ? server_->url() : std::string(); }

// Faults queue up behind earlier ones: two ServerError and then one Hang give 503, 503 and a held
// request. A count of zero or less adds nothing.
void StandIn::FailNext(Fault fault, int count) {
  std::lock_guard lock(faultMutex_);
  for (int i = 0; i < count; ++i) faults_.push_back(fault);
}

void StandIn::Release() {
  {
    std::lock_guard lock(faultMutex_);
    releasing_ = true;
    // Hangs still queued go too, or the next request would be held again. Other faults stay in the
    // queue.
    faults_.erase(std::remove(faults_.begin(), faults_.end(), Fault::Hang), faults_.end());
  }
  released_.notify_all();
}

int StandIn::Hanging() const {
  std::lock_guard lock(faultMutex_);
  return hanging_;
}

// Uses up one fault per call. It is called after the key check, so a request refused with 401
// leaves the queue as it was.
std::optional<HttpResponse> StandIn::TakeFault() {
  std::unique_lock lock(faultMutex_);
  if (faults_.empty()) return std::nullopt;
  const Fault fault = faults_.front();
  faults_.erase(faults_.begin());
  if (fault == Fault::Hang) {
    // Clears what an earlier Release left behind; otherwise the wait below would end at once.
    releasing_ = false;
    ++hanging_;
    // The wait gives up the mutex, so Hanging and Release can get in. It does keep the server's
    // only thread, so even /health goes unanswered meanwhile.
    released_.wait(lock, [this] { return releasing_; });
    --hanging_;
    // A released request goes on as if there had been no fault.
    return std::nullopt;
  }
  if (fault == Fault::ServerError) return HttpResponse::Error(503, "unavailable");
  // JSON cut off in the middle, under a status that claims success.
  return HttpResponse::Json(200, "{\"accep");
}

bool StandIn::KeyMatches(const HttpRequest& request, const char* header) const {
  // Header returns an empty text when the header is absent, so without the first test an empty key
  // would let such requests in.
  return !key_.empty() && request.Header(header) == key_;
}

HttpResponse StandIn::TakeBatch(const HttpRequest& request, const std::string& destination,
                                const std::string& attributionId) {
  // Bad JSON gives a discarded value instead of an exception; it is no object, so it is answered
  // with 400 below.
  const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  const auto events = body.is_object() ? body.find("events") : body.end();
  if (!body.is_object() || events == body.end() || !events->is_array())
    return HttpResponse::Error(400, "a batch is an object with an array \"events\"");
  // Events are gathered first and logged only when all are valid: if the third of five is bad,
  // none is written, and a client can send the whole batch again without doubling the first two.
  // An empty array is accepted as 0 events.
  std::vector<LoggedEvent> taken;
  for (const nlohmann::json& item : *events) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
      return HttpResponse::Error(400, "every event has a text \"name\"");
    LoggedEvent event{destination, item["name"].get<std::string>(), {}, attributionId};
    if (const auto fields = item.find("fields"); fields != item.end()) {
      if (!fields->is_object()) return HttpResponse::Error(400, "\"fields\" is an object of texts");
      for (const auto& [key, value] : fields->items()) {
        if (!value.is_string()) return HttpResponse::Error(400, "\"fields\" is an object of texts");
        event.fields[key] = value.get<std::string>();
      }
    }
    taken.push_back(std::move(event));
  }
  for (const LoggedEvent& event : taken) log_->Write(event);
  // Counted after the writing, so whoever sees the new count does not get ahead of the log.
  received_ += taken.size();
  return HttpResponse::Json(200, nlohmann::json{{"accepted", taken.size()}}.dump());
}

AnalyticsCollector::AnalyticsCollector(std::string sdkKey, std::shared_ptr<EventLog> log, uint16_t port)
    : StandIn(std::move(sdkKey), std::move(log), port) {}

void AnalyticsCollector::AddRoutes(Router& router) {
  router.Add("POST", "/v1/events", [this](const HttpRequest& request) {
    if (!KeyMatches(request, "X-Sdk-Key")) return HttpResponse::Error(401, "unknown SDK key");
    if (auto fault = TakeFault()) return *fault;
    return TakeBatch(request, "event_sdk", "");
  });
}

AttributionServer::AttributionServer(std::string devKey, std::shared_ptr<EventLog> log, uint16_t port)
    : StandIn(std::move(devKey), std::move(log), port) {}

void AttributionServer::AddRoutes(Router& router) {
  router.Add("POST", "/v1/launch", [this](const HttpRequest& request) {
    if (!KeyMatches(request, "X-Dev-Key")) return HttpResponse::Error(401, "unknown dev key");
    if (auto fault = TakeFault()) return *fault;
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    std::string id;
    if (body.is_object() && body.contains("attribution_id") && body["attribution_id"].is_string())
      id = body["attribution_id"].get<std::string>();
    // An install that has one keeps it: the id names the install, not the server's run.
    nlohmann::json answer = nlohmann::json::object();
    // A missing, empty or non-text id lands here, as does a body that is not JSON; each gets a new
    // id.
    if (id.empty()) {
      id = RandomHex32();
      ++issued_;
      // A new install that came through one of this server's links gets its parameters.
      if (body.is_object() && body.contains("install_referrer") && body["install_referrer"].is_string())
        if (const std::string made = Made(body["install_referrer"].get<std::string>()); !made.empty())
          answer["deep_link"] = nlohmann::json::parse(made)["parameters"];
    }
    answer["attribution_id"] = id;
    return HttpResponse::Json(200, answer.dump());
  });
  router.Add("POST", "/v1/events", [this](const HttpRequest& request) {
    if (!KeyMatches(request, "X-Dev-Key")) return HttpResponse::Error(401, "unknown dev key");
    if (auto fault = TakeFault()) return *fault;
    return TakeBatch(request, "attribution", request.Header("X-Attribution-Id"));
  });
  router.Add("POST", "/v1/links", [this](const HttpRequest& request) {
    if (!KeyMatches(request, "X-Dev-Key")) return HttpResponse::Error(401, "unknown dev key");
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    const auto parameters = body.is_object() ? body.find("parameters") : body.end();
    if (!body.is_object() || !body.contains("template") || !body["template"].is_string() || parameters == body.end() ||
        !parameters->is_object())
      return HttpResponse::Error(400, "a link is {\"template\": text, \"parameters\": {text: text}}");
    // One value that is not a text refuses the link before anything is stored.
    for (const auto& [name, value] : parameters->items())
      if (!value.is_string()) return HttpResponse::Error(400, "\"parameters\" is an object of texts");
    const std::string id = RandomHex32().substr(0, 12);
    {
      std::lock_guard lock(linksMutex_);
      // Kept as finished JSON, which a GET returns unchanged and a launch parses again. The links
      // live in this object, so they survive a Stop and Start.
      links_[id] = nlohmann::json{{"template", body["template"]}, {"parameters", *parameters}}.dump();
    }
    return HttpResponse::Json(200, nlohmann::json{{"link", url() + "/l/" + id}}.dump());
  });
  router.AddPrefix("GET", "/l/", [this](const HttpRequest& request) {
    // Puts the full link together again so that Made serves both this route and the launch. The
    // path carries no query, so a query on the link does not hinder the lookup.
    const std::string made = Made(url() + request.path);
    return made.empty() ? HttpResponse::Error(404, "no such link") : HttpResponse::Json(200, made);
  });
}

std::string AttributionServer::Made(const std::string& link) {
  const std::string stem = url() + "/l/";
  // rfind from position 0 tests only the start of the text, so a link with another host or port is
  // not recognised.
  if (link.rfind(stem, 0) != 0) return std::string();
  std::lock_guard lock(linksMutex_);
  // All that follows the stem must be the id: "/l/0a1b2c3d4e5f" looks up "0a1b2c3d4e5f", and
  // anything appended to it finds nothing.
  const auto found = links_.find(link.substr(stem.size()));
  return found == links_.end() ? std::string() : found->second;
}

}  // namespace local_services
