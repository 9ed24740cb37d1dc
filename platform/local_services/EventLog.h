#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace local_services {

struct LoggedEvent {
  std::string destination;  // "event_sdk" or "attribution"
  std::string name;
  std::map<std::string, std::string> fields;
  std::string attributionId;  // the sender's, for the attribution server's events
};

// What the stand-ins received, one JSON line per event appended to a file
// that tests and scripts read: {"destination", "name", "fields"[, "attribution_id"]}.
// The servers share one; it takes lines from any thread.
class EventLog {
 public:
  explicit EventLog(std::filesystem::path file);

  void Write(const LoggedEvent& event);
  const std::filesystem::path& file() const { return file_; }
  // Every line of the file, in order; lines that do not read are skipped.
  static std::vector<LoggedEvent> Read(const std::filesystem::path& file);

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
};

// A random key or id of 32 lower-case hexadecimal digits, from the OS's entropy.
std::string RandomHex32();

}  // namespace local_services
