#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineExtension.h"

namespace engine {

class Engine;

// What the phone's share sheet would be handed: a subject, a text and an
// optional link or file.
struct ShareRequest {
  std::string subject;
  std::string text;
  std::optional<std::string> link;
  std::optional<std::string> file;
};

// Stands in for the share sheet. The window backend puts the file's path
// (else the link) on the clipboard and opens the file's folder (else the
// link) through OpenURL; the headless backend only records the request.
void Share(Engine& engine, const ShareRequest& request);

// The requests a headless engine was handed, oldest first.
class ShareRecord final : public EngineExtension {
 public:
  explicit ShareRecord(Engine& engine) { (void)engine; }
  std::vector<ShareRequest> requests;
};

// The desktop's clipboard: SDL's while a window runs, else kept in memory
// for the run.
void SetClipboardText(Engine& engine, const std::string& text);
std::string ClipboardText(Engine& engine);

// How the share sheet ended.
enum class ShareResult { Shared, Cancelled, Failed };
const char* ShareResultName(ShareResult result);
// The sheet's answer and the target the player chose ("clipboard" here).
using ShareCallback = std::function<void(ShareResult, const std::string&)>;

// The share sheet of this desktop: the text goes to the clipboard and the
// answer is Shared, before the call returns. A cancel set on ShareSheet
// answers Cancelled once and copies nothing, as a player closing the sheet.
void ShareText(Engine& engine, const std::string& subject, const std::string& text, const ShareCallback& done);

class ShareSheet final : public EngineExtension {
 public:
  explicit ShareSheet(Engine& engine) { (void)engine; }
  bool cancelNext = false;
  std::string clipboard;  // the headless clipboard
  std::vector<std::string> subjects;
};

}  // namespace engine
