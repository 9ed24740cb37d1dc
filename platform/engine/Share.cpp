/*
 * Shares text, links and files by way of the clipboard and OpenURL, or keeps them in memory when
 * the backend is headless. That memory lives in two engine extensions: ShareRecord keeps whole
 * requests, while ShareSheet keeps the headless clipboard, the subjects and a pending cancel.
 */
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
  // With a file and a link both set, the file's path is copied; the text is copied only when
  // neither is.
  const std::string shown = request.file ? *request.file : request.link.value_or(request.text);
  if (SDL_SetClipboardText(shown.c_str()) != 0)
    Log::Warning("Could not copy to the clipboard: " + std::string(SDL_GetError()));
  if (request.file) {
    // A file URL needs an absolute path, and the request may hold a relative one.
    const std::filesystem::path folder = std::filesystem::absolute(*request.file).parent_path();
    engine.OpenURL("file://" + folder.string());
  } else if (request.link) {
    engine.OpenURL(*request.link);
  }
}

void SetClipboardText(Engine& engine, const std::string& text) {
  if (engine.backend().headless()) {
    engine.GetOrAddExtension<ShareSheet>().clipboard = text;
    return;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning("Could not copy to the clipboard: " + std::string(SDL_GetError()));
}

std::string ClipboardText(Engine& engine) {
  if (engine.backend().headless()) return engine.GetOrAddExtension<ShareSheet>().clipboard;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

const char* ShareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::Shared: return "Shared";
    case ShareResult::Cancelled: return "Cancelled";
    case ShareResult::Failed: return "Failed";
  }
  return "Failed";
}

void ShareText(Engine& engine, const std::string& subject, const std::string& text, const ShareCallback& done) {
  ShareSheet& sheet = engine.GetOrAddExtension<ShareSheet>();
  // Subjects are noted before the cancel check, so cancelled shares are listed too.
  sheet.subjects.push_back(subject);
  if (sheet.cancelNext) {
    // Cleared before the callback, so a share started from inside it is not cancelled as well.
    sheet.cancelNext = false;
    if (done) done(ShareResult::Cancelled, std::string());
    return;
  }
  SetClipboardText(engine, text);
  if (done) done(ShareResult::Shared, "clipboard");
}

}  // namespace engine
