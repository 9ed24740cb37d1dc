#include "ui/flying/FlyingObjectData.h"

void FlyingObjectData::UpdateCanvasPositions(const engine::Rect& canvas) {
  StartCanvasPosition = ViewportToCanvasPoint(canvas, startViewportPosition);
  EndCanvasPosition = ViewportToCanvasPoint(canvas, endViewportPosition);
}

engine::Vec2 FlyingObjectData::ViewportToCanvasPoint(const engine::Rect& canvas, engine::Vec3 viewport) {
  return {viewport.x * canvas.width - canvas.width / 2, viewport.y * canvas.height - canvas.height / 2};
}
