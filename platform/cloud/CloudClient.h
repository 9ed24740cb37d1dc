#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/cloud/Task.h"

namespace http {
class HttpClient;
}

namespace cloud {

// The ids of the project file. They identify the project, so none is ever logged.
struct ProjectInfo {
  std::string projectId;
  std::string appId;
  std::string apiKey;
  std::string storageBucket;
  std::string webClientId;
};

// Reads the project file; false with the reason when it does not read or
// lacks the project id or the app id.
bool ReadProjectFile(const std::filesystem::path& file, ProjectInfo& out, std::string& error);

// Whether the address may carry requests: https anywhere, plain http only to
// a loopback host.
bool IsAcceptedAddress(std::string_view url);

enum class DependencyStatus { Available, NoCloudAddress, ProjectFileUnreadable };
const char* ToString(DependencyStatus status);

struct CloudSettings {
  std::string url;  // the cloud's address from the services file; empty: none
  std::string key;  // sent with every call, never logged
  std::filesystem::path projectFile;
  Poster poster;
  double timeoutSeconds = 15;
  // For tests: the dependency check waits this long, and answers this
  // status when one is given.
  double checkDelaySeconds = 0;
  const DependencyStatus* checkStatus = nullptr;
};

// The cloud client: the dependency check, and calls of a kind
// ("remote_config/fetch", "crash/records"...) as JSON over HTTP, each ending
// as a task result posted through the poster.
class CloudClient {
 public:
  explicit CloudClient(CloudSettings settings);
  // Aborts the calls in flight; their completions are not run.
  ~CloudClient();
  CloudClient(const CloudClient&) = delete;
  CloudClient& operator=(const CloudClient&) = delete;

  // Blocks the calling thread: callers run it off the main thread. Reads the
  // project file and keeps its ids when available.
  DependencyStatus CheckDependencies();
  const ProjectInfo& project() const { return project_; }
  bool HasAddress() const { return !url_.empty(); }
  // The accepted address, empty when none; and the key, for the clients
  // that send batches of their own.
  const std::string& url() const { return url_; }
  const std::string& key() const { return settings_.key; }

  // Posts `body` to the kind's route; `done` runs through the poster.
  void Call(const std::string& kind, const nlohmann::json& body, Completion done);
  // Runs the action through the poster (at once without one): a call that
  // needs no network still completes later, never inside the call.
  void Post(std::function<void()> action) const;
  // The same, waited for on the calling thread (the workers' form).
  TaskResult CallAndWait(const std::string& kind, const nlohmann::json& body);

 private:
  struct Alive;
  TaskResult Read(long status, const std::string& body, const std::string& error) const;

  CloudSettings settings_;
  std::string url_;
  ProjectInfo project_;
  std::unique_ptr<http::HttpClient> http_;
  std::shared_ptr<Alive> alive_;
};

}  // namespace cloud
