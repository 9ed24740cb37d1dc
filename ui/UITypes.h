#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the UI kit's scene components by type name ("SafeArea",
// "UIFadeTransition", "UIManager", "UIPopupLayer", ...), with the localize
// component and the skeletal graphic they stand on, and the least frames.
// Safe to call more than once.
void RegisterUITypes(engine::TypeRegistry& registry);

// The parts it calls, each its own file so none is slow to compile: the
// flying objects, and the binders and small widgets.
void RegisterUIFlyingTypes(engine::TypeRegistry& registry);
void RegisterUIKitTypes(engine::TypeRegistry& registry);
