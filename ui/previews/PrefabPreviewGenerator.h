#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"

namespace engine {
class Camera;
}

// Renders object templates into textures: a copy is placed far from any game
// content, framed by a camera of its own and drawn once.
class PrefabPreviewGenerator {
 public:
  static constexpr engine::Vec2 WorldPosition{5000, 5000};

  PrefabPreviewGenerator() { SetupCamera(); }
  ~PrefabPreviewGenerator();
  PrefabPreviewGenerator(const PrefabPreviewGenerator&) = delete;
  PrefabPreviewGenerator& operator=(const PrefabPreviewGenerator&) = delete;

  // The camera object "_PrefabPreviewGeneratorCamera", made once.
  void SetupCamera();
  engine::Camera* renderCamera() const { return renderCamera_.get(); }

  // A picture of the template at `path`, as large as fits in width x height
  // with the aspect of what the copy draws, into `texture`. False with
  // `error` when the template cannot be made or draws nothing.
  bool RenderPreview(const std::string& path, int width, int height, engine::TexturePtr& texture, std::string& error);

 private:
  engine::Ref<engine::Camera> renderCamera_;
};
