#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_services/StandIn.h"

namespace ads_server {

// One load or impression as the network took it.
struct AdRecord {
  std::string kind;  // "load" or "impression"
  std::string unit;
  std::string format;
  bool consent = false;
  std::string creative;
  double revenue = 0;  // impressions
};

// The ad network: POST /v1/load and /v1/impression with the SDK key
// in "X-Sdk-Key", JSON both ways. A load answers {"fill": {"creative",
// "network", "label", "placement", "revenue", "duration", "reward":
// {"label", "amount"}}} or {"error": {"code", "message"}} (204: no fill); an
// impression answers {"revenue", "network", "placement"} or an error, which
// the SDK takes as a failure to display. Every load and impression is
// recorded, with the consent flag sent, and written to the event log as
// "ad_load" and "ad_impression" (destination "ad_network").
//
// Hooks (in-process, or over /test/ when the host runs with them on) give
// no fill, an error code, a delay, a garbled reply, a set revenue or
// duration, or a failure to display.
class AdNetworkServer final : public local_services::StandIn {
 public:
  AdNetworkServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port = 0);
  ~AdNetworkServer() override;

  void EnableTestHooks(bool on) { hooks_ = on; }

  void NoFillNext(int count = 1);
  void ErrorNext(int code, int count = 1);
  void DelayNext(int milliseconds, int count = 1);
  void GarbleNext(int count = 1);
  void FailDisplayNext(int code, int count = 1);
  // What every later fill pays and lasts.
  void SetRevenue(double revenue);
  void SetDuration(double seconds);

  std::vector<AdRecord> Records() const;
  std::vector<AdRecord> Loads() const;
  std::vector<AdRecord> Impressions() const;

 protected:
  void AddRoutes(local_services::Router& router) override;

 private:
  struct Trouble {
    enum Kind { NoFill, Error, Delay, Garble } kind;
    int code = 0;
    int milliseconds = 0;
  };
  std::optional<Trouble> Take(std::vector<Trouble>& queue);
  local_services::HttpResponse Load(const nlohmann::json& body);
  local_services::HttpResponse Impression(const nlohmann::json& body);
  void Record(AdRecord record);
  void AddHooks(local_services::Router& router);

  std::shared_ptr<local_services::EventLog> log_;
  std::atomic<bool> hooks_{false};
  mutable std::mutex mutex_;
  std::vector<Trouble> loadTrouble_;
  std::vector<int> displayFailures_;
  double revenue_ = 0.0125;
  double duration_ = 5;
  uint64_t creatives_ = 0;
  std::vector<AdRecord> records_;
};

}  // namespace ads_server
