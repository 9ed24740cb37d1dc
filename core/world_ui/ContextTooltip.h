#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// The pop of a world widget's tooltip: it grows from nothing and shrinks
// away in a quarter second with a quartic ease-out.
namespace ContextTooltip {

inline constexpr float kSeconds = 0.25f;

// Stops its tweens and hides it at once.
void Close(engine::GameObject* tooltip);
// Shows it growing to full size; `widget` draws above its siblings.
void PopIn(engine::GameObject* tooltip, engine::GameObject& widget);
// Shrinks it away and deactivates it at the end.
void PopOut(engine::GameObject* tooltip);

}  // namespace ContextTooltip
