#include "platform/attribution/AttributionClient.h"

#include <utility>

namespace attribution {

class AttributionState {
 public:
  AttributionSettings settings;
  bool initialized = false;
  bool started = false;
};

AttributionClient::AttributionClient(AttributionSettings settings) : state_(std::make_shared<AttributionState>()) {
  state_->settings = std::move(settings);
}
AttributionClient::~AttributionClient() = default;
void AttributionClient::Init() { state_->initialized = true; }
bool AttributionClient::IsInitialized() const { return state_->initialized; }
void AttributionClient::Start() { state_->started = true; }
bool AttributionClient::IsStarted() const { return state_->started; }
std::string AttributionClient::AttributionId() const { return {}; }
void AttributionClient::OnAttributionId(IdHandler) {}
void AttributionClient::LogEvent(std::string, Fields) {}
void AttributionClient::LogAdRevenue(AdRevenue) {}
void AttributionClient::Flush() {}
size_t AttributionClient::PendingCount() const { return 0; }
size_t AttributionClient::DroppedCount() const { return 0; }
bool AttributionClient::WaitUntilSent(double) { return true; }

}  // namespace attribution
