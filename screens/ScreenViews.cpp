/*
 * Defines the shortcut handles of popups and panels whose properties belong to the features and
 * screens, and enters them in the UIViews registry. A handle joins three things: a properties
 * type, the string id of the view, and the name it is registered under. Some popup handles are
 * defined here; others, such as Dialogue and Shop, are only registered here and have their
 * definitions elsewhere. Definition and registration are separate steps, so a new popup needs
 * both, and the handles must be constructed before RegisterScreenViews runs.
 */
#include "screens/ScreenViews.h"

#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"
#include "game/combat/items/EquipItemPopupProperties.h"
#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/ItemPopupProperties.h"
#include "game/combat/items/ItemSalvagePopupProperties.h"
#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "game/events/balloon/BalloonPopupProperties.h"
#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "game/events/darkest_dungeon/DarkestDungeonQuitPopupProperties.h"
#include "game/events/darkest_dungeon/DarkestDungeonTorchPopupProperties.h"
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventLevelUpPopupProperties.h"
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"
#include "game/events/mini_games/MiniGamePopupProperties.h"
#include "game/events/plinko/PlinkoUndoPopupProperties.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "game/map/chapters/DialoguePopupProperties.h"
#include "game/map/islands/IslandLevelRewardsPopupProperties.h"
#include "game/map/islands/SelectedIslandPopupProperties.h"
#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "game/player/migrations/InGameMessagePopupProperties.h"
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "game/shop/flash_offers/FlashOfferPopupProperties.h"
#include "game/shop/rewarded_video/RewardedConfirmationPopupProperties.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/land_crates/LandCratePopupProperties.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "screens/combat/dungeon/DungeonCompletedPopupProperties.h"
#include "screens/combat/dungeon/DungeonFailedPopupProperties.h"
#include "screens/combat/items/ItemMergePopupProperties.h"
#include "screens/events/EventRewardPopupProperties.h"
#include "screens/events/InGameEventInfoPopupProperties.h"
#include "screens/events/TreasureMineQuitPopupProperties.h"
#include "screens/events/TreasureMineRewardsPopupProperties.h"
#include "screens/events/TreasureMineTokenPopupProperties.h"
#include "screens/map/ChapterReviewBottomPanel.h"
#include "screens/popups/RedeemCodeRewardsPopupProperties.h"
#include "screens/popups/SurveyPopupProperties.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/RecoverResultPopupProperties.h"
#include "ui/popups/SelectSavePopupProperties.h"
#include "ui/registry/UIViews.h"

