#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the level world's view behaviours by type name for template
// files. Safe to call more than once.
void RegisterWorldTypes(engine::TypeRegistry& registry);
