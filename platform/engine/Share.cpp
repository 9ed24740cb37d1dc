#include "platform/engine/Share.h"

#include <SDL.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

void Share(Engine& engine, const ShareRequest& request) {
  if (engine.backend().headless()) {
    engine.GetOrAddExtension<ShareRecord>().requests.push_back(request);
    return;
  }
  const std::string shown = request.file ? *request.file : request.link.value_or(request.text);
  if (SDL_SetClipboardText(shown.c_str()) != 0)
    Log::Warning("Could not copy to the clipboard: " + std::string(SDL_GetError()));
  if (request.file) {
    const std::filesystem::path folder = std::filesystem::absolute(*request.file).parent_path();
    engine.OpenURL("file://" + folder.string());
  } else if (request.link) {
    engine.OpenURL(*request.link);
  }
}

}  // namespace engine
