#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_services/EventLog.h"
#include "platform/local_services/HttpServer.h"

namespace local_services {

// What a stand-in answers in place of its next replies, to show how the
// clients cope with a server in trouble.
enum class Fault {
  ServerError,  // 503
  Malformed,    // 200 with a body that is not the answer
  Hang,         // no answer until Release
};

// The part every stand-in shares: its server on a port of its own, the key
// its clients must send, the faults asked for, and the event log.
class StandIn {
 public:
  StandIn(std::string key, std::shared_ptr<EventLog> log, uint16_t port);
  virtual ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  bool Start(std::string& error);
  void Stop();
  bool IsRunning() const;
  uint16_t port() const;
  std::string url() const;
  const std::string& key() const { return key_; }

  // The next `count` requests that carry events get the fault's answer.
  void FailNext(Fault fault, int count);
  // Lets the requests a Hang holds go on, and ends the hanging.
  void Release();
  // Requests a Hang holds now.
  int Hanging() const;
  // Events taken and logged since the start.
  size_t ReceivedCount() const { return received_; }

 protected:
  // Adds the stand-in's routes; GET /health is every stand-in's.
  virtual void AddRoutes(Router& router) = 0;
  // The answer a fault asks for in place of this request's, if any.
  std::optional<HttpResponse> TakeFault();
  bool KeyMatches(const HttpRequest& request, const char* header) const;
  // Reads a batch {"events": [{"name", "fields": {text: text}}...]} and logs
  // every event; the answer names how many it took.
  HttpResponse TakeBatch(const HttpRequest& request, const std::string& destination, const std::string& attributionId);

 private:
  std::string key_;
  std::shared_ptr<EventLog> log_;
  uint16_t port_;
  std::unique_ptr<HttpServer> server_;
  mutable std::mutex faultMutex_;
  std::condition_variable released_;
  std::vector<Fault> faults_;
  bool releasing_ = false;
  int hanging_ = 0;
  std::atomic<size_t> received_{0};
};

// The event SDK's collector: POST /v1/events with the SDK key in "X-Sdk-Key".
class AnalyticsCollector final : public StandIn {
 public:
  AnalyticsCollector(std::string sdkKey, std::shared_ptr<EventLog> log, uint16_t port = 0);

 protected:
  void AddRoutes(Router& router) override;
};

// The attribution SDK's server, with the dev key in "X-Dev-Key":
// POST /v1/launch {"attribution_id"} answers the install's id, issuing a new
// one when none is given; POST /v1/events takes in-app events and advert
// revenue from the install named by "X-Attribution-Id"; POST /v1/links
// {"template", "parameters"} makes an invite link, GET /l/<id>, which
// answers the link's template and parameters; a launch without an id that
// names one of these links as "install_referrer" gets its parameters as
// "deep_link".
class AttributionServer final : public StandIn {
 public:
  AttributionServer(std::string devKey, std::shared_ptr<EventLog> log, uint16_t port = 0);
  // Ids issued since the start.
  size_t IssuedCount() const { return issued_; }

 protected:
  void AddRoutes(Router& router) override;

 private:
  std::atomic<size_t> issued_{0};
  // The JSON of a link this server made, empty for any other text.
  std::string Made(const std::string& link);

  std::mutex linksMutex_;
  std::map<std::string, std::string> links_;  // id to the link's JSON
};

}  // namespace local_services
