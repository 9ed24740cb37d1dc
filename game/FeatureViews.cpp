// The registry handles whose properties live with the features; the screens
// add them to the registry's list with their own (RegisterScreenViews).
#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"
#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventLevelUpPopupProperties.h"
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "game/map/islands/IslandLevelRewardsPopupProperties.h"
#include "game/map/islands/SelectedIslandPopupProperties.h"
#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "game/player/migrations/InGameMessagePopupProperties.h"
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "game/shop/rewarded_video/RewardedConfirmationPopupProperties.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/land_crates/LandCratePopupProperties.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "ui/registry/UIViews.h"

// Each definition here supplies the storage for a static member of UIViews::Popup and the string
// it is built from. The template argument has to match the member's declaration, or the file does
// not compile. The string has no such check: a misspelt one still compiles, so change it only
// together with whatever else uses the same text.
UIPopupShortcut<ShopPopupProperties> UIViews::Popup::Shop{"shop_popup"};
// The handles have static storage, and the language does not fix the order of dynamic
// initialisation between source files. A static object elsewhere should therefore not count on
// them while it is being constructed itself.
UIPopupShortcut<ShopConfirmationPopupProperties> UIViews::Popup::ShopConfirmation{"shop_confirmation_popup"};
// The three names differ here: the handle says IdlePetGain, the properties say IdleGain, and the
// string lacks the "_popup" ending that most others have. Strings cannot be derived from the
// handle names, so search for each one as written.
UIPopupShortcut<IdleGainPopupProperties> UIViews::Popup::IdlePetGain{"idle_pet_gain"};
UIPopupShortcut<DiamondMinePopupProperties> UIViews::Popup::DiamondMine{"diamond_mine_popup"};
UIPopupShortcut<BoostedSpawnTimePopupProperties> UIViews::Popup::BoostedSpawnTime{"boosted_spawn_time_popup"};
UIPopupShortcut<ProducerPopupProperties> UIViews::Popup::Producer{"producer_popup"};
UIPopupShortcut<DungeonEventEndedPopupProperties> UIViews::Popup::DungeonEventEnded{"dungeon_event_ended_popup"};
// The three collect event handles each have a properties type of their own, so one popup's
// properties cannot stand in for another's by type.
UIPopupShortcut<CollectEventStartedPopupProperties> UIViews::Popup::CollectEventStarted{"collect_event_started_popup"};
UIPopupShortcut<CollectEventUpgradePopupProperties> UIViews::Popup::CollectEventUpgrade{"collect_event_upgrade_popup"};
UIPopupShortcut<CollectEventExchangePopupProperties> UIViews::Popup::CollectEventExchange{
    "collect_event_exchange_popup"};
// The handles spell "Ingame" where the properties types spell "InGame", so a case-sensitive search
// for one misses the other.
UIPopupShortcut<InGameEventEndPopupProperties> UIViews::Popup::IngameEventEnd{"ingame_event_end_popup"};
UIPopupShortcut<InGameEventLevelUpPopupProperties> UIViews::Popup::IngameEventLevelUp{"ingame_event_level_up_popup"};
UIPopupShortcut<InGameEventTeaserPopupProperties> UIViews::Popup::IngameEventTeaser{"ingame_event_teaser_popup"};
UIPopupShortcut<InGameMessagePopupProperties> UIViews::Popup::IngameMessage{"ingame_message_popup"};
UIPopupShortcut<SeaCratePopupProperties> UIViews::Popup::SeaCrate{"sea_crate_popup"};
// Separate from IslandLevelRewards below, despite the similar name: the two have different
// properties types and different strings.
UIPopupShortcut<IslandLevelUpPopupProperties> UIViews::Popup::IslandLevelUp{"island_level_up_popup"};
UIPopupShortcut<LandCratePopupProperties> UIViews::Popup::LandCrate{"land_crate_popup"};
UIPopupShortcut<RewardedConfirmationPopupProperties> UIViews::Popup::RewardedConfirmation{
    "rewarded_confirmation_popup"};
UIPopupShortcut<TotemsPopupProperties> UIViews::Popup::Totems{"totems_popup"};
UIPopupShortcut<IslandLevelRewardsPopupProperties> UIViews::Popup::IslandLevelRewards{"island_level_rewards_popup"};
UIPopupShortcut<SelectedIslandPopupProperties> UIViews::Popup::SelectedIsland{"selected_island_popup"};
// Like "idle_pet_gain", this string has no "_popup" ending; adding one for uniformity would make
// it a different key.
UIPopupShortcut<MapDiamondChestPopupProperties> UIViews::Popup::MapDiamondChest{"map_diamond_chest"};
UIPopupShortcut<ChainOffersPopupProperties> UIViews::Popup::ChainOffers{"chain_offers_popup"};
UIPopupShortcut<MapBuildingInstantPopupProperties> UIViews::Popup::MapBuildingInstant{"map_building_instant_popup"};
// ItemMergeAnimation and MergeAllAnimation are distinct handles, and MergeAllResult is a third
// with its own properties, so the strings must stay distinct too.
UIPopupShortcut<ItemMergeAnimationPopupProperties> UIViews::Popup::ItemMergeAnimation{"item_merge_animation_popup"};
UIPopupShortcut<MergeAllAnimationPopupProperties> UIViews::Popup::MergeAllAnimation{"merge_all_animation_popup"};
UIPopupShortcut<MergeAllResultPopupProperties> UIViews::Popup::MergeAllResult{"merge_all_result_popup"};
