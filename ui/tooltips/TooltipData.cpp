/*
 * Converts viewport points to canvas points measured from the centre: with width 800, x 0.75
 * becomes 200.
 */
#include "ui/tooltips/TooltipData.h"

engine::Vec2 TooltipData::ViewportToCanvasPoint(const engine::Rect& canvas, engine::Vec3 position) {
  return {position.x * canvas.width - canvas.width / 2, position.y * canvas.height - canvas.height / 2};
}

void TooltipData::UpdateCanvasPositions(const engine::Rect& canvas) {
  CanvasPosition = ViewportToCanvasPoint(canvas, viewportPosition);
}