// These are the out-of-class definitions of static members declared in UIViews::Popup. Each must
// exist exactly once in the program: a second one elsewhere is a duplicate definition, and
// removing one leaves its uses unresolved at link time. The template argument has to repeat the
// type in the declaration, so changing a popup's properties type means changing both places.
UIPopupShortcut<ItemPopupProperties> UIViews::Popup::Item{"item_popup"};
// A different handle from ItemMergeAnimation, which is registered below with its own entry; the
// two names are easy to mix up when editing the list.
UIPopupShortcut<ItemMergePopupProperties> UIViews::Popup::ItemMerge{"item_merge_popup"};
UIPopupShortcut<ItemSalvagePopupProperties> UIViews::Popup::ItemSalvage{"item_salvage_popup"};
// The id is plain text that the compiler cannot check. A misspelling here still builds, so rename
// an id together with whatever else refers to the view by that string.
UIPopupShortcut<EventRewardPopupProperties> UIViews::Popup::EventReward{"event_reward_popup"};
// Three spellings meet here: the type says InGame, the member says Ingame and the id says ingame.
// The member and the id go together, so a search for one form does not find the others.
UIPopupShortcut<InGameEventInfoPopupProperties> UIViews::Popup::IngameEventInfo{"ingame_event_info_popup"};
UIPopupShortcut<EquipItemPopupProperties> UIViews::Popup::EquipItem{"equip_item_popup"};
// Failed and Completed have separate properties types, so their handles are different C++ types
// and one cannot be passed where the other's exact type is expected.
UIPopupShortcut<DungeonFailedPopupProperties> UIViews::Popup::DungeonFailed{"dungeon_failed_popup"};
// The properties type has no fields of its own, yet it is still named here instead of the base
// type. Fields can be added to it later without touching this handle or its registration.
UIPopupShortcut<DungeonCompletedPopupProperties> UIViews::Popup::DungeonCompleted{"dungeon_completed_popup"};
// The three treasure mine popups each have their own id and properties type; they share only the
// prefix of their names, so a change to one does not carry over to the others.
UIPopupShortcut<TreasureMineQuitPopupProperties> UIViews::Popup::TreasureMineQuit{"treasure_mine_quit_popup"};
UIPopupShortcut<TreasureMineTokenPopupProperties> UIViews::Popup::TreasureMineToken{"treasure_mine_token_popup"};
UIPopupShortcut<TreasureMineRewardsPopupProperties> UIViews::Popup::TreasureMineRewards{"treasure_mine_rewards_popup"};
// Both the member and the id name the rewards, not the entry of the code: "RedeemCodeRewards" in
// the list below leads to "redeem_code_rewards_popup".
UIPopupShortcut<RedeemCodeRewardsPopupProperties> UIViews::Popup::RedeemCodeRewards{"redeem_code_rewards_popup"};
UIPopupShortcut<SurveyPopupProperties> UIViews::Popup::Survey{"survey_popup"};

namespace {

// Panels that only their base-panel sets show, by id.
UIPanelShortcut<UIPanelProperties> kChapterPanel{"chapter_panel"};
// Internal linkage keeps this handle out of reach of other source files by name, so the
// registration below is what makes it known outside. Unlike the chapter panel, which uses the
// plain UIPanelProperties, it has a properties type of its own.
UIPanelShortcut<ChapterReviewBottomPanelProperties> kChapterReviewBottomPanel{"chapter_review_bottom_panel"};

}  // namespace

