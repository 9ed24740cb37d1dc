#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the world map's view behaviours by type name for template files.
// Safe to call more than once.
void RegisterMapTypes(engine::TypeRegistry& registry);
