#include "app/LocalServices.h"

#include <memory>
#include <utility>

#include "platform/analytics/EventSdkClient.h"
#include "platform/attribution/AttributionClient.h"

namespace {

struct State {
  std::filesystem::path servicesFile;
  bool built = false;
  std::unique_ptr<analytics_sdk::EventSdkClient> eventSdk;
  std::unique_ptr<attribution::AttributionClient> attribution;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

namespace LocalServices {

void Configure(std::filesystem::path servicesFile) { Current().servicesFile = std::move(servicesFile); }

LocalServiceClients Clients() {
  State& state = Current();
  state.built = true;
  return {state.eventSdk.get(), state.attribution.get()};
}

void Shutdown() {
  State& state = Current();
  state.eventSdk.reset();
  state.attribution.reset();
  state.built = false;
}

}  // namespace LocalServices
