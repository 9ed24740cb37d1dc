#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the HUD's panels, popups, view models and widgets by type name,
// for the UI scene and its templates.
void RegisterScreenTypes(engine::TypeRegistry& registry);
