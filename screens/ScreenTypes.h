#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the HUD's panels, popups, view models and widgets by type name,
// for the UI scene and its templates.
void RegisterScreenTypes(engine::TypeRegistry& registry);

// Each part's share, one file per part, so none is slow to compile:
// The HUD's view models.
void RegisterHudTypes(engine::TypeRegistry& registry);
// The meta screen and the reward views.
void RegisterMetaTypes(engine::TypeRegistry& registry);
// The layout panels of the island, the map and a level.
void RegisterPanelTypes(engine::TypeRegistry& registry);
// The HUD's widgets.
void RegisterWidgetTypes(engine::TypeRegistry& registry);
// The popups every part of the game opens.
void RegisterPopupTypes(engine::TypeRegistry& registry);
// The popups of the island's buildings, crates and plants.
void RegisterIslandPopupTypes(engine::TypeRegistry& registry);
// The popups before, during and after a level.
void RegisterLevelPopupTypes(engine::TypeRegistry& registry);
// The popups of the in-game events and the home island's small events.
void RegisterEventPopupTypes(engine::TypeRegistry& registry);
// The gear screens and the popups around one item.
void RegisterItemScreenTypes(engine::TypeRegistry& registry);
// The orders panel and its views.
void RegisterOrderTypes(engine::TypeRegistry& registry);
// The side panel and the tabs.
void RegisterSideTypes(engine::TypeRegistry& registry);
// The shop's popups and the view models of its cards.
void RegisterShopTypes(engine::TypeRegistry& registry);
// The account, sign-in and save screens.
void RegisterAccountPopupTypes(engine::TypeRegistry& registry);
