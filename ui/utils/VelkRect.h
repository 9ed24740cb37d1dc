/*
 * Stores a rectangle as four edges and derives corners, size and centre from them on each call.
 * Nothing orders the edges, so width and height are negative when a maximum lies below its
 * minimum. The hash specialization lets rectangles be keys in unordered containers.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/engine/Math.h"

// A plain rectangle by its edges.
struct VelkRect {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;

  VelkRect() = default;
  VelkRect(float xMinValue, float xMaxValue, float yMinValue, float yMaxValue)
      : xMin(xMinValue), xMax(xMaxValue), yMin(yMinValue), yMax(yMaxValue) {}
  VelkRect(engine::Vec2 minCorner, engine::Vec2 maxCorner)
      : xMin(minCorner.x), xMax(maxCorner.x), yMin(minCorner.y), yMax(maxCorner.y) {}

  engine::Vec2 min() const { return {xMin, yMin}; }
  engine::Vec2 max() const { return {xMax, yMax}; }
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  engine::Vec2 size() const { return {width(), height()}; }
  // The centre: edges 2 and 6 give 4.
  engine::Vec2 offset() const { return {(xMax + xMin) * 0.5f, (yMax + yMin) * 0.5f}; }

  // Every edge within the smallest positive float of the other's.
  bool operator==(const VelkRect& other) const;
  int32_t GetHashCode() const;
};

template <>
struct std::hash<VelkRect> {
  // The cast to uint32_t keeps a negative hash from being sign-extended in a wider size_t.
  size_t operator()(const VelkRect& rect) const noexcept { return static_cast<uint32_t>(rect.GetHashCode()); }
};
