#pragma once

namespace engine {
class TypeRegistry;
}

// Registers a least panel or popup per properties class by type name
// ("LeastPopup<GenericPopupProperties>"), for the UI scene's frames.
void RegisterLeastFrames(engine::TypeRegistry& registry);
