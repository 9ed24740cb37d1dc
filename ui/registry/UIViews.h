#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "game/player/migrations/InGameMessagePopupProperties.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/world/land_crates/LandCratePopupProperties.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "screens/panels/CenterPanelProperties.h"
#include "screens/panels/CurrencyPanelProperties.h"
#include "screens/panels/LevelBottomPanelProperties.h"
#include "screens/panels/OrdersPanelProperties.h"
#include "screens/popups/BalloonPopupProperties.h"
#include "screens/popups/ChainOffersPopupProperties.h"
#include "screens/popups/CollectEventExchangePopupProperties.h"
#include "screens/popups/CollectEventStartedPopupProperties.h"
#include "screens/popups/CollectEventUpgradePopupProperties.h"
#include "screens/popups/ConfirmationPopupProperties.h"
#include "screens/popups/DarkestDungeonQuitPopupProperties.h"
#include "screens/popups/DarkestDungeonTorchPopupProperties.h"
#include "screens/popups/DialoguePopupProperties.h"
#include "screens/popups/DungeonCompletedPopupProperties.h"
#include "screens/popups/DungeonEventEndedPopupProperties.h"
#include "screens/popups/DungeonFailedPopupProperties.h"
#include "screens/popups/EquipItemPopupProperties.h"
#include "screens/popups/EventRewardPopupProperties.h"
#include "screens/popups/FeatureUnlockPopupProperties.h"
#include "screens/popups/FlashOfferPopupProperties.h"
#include "screens/popups/GenericPopupProperties.h"
#include "screens/popups/InGameEventEndPopupProperties.h"
#include "screens/popups/InGameEventInfoPopupProperties.h"
#include "screens/popups/InGameEventLevelUpPopupProperties.h"
#include "screens/popups/InGameEventTeaserPopupProperties.h"
#include "screens/popups/IslandLevelRewardsPopupProperties.h"
#include "screens/popups/IslandLevelUpPopupProperties.h"
#include "screens/popups/ItemMergePopupProperties.h"
#include "screens/popups/ItemPopupProperties.h"
#include "screens/popups/ItemSalvagePopupProperties.h"
#include "screens/popups/LevelUpPopupProperties.h"
#include "screens/popups/MapBuildingInstantPopupProperties.h"
#include "screens/popups/MapDiamondChestPopupProperties.h"
#include "screens/popups/MiniGamePopupProperties.h"
#include "screens/popups/OfferPopupProperties.h"
#include "screens/popups/PlinkoUndoPopupProperties.h"
#include "screens/popups/ProducerPopupProperties.h"
#include "screens/popups/RecoverResultPopupProperties.h"
#include "screens/popups/RedeemCodeRewardsPopupProperties.h"
#include "screens/popups/RewardedConfirmationPopupProperties.h"
#include "screens/popups/SelectSavePopupProperties.h"
#include "screens/popups/SelectedIslandPopupProperties.h"
#include "screens/popups/ShopPopupProperties.h"
#include "screens/popups/SurveyPopupProperties.h"
#include "screens/popups/TotemsPopupProperties.h"
#include "screens/popups/TreasureMineQuitPopupProperties.h"
#include "screens/popups/TreasureMineRewardsPopupProperties.h"
#include "screens/popups/TreasureMineTokenPopupProperties.h"
#include "screens/popups/WorkerInfoPopupProperties.h"
#include "ui/panels/UIPanelProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/registry/UIPanelShortcut.h"
#include "ui/registry/UIPopupShortcut.h"

