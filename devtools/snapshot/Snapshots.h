#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/snapshot/ISnapshot.h"
#include "platform/engine/LogCallback.h"

// "App.txt": the application's version.
class AppSnapshot final : public ISnapshot {
 public:
  std::string FileName() const override { return "App.txt"; }
  engine::Routine Take(std::vector<uint8_t>& bytes) override;
};

// "Logs.txt": the engine's messages since the source was made. Errors and
// exceptions stop being recorded after the 30th; other kinds never do.
class LogSnapshot final : public ISnapshot {
 public:
  static constexpr int32_t kMaxErrors = 30;

  LogSnapshot();
  ~LogSnapshot() override;
  LogSnapshot(const LogSnapshot&) = delete;
  LogSnapshot& operator=(const LogSnapshot&) = delete;

  std::string FileName() const override { return "Logs.txt"; }
  engine::Routine Take(std::vector<uint8_t>& bytes) override;
  const std::string& text() const { return text_; }

 private:
  void Record(std::string_view message, std::string_view stackTrace, engine::LogType type);

  std::string text_;
  int32_t errors_ = 0;
  int callbackId_ = 0;
};

// "Database.txt": the given player preferences that exist, in the given
// order. Keys that hold credentials are left out, with one warning each: the
// file goes to whoever the writer shares it with.
class PlayerPrefsSnapshot final : public ISnapshot {
 public:
  explicit PlayerPrefsSnapshot(std::vector<std::string> keys);

  std::string FileName() const override { return "Database.txt"; }
  engine::Routine Take(std::vector<uint8_t>& bytes) override;
  const std::vector<std::string>& keys() const { return keys_; }

  static bool HoldsCredentials(std::string_view key);

 private:
  std::vector<std::string> keys_;
};

// "Screenshot.png": what every active camera sees, side by side in the
// order they were enabled, each 1080 x 1920, as 8-bit RGB. With no active
// camera the part fails.
class ScreenshotSnapshot final : public ISnapshot {
 public:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  std::string FileName() const override { return "Screenshot.png"; }
  engine::Routine Take(std::vector<uint8_t>& bytes) override;
};

// The engine's clock (UTC) as "yyyy-MM-dd HH:mm:ss".
std::string SnapshotClockText();
