#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

namespace engine {

// A straight line between two world points that its owner sets, such as a
// fishing line from the rod to the hook. Width and colour run from the first
// point (start) to the second (end). Drawn as one quad in the world pass, so
// it shows in headless frames as in the window; disabled, it draws nothing.
class LineRenderer final : public Behaviour, public Reflectable, public IUnseen, public IWorldDrawn {
  ENGINE_REFLECT(LineRenderer)
  static constexpr int32_t kPositionCount = 2;

  float startWidth = 0.05f;
  float endWidth = 0.05f;
  Color startColor{255, 255, 255, 255};
  Color endColor{255, 255, 255, 255};

  int32_t positionCount() const { return kPositionCount; }
  // Indices other than 0 and 1 are ignored (set) or read as the origin (get).
  void SetPosition(int32_t index, Vec3 position);
  Vec3 GetPosition(int32_t index) const;

  void DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const override;

 private:
  std::array<Vec3, kPositionCount> points_{};
};

}  // namespace engine