// Must run after the handles are constructed. C++ does not fix the order of dynamic initialisation
// between source files, so calling this from another file's static initialiser could read handles
// that are not ready yet. InstallSceneFiles calls it as an ordinary step of the setup instead.
void RegisterScreenViews() {
  // The whole list goes over in one call. The first argument is false for the two panels and true
  // for the popups. For popups the name equals the member's name, without the suffix of the id:
  // "ItemMerge" goes with UIViews::Popup::ItemMerge, whose id is "item_merge_popup". The panels
  // have no such member, so "Chapter" is paired by hand with kChapterPanel and its id
  // "chapter_panel". Name and handle are written separately in each entry, so a copied line needs
  // both changed.
  UIViews::Register({
      UIViews::Make(false, "Chapter", kChapterPanel),
      UIViews::Make(false, "ChapterReviewBottom", kChapterReviewBottomPanel),
      UIViews::Make(true, "Dialogue", UIViews::Popup::Dialogue),
      UIViews::Make(true, "Shop", UIViews::Popup::Shop),
      UIViews::Make(true, "ShopConfirmation", UIViews::Popup::ShopConfirmation),
      UIViews::Make(true, "Item", UIViews::Popup::Item),
      UIViews::Make(true, "ItemMerge", UIViews::Popup::ItemMerge),
      UIViews::Make(true, "ItemSalvage", UIViews::Popup::ItemSalvage),
      UIViews::Make(true, "ItemMergeAnimation", UIViews::Popup::ItemMergeAnimation),
      UIViews::Make(true, "EventReward", UIViews::Popup::EventReward),
      UIViews::Make(true, "IdlePetGain", UIViews::Popup::IdlePetGain),
      UIViews::Make(true, "DiamondMine", UIViews::Popup::DiamondMine),
      UIViews::Make(true, "BoostedSpawnTime", UIViews::Popup::BoostedSpawnTime),
      UIViews::Make(true, "Producer", UIViews::Popup::Producer),
      UIViews::Make(true, "IngameEventEnd", UIViews::Popup::IngameEventEnd),
      UIViews::Make(true, "IngameEventInfo", UIViews::Popup::IngameEventInfo),
      UIViews::Make(true, "IngameEventTeaser", UIViews::Popup::IngameEventTeaser),
      UIViews::Make(true, "IngameEventLevelUp", UIViews::Popup::IngameEventLevelUp),
      UIViews::Make(true, "MergeAllAnimation", UIViews::Popup::MergeAllAnimation),
      UIViews::Make(true, "MergeAllResult", UIViews::Popup::MergeAllResult),
      UIViews::Make(true, "RecoverResult", UIViews::Popup::RecoverResult),
      UIViews::Make(true, "IngameMessage", UIViews::Popup::IngameMessage),
      UIViews::Make(true, "EquipItem", UIViews::Popup::EquipItem),
      UIViews::Make(true, "CollectEventStarted", UIViews::Popup::CollectEventStarted),
      UIViews::Make(true, "CollectEventUpgrade", UIViews::Popup::CollectEventUpgrade),
      UIViews::Make(true, "CollectEventExchange", UIViews::Popup::CollectEventExchange),
      UIViews::Make(true, "SeaCrate", UIViews::Popup::SeaCrate),
      UIViews::Make(true, "IslandLevelRewards", UIViews::Popup::IslandLevelRewards),
      UIViews::Make(true, "SelectedIsland", UIViews::Popup::SelectedIsland),
      UIViews::Make(true, "IslandLevelUp", UIViews::Popup::IslandLevelUp),
      UIViews::Make(true, "MapDiamondChest", UIViews::Popup::MapDiamondChest),
      UIViews::Make(true, "MiniGame", UIViews::Popup::MiniGame),
      UIViews::Make(true, "LandCrate", UIViews::Popup::LandCrate),
      UIViews::Make(true, "RewardedConfirmation", UIViews::Popup::RewardedConfirmation),
      UIViews::Make(true, "Totems", UIViews::Popup::Totems),
      UIViews::Make(true, "FlashOffer", UIViews::Popup::FlashOffer),
      UIViews::Make(true, "DungeonFailed", UIViews::Popup::DungeonFailed),
      UIViews::Make(true, "DungeonCompleted", UIViews::Popup::DungeonCompleted),
      UIViews::Make(true, "MapBuildingInstant", UIViews::Popup::MapBuildingInstant),
      UIViews::Make(true, "ChainOffers", UIViews::Popup::ChainOffers),
      UIViews::Make(true, "DungeonEventEnded", UIViews::Popup::DungeonEventEnded),
      UIViews::Make(true, "TreasureMineQuit", UIViews::Popup::TreasureMineQuit),
      UIViews::Make(true, "TreasureMineToken", UIViews::Popup::TreasureMineToken),
      UIViews::Make(true, "TreasureMineRewards", UIViews::Popup::TreasureMineRewards),
      UIViews::Make(true, "PlinkoUndo", UIViews::Popup::PlinkoUndo),
      UIViews::Make(true, "Balloon", UIViews::Popup::Balloon),
      UIViews::Make(true, "Confirmation", UIViews::Popup::Confirmation),
      UIViews::Make(true, "SelectSave", UIViews::Popup::SelectSave),
      UIViews::Make(true, "RedeemCodeRewards", UIViews::Popup::RedeemCodeRewards),
      UIViews::Make(true, "Survey", UIViews::Popup::Survey),
      UIViews::Make(true, "DarkestDungeonQuit", UIViews::Popup::DarkestDungeonQuit),
      UIViews::Make(true, "DarkestDungeonTorch", UIViews::Popup::DarkestDungeonTorch),
  });
}
