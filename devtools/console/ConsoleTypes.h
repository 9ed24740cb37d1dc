#pragma once

namespace engine {
class TypeRegistry;
}

// The console screen's components by name, for its templates, and the
// console's hooks that make the trigger and the screen from them.
void RegisterConsoleTypes(engine::TypeRegistry& registry);
