#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the game core's scene components (views, effects, world widgets)
// known by type name to scene and template files.
void RegisterCoreTypes(engine::TypeRegistry& registry);
