#pragma once

namespace engine {
class TypeRegistry;
}

// The HUD's panels and the popups, by type name, for the UI scene.
void RegisterScreenTypes(engine::TypeRegistry& registry);
