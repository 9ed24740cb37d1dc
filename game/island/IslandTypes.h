#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the island's view behaviours by type name for template files.
// Safe to call more than once.
void RegisterIslandTypes(engine::TypeRegistry& registry);
