#pragma once

namespace engine {
class TypeRegistry;
}

// Registers a least panel or popup per properties class by type name
// ("LeastPopup<GenericPopupProperties>"), for the UI scene's frames.
void RegisterLeastFrames(engine::TypeRegistry& registry);

// Each part's share, one file per part, so none is slow to compile:
// The live-ops events' and mini-games' least popups.
void RegisterLeastEventFrames(engine::TypeRegistry& registry);
// The saves', codes' and surveys' least popups.
void RegisterLeastAccountFrames(engine::TypeRegistry& registry);
