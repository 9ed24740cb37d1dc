#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/Request.h"
#include "platform/sdk_upload/Poster.h"

namespace http {
class HttpClient;
class Transfer;
}  // namespace http

namespace sdk_upload {

using Fields = std::map<std::string, std::string>;

struct UploaderSettings {
  std::string label;  // names the client in log lines
  std::string url;    // where batches are posted
  // Headers of every request; they carry the keys, so they are never logged.
  std::vector<http::Header> headers;
  std::filesystem::path queueFile;  // empty: the queue lives only in memory
  size_t maxEvents = 10000;
  size_t maxBytes = size_t{4} << 20;
  size_t batchSize = 100;
  double firstRetrySeconds = 0.5;
  double maxRetrySeconds = 5;
  // A burst of events is written to the queue file once, this long after its first.
  double writeDelaySeconds = 0.2;
};

// One answer of the server, or why none came.
struct Exchange {
  long status = 0;
  std::string body;
  std::string error;
  bool Answered() const { return error.empty() && status != 0; }
};

// The sending half both SDK clients share: a capped queue of events, kept in
// a file so a restart loses nothing, sent a batch at a time from a worker
// thread. A batch leaves the queue only when the server has taken all of it;
// any other outcome keeps it in front and tries again after a back-off that
// doubles up to its cap. A full queue drops its oldest events.
class Uploader {
 public:
  // Runs on the worker once started, before any batch goes, until it returns
  // true; false tries again after a back-off (the client's launch call).
  using Prepare = std::function<bool(Uploader&)>;
  // Adds what each batch's request needs to its headers, on the worker.
  using Decorate = std::function<void(std::vector<http::Header>& headers)>;

  explicit Uploader(UploaderSettings settings, Prepare prepare = {}, Decorate decorate = {});
  // Writes what is unsent to the queue file and joins the worker.
  ~Uploader();
  Uploader(const Uploader&) = delete;
  Uploader& operator=(const Uploader&) = delete;

  // Reads the queue file (its events go before any given since) and starts the worker.
  void Load();
  // Lets the worker send; until then events only queue.
  void Start();
  void Add(const std::string& kind, const std::string& name, const Fields& fields);
  void Flush();
  size_t PendingCount() const;
  size_t DroppedCount() const;
  bool WaitUntilSent(double seconds);

  // A request and its answer, waited for on the calling (worker) thread.
  Exchange Post(const std::string& url, const std::vector<http::Header>& headers, std::string body);
  const UploaderSettings& settings() const { return settings_; }

 private:
  struct Entry {
    uint64_t seq;
    std::shared_ptr<const std::string> line;  // the event as one JSON object
  };
  using Clock = std::chrono::steady_clock;

  void Run();
  std::deque<Entry> ReadStored(size_t& bytes) const;
  void MergeStoredLocked(std::deque<Entry> stored, size_t storedBytes);
  void TrimLocked();
  void WriteQueueLocked(std::unique_lock<std::mutex>& lock);
  void SendLocked(std::unique_lock<std::mutex>& lock);
  void FailLocked(const std::string& why);

  UploaderSettings settings_;
  Prepare prepare_;
  Decorate decorate_;
  bool preparePending_ = false;
  std::unique_ptr<http::HttpClient> client_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> queue_;
  size_t bytes_ = 0;
  uint64_t nextSeq_ = 1;
  size_t dropped_ = 0;
  size_t droppedUnreported_ = 0;
  bool dirty_ = false;
  Clock::time_point writeAt_{};
  Clock::time_point nextAttempt_{};
  double backoff_ = 0;
  bool warnedFailure_ = false;
  bool loaded_ = false;
  bool loadRequested_ = false;
  bool started_ = false;
  bool stopping_ = false;
  std::shared_ptr<http::Transfer> inFlight_;
  std::thread worker_;
};

}  // namespace sdk_upload
