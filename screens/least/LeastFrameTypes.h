#pragma once

namespace engine {
class TypeRegistry;
}

// Registers a least popup per properties class by type name
// ("LeastPopup<UIPopupProperties>"), for the UI scene's frames.
void RegisterLeastFrames(engine::TypeRegistry& registry);

// The account screens' least popups, until their screens replace them.
void RegisterLeastAccountFrames(engine::TypeRegistry& registry);
