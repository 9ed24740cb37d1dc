#include "framework/script/ScriptText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/Concat.h"
#include "platform/entities/Entity.h"

namespace {

// Plain digits for everyday magnitudes, scientific notation ("1E+20") beyond
// them, always the shortest text that reads back to the same value.
template <class F>
std::string FormatNumber(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const F magnitude = std::fabs(v);
  const bool plain = magnitude == 0 || (magnitude >= F(1e-5) && magnitude < F(1e15));
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v,
                              plain ? std::chars_format::fixed : std::chars_format::scientific);
  std::string out(buffer, result.ptr);
  if (!plain) {
    for (char& c : out)
      if (c == 'e') c = 'E';
  }
  return out;
}

std::string Fixed2(float v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  return buffer;
}

}  // namespace

std::string ScriptText::Of(float v) { return FormatNumber(v); }
std::string ScriptText::Of(double v) { return FormatNumber(v); }

std::string ScriptText::Of(const engine::Vec2& v) { return engine::Concat("(", Fixed2(v.x), ", ", Fixed2(v.y), ")"); }

std::string ScriptText::Of(const engine::Vec3& v) {
  return engine::Concat("(", Fixed2(v.x), ", ", Fixed2(v.y), ", ", Fixed2(v.z), ")");
}

std::string ScriptText::Of(const engine::Vec2Int& v) {
  return engine::Concat("(", std::to_string(v.x), ", ", std::to_string(v.y), ")");
}

std::string ScriptText::OfEntity(const entities::Entity* entity) {
  if (entity == nullptr) return {};
  return "Entity(" + std::to_string(entity->creationIndex()) + ")";
}
