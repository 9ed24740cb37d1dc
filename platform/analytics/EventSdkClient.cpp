/*
 * Sets up one sdk_upload::Uploader from the settings and passes events, flushes and counts on to
 * it; Init, which acts once, loads its queue and starts it.
 */
#include "platform/analytics/EventSdkClient.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/http/Request.h"
#include "platform/sdk_upload/Uploader.h"

namespace analytics_sdk {

EventSdkClient::EventSdkClient(EventSdkSettings settings) : settings_(std::move(settings)) {
  sdk_upload::UploaderSettings upload;
  upload.label = "Event SDK";
  upload.url = settings_.endpoint + "/v1/events";
  upload.headers = {{"X-Sdk-Key", settings_.sdkKey}};
  if (!settings_.dataDir.empty()) upload.queueFile = settings_.dataDir / "event_sdk_queue.jsonl";
  uploader_ = std::make_unique<sdk_upload::Uploader>(std::move(upload));
}

// Defined here, where Uploader is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
EventSdkClient::~EventSdkClient() = default;

void EventSdkClient::Init() {
  if (initialized_) return;
  initialized_ = true;
  if (settings_.sdkKey.empty()) engine::Log::Warning("Event SDK: the SDK key is missing");
  engine::Log::Info("Event SDK: sending to " + http::UrlForLog(settings_.endpoint));
  // Loads before starting, so events kept from an earlier run are queued when sending begins.
  uploader_->Load();
  uploader_->Start();
}

bool EventSdkClient::IsInitialized() const { return initialized_; }

void EventSdkClient::CustomEvent(std::string name, Fields fields) { uploader_->Add("event", name, fields); }

void EventSdkClient::Flush() { uploader_->Flush(); }
size_t EventSdkClient::PendingCount() const { return uploader_->PendingCount(); }
size_t EventSdkClient::DroppedCount() const { return uploader_->DroppedCount(); }
bool EventSdkClient::WaitUntilSent(double seconds) { return uploader_->WaitUntilSent(seconds); }

}  // namespace analytics_sdk
