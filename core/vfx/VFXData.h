#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

// One effect to play: where, how large, how turned and under what.
struct VFXData {
  std::string path;
  engine::Vec3 pos;
  engine::Vec3 scale = engine::Vec3::One();
  engine::Vec3 angles;
  engine::GameObject* parent = nullptr;
};
