#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/ads/analytics/AnalyticsService.h"

namespace backend_testing {

// Takes the "social" events, with the thread each came on.
class SocialRecorder final : public AbstractAnalyticsAdapter {
 public:
  explicit SocialRecorder(std::vector<std::string>* into)
      : AbstractAnalyticsAdapter(AnalyticsEventType::Framework), into(into) {}
  void TrackCustomEvent(const std::string& name, const Json& data, const PayloadRegistry&,
                        const PayloadRegistry&) override {
    into->push_back(name + " " + data.dump() + (std::this_thread::get_id() == mainThread ? "" : " off-main"));
  }
  std::thread::id mainThread = std::this_thread::get_id();

 private:
  std::vector<std::string>* into;
};

inline AnalyticsAdapterMap Recorder(std::vector<std::string>* into) {
  AnalyticsAdapterMap adapters;
  adapters.Add(std::make_unique<SocialRecorder>(into));
  return adapters;
}

}  // namespace backend_testing
