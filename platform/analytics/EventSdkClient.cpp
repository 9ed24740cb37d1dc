#include "platform/analytics/EventSdkClient.h"

#include <utility>

#include "platform/sdk_upload/Uploader.h"

namespace analytics_sdk {

EventSdkClient::EventSdkClient(EventSdkSettings settings) : settings_(std::move(settings)) {}
EventSdkClient::~EventSdkClient() = default;
void EventSdkClient::Init() { initialized_ = true; }
bool EventSdkClient::IsInitialized() const { return initialized_; }
void EventSdkClient::CustomEvent(std::string, Fields) {}
void EventSdkClient::Flush() {}
size_t EventSdkClient::PendingCount() const { return 0; }
size_t EventSdkClient::DroppedCount() const { return 0; }
bool EventSdkClient::WaitUntilSent(double) { return true; }

}  // namespace analytics_sdk
