#pragma once

namespace engine {

class TypeRegistry;

// Registers the engine's own file-made components ("SortingGroup",
// "ParticleSystem") by type name. Safe to call more than once.
void RegisterTypes(TypeRegistry& registry);

}  // namespace engine
