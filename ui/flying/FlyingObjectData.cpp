/*
 * Converts a record's viewport ends to canvas points and resets a finished record for its next
 * flight.
 */
#include "ui/flying/FlyingObjectData.h"

void FlyingObjectData::UpdateCanvasPositions(const engine::Rect& canvas) {
  StartCanvasPosition = ViewportToCanvasPoint(canvas, startViewportPosition);
  EndCanvasPosition = ViewportToCanvasPoint(canvas, endViewportPosition);
}

engine::Vec2 FlyingObjectData::ViewportToCanvasPoint(const engine::Rect& canvas, engine::Vec3 viewport) {
  // On a canvas of 1000 by 2000, the viewport point (0.5, 1) becomes (0, 1000) and (0, 0) becomes
  // (-500, -1000).
  return {viewport.x * canvas.width - canvas.width / 2, viewport.y * canvas.height - canvas.height / 2};
}

// The asset path stays as it is, because ReusedFlightRecords picks a record by it before calling
// this.
void FlyingObjectData::Reuse() {
  StartCanvasPosition = {};
  EndCanvasPosition = {};
  startViewportPosition = {};
  endViewportPosition = {};
  startId.clear();
  targetId.clear();
  isReached = false;
  isDestroyed = false;
  gameObject = nullptr;
  onReached = nullptr;
  layer.assign("Default");
  xPercent = 0;
  isXPercentReached = false;
  onXPercentReached = nullptr;
  resumed = false;
  endTargetId.clear();
  routine = {};
}
