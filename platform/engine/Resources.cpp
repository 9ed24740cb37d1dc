/*
 * Maps content paths to files below root_ and to factories that build objects. Text goes through
 * Locate, which checks the path before touching the disk; templates come from the registered table
 * first and then from the optional fallback. Failures return an empty or null result instead of
 * throwing.
 */
#include "platform/engine/Resources.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/WholeFile.h"

namespace engine {

bool Resources::IsResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  if (path.find(':') != std::string_view::npos) return false;  // a drive letter or a scheme
  // A NUL would end the name early at the system's file calls; no content name holds a control character.
  if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return false;
  size_t start = 0;
  // Compares whole segments, so "ui/../x" is refused and "a..b" passes. The last segment has no
  // slash after it, so min ends it at the path's end.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Locate(const std::string& path,
                                                       std::initializer_list<const char*> extensions) const {
  // Content names resources; it never reaches outside the resource folder.
  if (!IsResourcePath(path)) return std::nullopt;
  const std::filesystem::path relative(path);
  // The order of extensions decides: when both files exist, LoadText gets the .json.
  for (const char* ext : extensions) {
    std::filesystem::path candidate = root_ / relative;
    // Appended, not replaced: "maps/a.b" becomes "maps/a.b.json".
    candidate += ext;
    std::error_code ec;
    // With the error code, a failed file query counts as no match instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
  auto file = Locate(path, {".json", ".txt"});
  if (!file) return std::nullopt;
  std::string text;
  if (!ReadFileText(*file, text)) {
    Log::Error("Could not read resource " + file->string());
    return std::nullopt;
  }
  return text;
}

// Registering a path again replaces its factory.
void Resources::RegisterTemplate(const std::string& path, TemplateFactory factory) {
  templates_[path] = std::move(factory);
}

void Resources::SetTemplateFallback(std::function<std::optional<TemplateFactory>(const std::string&)> fallback) {
  fallback_ = std::move(fallback);
}

bool Resources::HasTemplate(const std::string& path) const {
  // The fallback's answer is not stored, so it is asked again on each call.
  return templates_.contains(path) || (fallback_ && fallback_(path).has_value());
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) const {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second(parent);
  if (fallback_)
    if (auto factory = fallback_(path)) return (*factory)(parent);
  Log::Error("No object template at resource path \"" + path + "\"");
  return nullptr;
}

}  // namespace engine
