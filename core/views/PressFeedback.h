#pragma once

namespace engine {
class GameObject;
}

// The touch feedback of a world object: a short squeeze under the finger,
// and a bounce back to its full size when the finger leaves.
namespace PressFeedback {

void Press(engine::GameObject* object);
void Release(engine::GameObject* object);

// How far it gives, and how long each way takes.
inline constexpr float kPressedScale = 0.85f;
inline constexpr float kSeconds = 0.1f;

}  // namespace PressFeedback
