#pragma once

#include "platform/engine/Math.h"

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
  // True when OnRender places the world's sorting groups among its own
  // drawing (through Graphics::DrawWorldTree); else they are drawn last.
  virtual bool SortsWorldGroups() const { return false; }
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

// Where the world lands on a render target: target pixels (origin
// bottom-left, as Graphics takes them) of a world point.
struct WorldToPixels {
  float pixelsPerUnit = 1;
  Vec2 origin;  // the pixel of world (0, 0)
  Vec2 Apply(Vec3 world) const { return {origin.x + world.x * pixelsPerUnit, origin.y + world.y * pixelsPerUnit}; }
};

// A component that draws its own picture in the world pass (particles).
class IWorldDrawn {
 public:
  virtual ~IWorldDrawn() = default;
  virtual void DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const = 0;
};

// A component whose object has nothing to show (a camera, a sound player):
// the placeholder pass draws no shape for it, only its children.
class IUnseen {
 public:
  virtual ~IUnseen() = default;
};

}  // namespace engine
