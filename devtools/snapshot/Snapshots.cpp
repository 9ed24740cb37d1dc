/*
 * Produces the version, log, preferences and screenshot parts of a snapshot. Each Take replaces
 * the caller's bytes and finishes without awaiting. The log source differs in that it gathers text
 * from its construction on through an engine callback, while the others read the engine's state
 * when taken. Failures in the screenshot leave as exceptions for the awaiting routine to handle.
 */
#include "devtools/snapshot/Snapshots.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/PlaceholderRenderer.h"

namespace {

void Assign(std::vector<uint8_t>& bytes, std::string_view text) { bytes.assign(text.begin(), text.end()); }

const char* KindName(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error: return "Error";
    case engine::LogType::Assert: return "Assert";
    case engine::LogType::Warning: return "Warning";
    case engine::LogType::Log: return "Log";
    case engine::LogType::Exception: return "Exception";
  }
  return "Log";
}

}  // namespace

std::string SnapshotClockText() {
  // Without an engine the clock reads 0, which gives "1970-01-01 00:00:00", so a message logged
  // that early can still be stamped.
  const double now = engine::Engine::HasCurrent() ? engine::Current().wallClock().Now() : 0;
  std::string iso = DateTime::FromUnixSeconds(now).ToIsoString();  // "2026-12-30T12:00:00Z"
  // Keeps the 19 characters of date and time and drops the rest: "2026-12-30T12:00:00Z" ends as
  // "2026-12-30 12:00:00" once index 10 becomes a space.
  iso = iso.substr(0, 19);
  if (iso.size() > 10) iso[10] = ' ';
  return iso;
}

engine::Routine AppSnapshot::Take(std::vector<uint8_t>& bytes) {
  Assign(bytes, "Version: " + engine::Current().application().version);
  co_return;
}

// The callback holds this, so the destructor must remove it; a copy would share the callback id,
// which is why copying is deleted.
LogSnapshot::LogSnapshot() {
  callbackId_ = engine::Log::AddMessageCallback([this](std::string_view message, std::string_view stackTrace,
                                                       engine::LogType type) { Record(message, stackTrace, type); });
}

LogSnapshot::~LogSnapshot() { engine::Log::RemoveMessageCallback(callbackId_); }

void LogSnapshot::Record(std::string_view message, std::string_view stackTrace, engine::LogType type) {
  // Asserts do not count as errors here, so the limit never holds them back.
  const bool error = type == engine::LogType::Error || type == engine::LogType::Exception;
  if (error) {
    if (errors_ >= kMaxErrors) return;
    ++errors_;
  }
  const std::string now = SnapshotClockText();
  text_ += engine::Concat("[", now, "] [", KindName(type), "] ", message, "\n", stackTrace, "\n");
  // Written once, right after the 30th error: that call raises errors_ to 30, and the 31st returns
  // above.
  if (error && errors_ == kMaxErrors)
    text_ += engine::Concat("[", now, "] Too much errors, stopping logging errors.\n");
}

engine::Routine LogSnapshot::Take(std::vector<uint8_t>& bytes) {
  Assign(bytes, text_);
  co_return;
}

// Matches the words anywhere in the key, ignoring case: "AuthToken" and "my_session_id" both
// match. "user_id_key" has to be the whole key.
bool PlayerPrefsSnapshot::HoldsCredentials(std::string_view key) {
  std::string lower(key);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 5> kWords = {"token", "secret", "password", "session", "auth"};
  if (lower == "user_id_key") return true;
  return std::any_of(kWords.begin(), kWords.end(),
                     [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// Filtering happens once, here, so keys() and Take see only the keys that were kept. The warning
// names the key but not its value.
PlayerPrefsSnapshot::PlayerPrefsSnapshot(std::vector<std::string> keys) {
  for (std::string& key : keys) {
    if (HoldsCredentials(key)) {
      Dbg::LogWarning("The snapshot leaves out the preference '" + key + "', which holds credentials");
      continue;
    }
    keys_.push_back(std::move(key));
  }
}

engine::Routine PlayerPrefsSnapshot::Take(std::vector<uint8_t>& bytes) {
  const engine::Prefs& prefs = engine::Current().prefs();
  std::string text;
  for (const std::string& key : keys_)
    if (prefs.HasKey(key)) text += engine::Concat(key, "\n", prefs.GetString(key), "\n\n");
  Assign(bytes, text);
  co_return;
}

engine::Routine ScreenshotSnapshot::Take(std::vector<uint8_t>& bytes) {
  // A copy: rendering runs no behaviour, but a camera could be enabled meanwhile.
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  if (cameras.empty()) throw std::runtime_error("ScreenshotSnapshot: no active camera");
  engine::Engine& engine = engine::Current();
  const size_t width = static_cast<size_t>(kWidth) * cameras.size();
  // Three bytes per pixel for the whole strip: two cameras make 2160 x 1920, or 12,441,600 bytes.
  std::vector<uint8_t> rgb(width * kHeight * 3);
  engine::RgbaImage shot;
  for (size_t i = 0; i < cameras.size(); ++i) {
    std::string error;
    if (!engine::RenderCameraToImage(engine, *cameras[i], kWidth, kHeight, shot, error))
      throw std::runtime_error("ScreenshotSnapshot: " + error);
    // Copies row by row because a camera's rows are not adjacent in the strip. For the second of
    // two cameras, row 2 starts at pixel 2 * 2160 + 1080 = 5400, byte 16200. The source has four
    // bytes per pixel, and copying three drops alpha.
    for (size_t y = 0; y < kHeight; ++y) {
      const uint8_t* from = &shot.pixels[y * kWidth * 4];
      uint8_t* to = &rgb[(y * width + i * kWidth) * 3];
      for (size_t x = 0; x < kWidth; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
    }
  }
  std::string error;
  if (!engine::EncodePngRgb(static_cast<int>(width), kHeight, rgb, bytes, error))
    throw std::runtime_error("ScreenshotSnapshot: " + error);
  co_return;
}
