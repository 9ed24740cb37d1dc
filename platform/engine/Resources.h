#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GameObject;

// Builds one copy of an object template under `parent` (null: a root of the
// active scene) and returns its root.
using TemplateFactory = std::function<GameObject*(GameObject* parent)>;

// Resources by path without extension ("Data/Index"), under the resource
// folder; the loader adds the extension of the resource's kind.
class Resources {
 public:
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // A relative path that stays inside the resource folder: not empty, no
  // leading "/", no ".." part, no backslash, no ":" (a drive or a scheme).
  static bool IsResourcePath(std::string_view path);

  // A text resource: "<path>.json", else "<path>.txt". Empty when absent.
  std::optional<std::string> LoadText(const std::string& path) const;
  // Empty for a path that is no resource path.
  std::optional<std::filesystem::path> Locate(const std::string& path,
                                              std::initializer_list<const char*> extensions) const;

  // Object templates by path; each Instantiate builds a new copy.
  void RegisterTemplate(const std::string& path, TemplateFactory factory);
  // Consulted when no factory is registered for a path.
  void SetTemplateFallback(std::function<std::optional<TemplateFactory>(const std::string& path)> fallback);
  bool HasTemplate(const std::string& path) const;
  // Null (and logged) when no template has that path.
  GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr) const;

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, TemplateFactory> templates_;
  std::function<std::optional<TemplateFactory>(const std::string&)> fallback_;
};

}  // namespace engine
