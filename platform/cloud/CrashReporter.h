#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace sdk_upload {
class Uploader;
}

namespace cloud {

class CloudClient;

// The crash reporter: custom keys, the user id, log messages and exceptions
// as records, sent in batches from a worker thread. Until Start, and while
// the server is down, they wait in a capped queue file in the data folder.
class CrashReporter {
 public:
  // `dataDir` empty: the queue lives only in memory.
  CrashReporter(const CloudClient& client, const std::filesystem::path& dataDir);
  ~CrashReporter();
  CrashReporter(const CrashReporter&) = delete;
  CrashReporter& operator=(const CrashReporter&) = delete;

  // Lets the records go, the queued ones first.
  void Start();
  void SetCustomKey(const std::string& key, const std::string& value);
  void SetUserId(const std::string& id);
  void Log(const std::string& message);
  void RecordException(const std::string& message, const std::string& stackTrace);

  size_t PendingCount() const;
  // For tests and shutdown only, never on a frame.
  bool WaitUntilSent(double seconds);

 private:
  std::unique_ptr<sdk_upload::Uploader> uploader_;
  bool started_ = false;
};

}  // namespace cloud
