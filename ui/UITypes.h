#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the UI kit's scene components by type name ("SafeArea",
// "UIFadeTransition", "UITextLocalizationBinder", ...), with the localize
// component and the skeletal graphic they stand on. Safe to call more than once.
void RegisterUITypes(engine::TypeRegistry& registry);
