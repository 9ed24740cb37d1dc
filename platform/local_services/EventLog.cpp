/*
 * Writes events to a file as one JSON object per line and reads them back, and makes random
 * hexadecimal ids. Writers in this process take turns through the log's mutex, while Read takes no
 * lock and needs only a path. The id generator is separate from the log and keeps its own lock.
 */
#include "platform/local_services/EventLog.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

namespace local_services {

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {}

void EventLog::Write(const LoggedEvent& event) {
  nlohmann::json line = {{"destination", event.destination}, {"name", event.name}, {"fields", event.fields}};
  if (!event.attributionId.empty()) line["attribution_id"] = event.attributionId;
  // Without indentation dump escapes line breaks inside texts, so one event stays one line;
  // invalid UTF-8 is replaced instead of throwing.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  // Opened per line, so a reader sees whole lines and a removed file comes back.
  if (FILE* out = std::fopen(file_.c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
}

std::vector<LoggedEvent> EventLog::Read(const std::filesystem::path& file) {
  std::vector<LoggedEvent> events;
  std::ifstream in(file, std::ios::binary);
  std::string text;
  while (std::getline(in, text)) {
    // With exceptions off, bad JSON gives a discarded value, which is no object and is skipped
    // below.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) continue;
    LoggedEvent event;
    event.destination = line.value("destination", "");
    event.name = line.value("name", "");
    if (const auto fields = line.find("fields"); fields != line.end() && fields->is_object())
      for (const auto& [key, value] : fields->items())
        if (value.is_string()) event.fields[key] = value.get<std::string>();
    event.attributionId = line.value("attribution_id", "");
    events.push_back(std::move(event));
  }
  return events;
}

std::string RandomHex32() {
  static std::mutex mutex;
  static std::random_device device;
  std::lock_guard lock(mutex);
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 4; ++i) {
    uint32_t word = device();
    // Lowest four bits first: 0x1234abcd is written "dcba4321". Four words of eight digits make
    // 32.
    for (int j = 0; j < 8; ++j, word >>= 4) text += digits[word & 15];
  }
  return text;
}

}  // namespace local_services
