#pragma once

namespace engine {

class Engine;
class GameObject;
class Graphics;

// A subsystem that a layer above the engine attaches to it (the UI, the
// sprite cache). It lives until the engine is destroyed, after every scene
// object is gone.
class EngineExtension {
 public:
  virtual ~EngineExtension() = default;
  // Each frame after input is read and new behaviours started, before Update.
  virtual void OnInput(Engine& engine) { (void)engine; }
  // After the world is drawn, over the whole target.
  virtual void OnRender(Graphics& graphics) { (void)graphics; }
  // Draws what it owns under `root` only (an off-screen render of one tree).
  virtual void OnRenderTree(Graphics& graphics, GameObject& root) {
    (void)graphics;
    (void)root;
  }
};

// A component whose object and everything under it a render layer draws;
// the placeholder pass leaves such objects alone.
class ILayerDrawn {
 public:
  virtual ~ILayerDrawn() = default;
};

// A component whose object has nothing to show (a camera, a sound player):
// the placeholder pass draws no shape for it, only its children.
class IUnseen {
 public:
  virtual ~IUnseen() = default;
};

}  // namespace engine
