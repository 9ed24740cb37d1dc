#pragma once

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// An object template of the resources, known by its path. Each Instantiate
// builds a new copy through the engine's resources; the template itself is
// the identity pools key their instances by.
class ObjectTemplate {
 public:
  // Null when the engine has no template at that path (nothing is logged).
  static std::shared_ptr<const ObjectTemplate> Load(const std::string& path);

  explicit ObjectTemplate(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  // Under `parent`, or a root of the active scene. Null (logged by the
  // engine) when the template cannot be built.
  engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;

 private:
  std::string path_;
};

using ObjectTemplateRef = std::shared_ptr<const ObjectTemplate>;
