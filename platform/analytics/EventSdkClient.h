#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk_upload/Poster.h"

namespace analytics_sdk {

using Poster = sdk_upload::Poster;
using Fields = std::map<std::string, std::string>;

struct EventSdkSettings {
  std::string endpoint;           // the collector's address, such as http://127.0.0.1:4100
  std::string sdkKey;             // sent with every batch, never logged
  std::filesystem::path dataDir;  // holds the queue file; empty: the queue lives only in memory
  Poster poster;
};

}  // namespace analytics_sdk

namespace sdk_upload {
class Uploader;
}  // namespace sdk_upload

namespace analytics_sdk {

// The event SDK: custom events with a name and a text map, sent in batches
// from a worker thread. What is not yet sent waits in a queue file in the
// data folder, so it survives a restart; a call never waits for the network.
class EventSdkClient {
 public:
  explicit EventSdkClient(EventSdkSettings settings);
  // Keeps what is unsent in the queue file and joins the worker.
  ~EventSdkClient();
  EventSdkClient(const EventSdkClient&) = delete;
  EventSdkClient& operator=(const EventSdkClient&) = delete;

  // Reads the queue file and starts sending. Events given before Init wait.
  void Init();
  bool IsInitialized() const;
  void CustomEvent(std::string name, Fields fields);

  // Asks the worker to send what waits now, without back-off.
  void Flush();
  // Events neither sent nor dropped.
  size_t PendingCount() const;
  // Events dropped because the queue was full, since construction.
  size_t DroppedCount() const;
  // Blocks until nothing is pending or the time is up; true when nothing is
  // pending. For tests and shutdown only, never on a frame.
  bool WaitUntilSent(double seconds);

 private:
  EventSdkSettings settings_;
  std::unique_ptr<sdk_upload::Uploader> uploader_;
  bool initialized_ = false;
};

}  // namespace analytics_sdk
