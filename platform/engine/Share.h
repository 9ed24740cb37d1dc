#pragma once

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

}  // namespace engine
