#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Object layers: every scene object is on one of 32 layers, "Default" unless
// set. A camera sees the layers of its culling mask.
namespace Layers {
inline constexpr int32_t kDefault = 0;
inline constexpr int32_t kUI = 5;
inline constexpr uint32_t kEverything = 0xFFFFFFFFu;

// -1 for a name that is no layer.
int32_t NameToLayer(std::string_view name);
// Empty for a layer without a name.
std::string LayerToName(int32_t layer);
constexpr uint32_t MaskOf(int32_t layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
// The object and everything under it.
void SetLayerRecursively(GameObject& object, int32_t layer);
}  // namespace Layers

}  // namespace engine
