#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the UI kit's scene components by type name ("SafeArea",
// "UIFadeTransition", "UIManager", "UIPopupLayer", ...), with the localize
// component and the skeletal graphic they stand on, and the least frames.
// Safe to call more than once.
void RegisterUITypes(engine::TypeRegistry& registry);