// The game's registry of its screens: every panel and popup that game code
// shows, hides, queues or asks about is named here, never by a bare id.
struct UIViews {
  struct Panel {
    static inline UIPanelShortcut<UIPanelProperties> DovrinFarmEvent{"dovrin_farm_event_panel"};
    static inline UIPanelShortcut<CurrencyPanelProperties> Currency{"currency_panel"};
    static inline UIPanelShortcut<UIPanelProperties> Joystick{"joystick_panel"};
    static inline UIPanelShortcut<LevelBottomPanelProperties> LevelBottom{"level_bottom_panel"};
    static inline UIPanelShortcut<OrdersPanelProperties> Orders{"orders_panel"};
    static inline UIPanelShortcut<CenterPanelProperties> Center{"center_panel"};
    static inline UIPanelShortcut<UIPanelProperties> WorldProgression{"world_progression_panel"};
    static inline UIPanelShortcut<UIPanelProperties> DiamondMine{"diamond_mine_panel"};
    static inline UIPanelShortcut<UIPanelProperties> EventProgression{"event_progression_panel"};
    static inline UIPanelShortcut<UIPanelProperties> LevelProgression{"level_progression_panel"};
    static inline UIPanelShortcut<UIPanelProperties> Map{"map_panel"};
    static inline UIPanelShortcut<UIPanelProperties> IslandLevel{"island_level_panel"};
    static inline UIPanelShortcut<UIPanelProperties> Boosters{"boosters_panel"};
    static inline UIPanelShortcut<UIPanelProperties> DungeonLevel{"dungeon_level_panel"};
    static inline UIPanelShortcut<UIPanelProperties> Fishing{"fishing_panel"};
    static inline UIPanelShortcut<UIPanelProperties> FruitNinja{"fruit_ninja_panel"};
    static inline UIPanelShortcut<UIPanelProperties> Plinko{"plinko_panel"};
    static inline UIPanelShortcut<UIPanelProperties> RoadBoard{"road_board_panel"};
    static inline UIPanelShortcut<UIPanelProperties> DarkestDungeon{"darkest_dungeon_panel"};
  };
  struct Popup {
    static inline UIPopupShortcut<GenericPopupProperties> Generic{"generic_popup"};
    static inline UIPopupShortcut<DialoguePopupProperties> Dialogue{"dialogue_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Settings{"settings_popup"};
    static inline UIPopupShortcut<LevelUpPopupProperties> LevelUp{"level_up_popup"};
    static inline UIPopupShortcut<UIPopupProperties> UpgradePlant{"upgrade_plant_popup"};
    static inline UIPopupShortcut<RewardPopupProperties> Reward{"reward_popup"};
    static inline UIPopupShortcut<ShopPopupProperties> Shop{"shop_popup"};
    static inline UIPopupShortcut<UIPopupProperties> ShopPurchasing{"shop_purchasing_popup"};
    static inline UIPopupShortcut<ShopConfirmationPopupProperties> ShopConfirmation{"shop_confirmation_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Warehouse{"warehouse_popup"};
    static inline UIPopupShortcut<UIPopupProperties> HeroUpgrades{"hero_upgrades_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Gear{"gear_popup"};
    static inline UIPopupShortcut<ItemPopupProperties> Item{"item_popup"};
    static inline UIPopupShortcut<ItemMergePopupProperties> ItemMerge{"item_merge_popup"};
    static inline UIPopupShortcut<ItemSalvagePopupProperties> ItemSalvage{"item_salvage_popup"};
    static inline UIPopupShortcut<ItemMergeAnimationPopupProperties> ItemMergeAnimation{"item_merge_animation_popup"};
    static inline UIPopupShortcut<UIPopupProperties> ButterflyEvent{"butterfly_event_popup"};
    static inline UIPopupShortcut<EventRewardPopupProperties> EventReward{"event_reward_popup"};
    static inline UIPopupShortcut<UIPopupProperties> CampUpgrade{"camp_upgrade_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DailyReward{"daily_reward_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Tasks{"tasks_popup"};
    static inline UIPopupShortcut<UIPopupProperties> BoostersInfo{"boosters_info_popup"};
    static inline UIPopupShortcut<IdleGainPopupProperties> IdlePetGain{"idle_pet_gain"};
    static inline UIPopupShortcut<DiamondMinePopupProperties> DiamondMine{"diamond_mine_popup"};
    static inline UIPopupShortcut<UIPopupProperties> IngameEvents{"ingame_events_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Skins{"skins_popup"};
    static inline UIPopupShortcut<BoostedSpawnTimePopupProperties> BoostedSpawnTime{"boosted_spawn_time_popup"};
    static inline UIPopupShortcut<UIPopupProperties> SkinPacks{"skin_packs_popup"};
    static inline UIPopupShortcut<ProducerPopupProperties> Producer{"producer_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Production{"production_popup"};
    static inline UIPopupShortcut<UIPopupProperties> IslandFund{"island_fund_popup"};
    static inline UIPopupShortcut<InGameEventEndPopupProperties> IngameEventEnd{"ingame_event_end_popup"};
    static inline UIPopupShortcut<InGameEventInfoPopupProperties> IngameEventInfo{"ingame_event_info_popup"};
    static inline UIPopupShortcut<InGameEventTeaserPopupProperties> IngameEventTeaser{"ingame_event_teaser_popup"};
    static inline UIPopupShortcut<InGameEventLevelUpPopupProperties> IngameEventLevelUp{"ingame_event_level_up_popup"};
    static inline UIPopupShortcut<MergeAllAnimationPopupProperties> MergeAllAnimation{"merge_all_animation_popup"};
    static inline UIPopupShortcut<MergeAllResultPopupProperties> MergeAllResult{"merge_all_result_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Recover{"recover_popup"};
    static inline UIPopupShortcut<RecoverResultPopupProperties> RecoverResult{"recover_result_popup"};
    static inline UIPopupShortcut<InGameMessagePopupProperties> IngameMessage{"ingame_message_popup"};
    static inline UIPopupShortcut<UIPopupProperties> IslandPass{"island_pass_popup"};
    static inline UIPopupShortcut<EquipItemPopupProperties> EquipItem{"equip_item_popup"};
    static inline UIPopupShortcut<UIPopupProperties> MyPets{"my_pets_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Airdrop{"airdrop_popup"};
    static inline UIPopupShortcut<CollectEventStartedPopupProperties> CollectEventStarted{
        "collect_event_started_popup"};
    static inline UIPopupShortcut<CollectEventUpgradePopupProperties> CollectEventUpgrade{
        "collect_event_upgrade_popup"};
    static inline UIPopupShortcut<CollectEventExchangePopupProperties> CollectEventExchange{
        "collect_event_exchange_popup"};
    static inline UIPopupShortcut<UIPopupProperties> MyMounts{"my_mounts_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Mounts{"mounts_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Pets{"pets_popup"};
    static inline UIPopupShortcut<UIPopupProperties> GoldenBush{"golden_bush_popup"};
    static inline UIPopupShortcut<UIPopupProperties> GoldenTv{"golden_tv_popup"};
    static inline UIPopupShortcut<UIPopupProperties> RadioStation{"radio_station_popup"};
    static inline UIPopupShortcut<SeaCratePopupProperties> SeaCrate{"sea_crate_popup"};
    static inline UIPopupShortcut<IslandLevelRewardsPopupProperties> IslandLevelRewards{"island_level_rewards_popup"};
    static inline UIPopupShortcut<UIPopupProperties> IslandLevelCompleted{"island_level_completed_popup"};
    static inline UIPopupShortcut<SelectedIslandPopupProperties> SelectedIsland{"selected_island_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Workers{"workers_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Energy{"energy_popup"};
    static inline UIPopupShortcut<UIPopupProperties> IslandLeave{"island_leave_popup"};
    static inline UIPopupShortcut<IslandLevelUpPopupProperties> IslandLevelUp{"island_level_up_popup"};
    static inline UIPopupShortcut<WorkerInfoPopupProperties> WorkerInfo{"worker_info_popup"};
    static inline UIPopupShortcut<UIPopupProperties> HeroBot{"hero_bot_popup"};
    static inline UIPopupShortcut<MapDiamondChestPopupProperties> MapDiamondChest{"map_diamond_chest"};
    static inline UIPopupShortcut<UIPopupProperties> DailyIngameEvent{"daily_ingame_event_popup"};
    static inline UIPopupShortcut<UIPopupProperties> PuzzleAnimation{"puzzle_animation_popup"};
    static inline UIPopupShortcut<UIPopupProperties> SeasonPass{"season_pass_popup"};
    static inline UIPopupShortcut<OfferPopupProperties> Offer{"offer_popup"};
    static inline UIPopupShortcut<UIPopupProperties> SpecialOffers{"special_offers_popup"};
    static inline UIPopupShortcut<UIPopupProperties> FortuneWheel{"fortune_wheel_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Drone{"drone_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Discord{"discord_popup"};
    static inline UIPopupShortcut<UIPopupProperties> AfterAds{"after_ads_popup"};
    static inline UIPopupShortcut<MiniGamePopupProperties> MiniGame{"mini_game_popup"};
    static inline UIPopupShortcut<LandCratePopupProperties> LandCrate{"land_crate_popup"};
    static inline UIPopupShortcut<UIPopupProperties> SpeedBooster{"speed_booster_popup"};
    static inline UIPopupShortcut<UIPopupProperties> SeedRain{"seed_rain_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Plots{"plots_popup"};
    static inline UIPopupShortcut<RewardedConfirmationPopupProperties> RewardedConfirmation{
        "rewarded_confirmation_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Invite{"invite_popup"};
    static inline UIPopupShortcut<TotemsPopupProperties> Totems{"totems_popup"};
    static inline UIPopupShortcut<FlashOfferPopupProperties> FlashOffer{"flash_offer_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DungeonStart{"dungeon_start_popup"};
    static inline UIPopupShortcut<DungeonFailedPopupProperties> DungeonFailed{"dungeon_failed_popup"};
    static inline UIPopupShortcut<DungeonCompletedPopupProperties> DungeonCompleted{"dungeon_completed_popup"};
    static inline UIPopupShortcut<FeatureUnlockPopupProperties> FeatureUnlock{"feature_unlock_popup"};
    static inline UIPopupShortcut<MapBuildingInstantPopupProperties> MapBuildingInstant{"map_building_instant_popup"};
    static inline UIPopupShortcut<UIPopupProperties> SeaCrateBooster{"sea_crate_booster_popup"};
    static inline UIPopupShortcut<ChainOffersPopupProperties> ChainOffers{"chain_offers_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Bazaar{"bazaar_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DungeonEventRewards{"dungeon_event_rewards_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DungeonEventInfo{"dungeon_event_info_popup"};
    static inline UIPopupShortcut<DungeonEventEndedPopupProperties> DungeonEventEnded{"dungeon_event_ended_popup"};
    static inline UIPopupShortcut<UIPopupProperties> PremiumLand{"premium_land_popup"};
    static inline UIPopupShortcut<UIPopupProperties> TreasureMine{"treasure_mine_popup"};
    static inline UIPopupShortcut<TreasureMineQuitPopupProperties> TreasureMineQuit{"treasure_mine_quit_popup"};
    static inline UIPopupShortcut<TreasureMineTokenPopupProperties> TreasureMineToken{"treasure_mine_token_popup"};
    static inline UIPopupShortcut<UIPopupProperties> TreasureMineEnter{"treasure_mine_enter_popup"};
    static inline UIPopupShortcut<TreasureMineRewardsPopupProperties> TreasureMineRewards{
        "treasure_mine_rewards_popup"};
    static inline UIPopupShortcut<UIPopupProperties> PirateOffer{"pirate_offer_popup"};
    static inline UIPopupShortcut<UIPopupProperties> PlinkoOutOfBalls{"plinko_out_of_balls_popup"};
    static inline UIPopupShortcut<PlinkoUndoPopupProperties> PlinkoUndo{"plinko_undo_popup"};
    static inline UIPopupShortcut<UIPopupProperties> PlinkoCompleted{"plinko_completed_popup"};
    static inline UIPopupShortcut<UIPopupProperties> PlinkoEvent{"plinko_event_popup"};
    static inline UIPopupShortcut<BalloonPopupProperties> Balloon{"balloon_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DolphinGain{"dolphin_gain_popup"};
    static inline UIPopupShortcut<UIPopupProperties> PremiumSea{"premium_sea_popup"};
    static inline UIPopupShortcut<UIPopupProperties> RoadBoardSkelly{"road_board_skelly_popup"};
    static inline UIPopupShortcut<UIPopupProperties> RoadBoardQuit{"road_board_quit_popup"};
    static inline UIPopupShortcut<UIPopupProperties> RoadBoardEvent{"road_board_event_popup"};
    static inline UIPopupShortcut<UIPopupProperties> CloudSave{"cloud_save_popup"};
    static inline UIPopupShortcut<ConfirmationPopupProperties> Confirmation{"confirmation_popup"};
    static inline UIPopupShortcut<UIPopupProperties> EmailLink{"email_link_popup"};
    static inline UIPopupShortcut<UIPopupProperties> EmailLogin{"email_login_popup"};
    static inline UIPopupShortcut<UIPopupProperties> FirebaseRecover{"firebase_recover_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Login{"login_popup"};
    static inline UIPopupShortcut<SelectSavePopupProperties> SelectSave{"select_save_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DungeonSkillSelect{"dungeon_skill_select_popup"};
    static inline UIPopupShortcut<RedeemCodeRewardsPopupProperties> RedeemCodeRewards{"redeem_code_rewards_popup"};
    static inline UIPopupShortcut<SurveyPopupProperties> Survey{"survey_popup"};
    static inline UIPopupShortcut<UIPopupProperties> Magician{"magician_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DarkestDungeonTrader{"darkest_dungeon_trader_popup"};
    static inline UIPopupShortcut<DarkestDungeonQuitPopupProperties> DarkestDungeonQuit{"darkest_dungeon_quit_popup"};
    static inline UIPopupShortcut<DarkestDungeonTorchPopupProperties> DarkestDungeonTorch{
        "darkest_dungeon_torch_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DarkestDungeonGambler{"darkest_dungeon_gambler_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DarkestDungeonRoomInfo{"darkest_dungeon_room_info_popup"};
    static inline UIPopupShortcut<UIPopupProperties> DarkestDungeonEvent{"darkest_dungeon_event_popup"};
  };

  // One handle of the registry, for code that walks all of them.
  struct Entry {
    bool isPopup = false;
    std::string field;
    std::string id;
    std::type_index propertiesType;
    // A new record of the properties class.
    std::function<PropertiesPtr()> make;
  };
  // Panels then popups, in declaration order.
  static const std::vector<Entry>& Entries();
  // Null for an id that no handle has.
  static const Entry* Find(const std::string& id);
};
