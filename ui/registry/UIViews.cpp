/*
 * Defines the core's panel and popup handles, each with its string id, and keeps a registry for
 * code that has only an id or wants to walk the handles. The first call to Entries, Find or
 * Register builds that registry from a fixed list, turning each listed handle into an Entry
 * through Make; Register then appends to the same data. Lookups go from an id to a position in one
 * ordered vector. Make needs complete properties classes, which is why their headers are included
 * here while UIViews.h only forward-declares them.
 */
#include "ui/registry/UIViews.h"

#include <memory>
#include <unordered_map>

#include "services/store/StoreSheet.h"
#include "ui/panels/CenterPanelProperties.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/panels/LevelBottomPanelProperties.h"
#include "ui/panels/OrdersPanelProperties.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/popups/RecoverResultPopupProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/SelectSavePopupProperties.h"
#include "ui/popups/WorkerInfoPopupProperties.h"

// Panel handles. The type and name must match the declaration in UIViews.h, or the definition does
// not compile. Ids are the field name in snake case with a _panel ending, so DovrinFarmEvent
// becomes dovrin_farm_event_panel; nothing enforces the pattern, and lookups depend on the exact
// text. Defining a handle does not make it known to Find: that takes a line in the list inside
// TheRegistry, or a Register call.
UIPanelShortcut<UIPanelProperties> UIViews::Panel::DovrinFarmEvent{"dovrin_farm_event_panel"};
// The template argument decides what the registry creates for this id: a CurrencyPanelProperties
// here, but a plain UIPanelProperties for Joystick.
UIPanelShortcut<CurrencyPanelProperties> UIViews::Panel::Currency{"currency_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::Joystick{"joystick_panel"};
UIPanelShortcut<LevelBottomPanelProperties> UIViews::Panel::LevelBottom{"level_bottom_panel"};
UIPanelShortcut<OrdersPanelProperties> UIViews::Panel::Orders{"orders_panel"};
UIPanelShortcut<CenterPanelProperties> UIViews::Panel::Center{"center_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::WorldProgression{"world_progression_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::DiamondMine{"diamond_mine_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::EventProgression{"event_progression_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::LevelProgression{"level_progression_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::Map{"map_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::IslandLevel{"island_level_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::Boosters{"boosters_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::DungeonLevel{"dungeon_level_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::Fishing{"fishing_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::FruitNinja{"fruit_ninja_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::Plinko{"plinko_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::RoadBoard{"road_board_panel"};
UIPanelShortcut<UIPanelProperties> UIViews::Panel::DarkestDungeon{"darkest_dungeon_panel"};
// Popup handles. Their ids follow the same pattern with a _popup ending, apart from StoreSheet and
// SettingsBurgerOverlay further down. Many share the plain UIPopupProperties, so a properties type
// alone cannot tell which popup is meant; the id can.
UIPopupShortcut<GenericPopupProperties> UIViews::Popup::Generic{"generic_popup"};
UIPopupShortcut<ConfirmationPopupProperties> UIViews::Popup::Confirmation{"confirmation_popup"};
UIPopupShortcut<SelectSavePopupProperties> UIViews::Popup::SelectSave{"select_save_popup"};
UIPopupShortcut<RecoverResultPopupProperties> UIViews::Popup::RecoverResult{"recover_result_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Settings{"settings_popup"};
UIPopupShortcut<LevelUpPopupProperties> UIViews::Popup::LevelUp{"level_up_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::UpgradePlant{"upgrade_plant_popup"};
UIPopupShortcut<RewardPopupProperties> UIViews::Popup::Reward{"reward_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::ShopPurchasing{"shop_purchasing_popup"};
// This id has no _popup ending, so it cannot be worked out from the field name and has to be taken
// from the handle or its entry. The entry still counts as a popup, because the list below passes
// that flag by hand instead of reading it from the id.
UIPopupShortcut<StoreSheetProperties> UIViews::Popup::StoreSheet{"store_sheet"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Warehouse{"warehouse_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::HeroUpgrades{"hero_upgrades_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Gear{"gear_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::ButterflyEvent{"butterfly_event_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::CampUpgrade{"camp_upgrade_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DailyReward{"daily_reward_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Tasks{"tasks_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::BoostersInfo{"boosters_info_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::IngameEvents{"ingame_events_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Skins{"skins_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::SkinPacks{"skin_packs_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Production{"production_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::IslandFund{"island_fund_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Recover{"recover_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::IslandPass{"island_pass_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::MyPets{"my_pets_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Airdrop{"airdrop_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::MyMounts{"my_mounts_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Mounts{"mounts_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Pets{"pets_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::GoldenBush{"golden_bush_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::GoldenTv{"golden_tv_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::RadioStation{"radio_station_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::IslandLevelCompleted{"island_level_completed_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Workers{"workers_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Energy{"energy_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::IslandLeave{"island_leave_popup"};
UIPopupShortcut<WorkerInfoPopupProperties> UIViews::Popup::WorkerInfo{"worker_info_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::HeroBot{"hero_bot_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DailyIngameEvent{"daily_ingame_event_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::PuzzleAnimation{"puzzle_animation_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::SeasonPass{"season_pass_popup"};
UIPopupShortcut<OfferPopupProperties> UIViews::Popup::Offer{"offer_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::SpecialOffers{"special_offers_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::FortuneWheel{"fortune_wheel_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Drone{"drone_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Discord{"discord_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::AfterAds{"after_ads_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::SpeedBooster{"speed_booster_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::SeedRain{"seed_rain_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Plots{"plots_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Invite{"invite_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DungeonStart{"dungeon_start_popup"};
UIPopupShortcut<FeatureUnlockPopupProperties> UIViews::Popup::FeatureUnlock{"feature_unlock_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::SeaCrateBooster{"sea_crate_booster_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Bazaar{"bazaar_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DungeonEventRewards{"dungeon_event_rewards_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DungeonEventInfo{"dungeon_event_info_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::PremiumLand{"premium_land_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::TreasureMine{"treasure_mine_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::TreasureMineEnter{"treasure_mine_enter_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::PirateOffer{"pirate_offer_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::PlinkoOutOfBalls{"plinko_out_of_balls_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::PlinkoCompleted{"plinko_completed_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::PlinkoEvent{"plinko_event_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DolphinGain{"dolphin_gain_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::PremiumSea{"premium_sea_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::RoadBoardSkelly{"road_board_skelly_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::RoadBoardQuit{"road_board_quit_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::RoadBoardEvent{"road_board_event_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::CloudSave{"cloud_save_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::EmailLink{"email_link_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::EmailLogin{"email_login_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::FirebaseRecover{"firebase_recover_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Login{"login_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DungeonSkillSelect{"dungeon_skill_select_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::Magician{"magician_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DarkestDungeonTrader{"darkest_dungeon_trader_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DarkestDungeonGambler{"darkest_dungeon_gambler_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DarkestDungeonRoomInfo{"darkest_dungeon_room_info_popup"};
UIPopupShortcut<UIPopupProperties> UIViews::Popup::DarkestDungeonEvent{"darkest_dungeon_event_popup"};
// The id starts with firebase_, which the field name lacks, and has no _popup ending, so building
// it from the field name would give text that Find does not match.
UIPopupShortcut<UIPopupProperties> UIViews::Popup::SettingsBurgerOverlay{"firebase_settings_burger_overlay"};

namespace {

// Two containers that have to agree: the number stored in byId for an id is the position in
// entries of the entry with that id. Add is the only code that writes them, and nothing removes or
// reorders entries, so a stored position stays right for as long as the registry lives.
struct Registry {
  // Keeps the order of arrival that Entries promises; the unordered map alone would lose it.
  std::vector<UIViews::Entry> entries;
  // Holds positions, not pointers, because push_back may move the entries to new storage, which
  // would leave pointers dangling while the numbers still fit.
  std::unordered_map<std::string, size_t> byId;

  // The first entry for an id wins. A later one with another field name, type or make function is
  // dropped silently, so registering an id again cannot replace its entry.
  void Add(const UIViews::Entry& entry) {
    // The size is read before the push, so it is the position the new entry is about to take, and
    // emplace tells through second whether the id was new. With the 19 panels in place,
    // generic_popup is stored as 19 and pushed to entries[19]; adding currency_panel again finds
    // its key, leaves the stored 1 alone and pushes nothing.
    if (byId.emplace(entry.id, entries.size()).second) entries.push_back(entry);
  }
};

// Gives access to the one registry, built on the first call. Building reads the id of each listed
// handle, so the first call has to come after the handles above are constructed; a static
// initializer in another source file may run before that, so it should not call in here. Later
// writes take no lock, so Register must not overlap with lookups on another thread.
Registry& TheRegistry() {
  // A function static is initialized once, and concurrent first callers wait until that is done.
  // Filling it inside the lambda makes the whole list part of the initialization, so no caller
  // sees it half built.
  static Registry registry = [] {
    Registry r;
    // The core's list, panels before popups, in the order Entries returns them. The flag and the
    // field name are written by hand and the compiler cannot check them: the flag has to be false
    // for Panel members and true for Popup members, and the text has to repeat the member's name.
    // The temporary vector lives until the loop ends, and Add copies each entry out of it.
    for (const UIViews::Entry& entry : std::vector<UIViews::Entry>{
             UIViews::Make(false, "DovrinFarmEvent", UIViews::Panel::DovrinFarmEvent),
             UIViews::Make(false, "Currency", UIViews::Panel::Currency),
             UIViews::Make(false, "Joystick", UIViews::Panel::Joystick),
             UIViews::Make(false, "LevelBottom", UIViews::Panel::LevelBottom),
             UIViews::Make(false, "Orders", UIViews::Panel::Orders),
             UIViews::Make(false, "Center", UIViews::Panel::Center),
             UIViews::Make(false, "WorldProgression", UIViews::Panel::WorldProgression),
             UIViews::Make(false, "DiamondMine", UIViews::Panel::DiamondMine),
             UIViews::Make(false, "EventProgression", UIViews::Panel::EventProgression),
             UIViews::Make(false, "LevelProgression", UIViews::Panel::LevelProgression),
             UIViews::Make(false, "Map", UIViews::Panel::Map),
             UIViews::Make(false, "IslandLevel", UIViews::Panel::IslandLevel),
             UIViews::Make(false, "Boosters", UIViews::Panel::Boosters),
             UIViews::Make(false, "DungeonLevel", UIViews::Panel::DungeonLevel),
             UIViews::Make(false, "Fishing", UIViews::Panel::Fishing),
             UIViews::Make(false, "FruitNinja", UIViews::Panel::FruitNinja),
             UIViews::Make(false, "Plinko", UIViews::Panel::Plinko),
             UIViews::Make(false, "RoadBoard", UIViews::Panel::RoadBoard),
             UIViews::Make(false, "DarkestDungeon", UIViews::Panel::DarkestDungeon),
             UIViews::Make(true, "Generic", UIViews::Popup::Generic),
             UIViews::Make(true, "Settings", UIViews::Popup::Settings),
             UIViews::Make(true, "LevelUp", UIViews::Popup::LevelUp),
             UIViews::Make(true, "UpgradePlant", UIViews::Popup::UpgradePlant),
             UIViews::Make(true, "Reward", UIViews::Popup::Reward),
             UIViews::Make(true, "ShopPurchasing", UIViews::Popup::ShopPurchasing),
             UIViews::Make(true, "StoreSheet", UIViews::Popup::StoreSheet),
             UIViews::Make(true, "Warehouse", UIViews::Popup::Warehouse),
             UIViews::Make(true, "HeroUpgrades", UIViews::Popup::HeroUpgrades),
             UIViews::Make(true, "Gear", UIViews::Popup::Gear),
             UIViews::Make(true, "ButterflyEvent", UIViews::Popup::ButterflyEvent),
             UIViews::Make(true, "CampUpgrade", UIViews::Popup::CampUpgrade),
             UIViews::Make(true, "DailyReward", UIViews::Popup::DailyReward),
             UIViews::Make(true, "Tasks", UIViews::Popup::Tasks),
             UIViews::Make(true, "BoostersInfo", UIViews::Popup::BoostersInfo),
             UIViews::Make(true, "IngameEvents", UIViews::Popup::IngameEvents),
             UIViews::Make(true, "Skins", UIViews::Popup::Skins),
             UIViews::Make(true, "SkinPacks", UIViews::Popup::SkinPacks),
             UIViews::Make(true, "Production", UIViews::Popup::Production),
             UIViews::Make(true, "IslandFund", UIViews::Popup::IslandFund),
             UIViews::Make(true, "Recover", UIViews::Popup::Recover),
             UIViews::Make(true, "IslandPass", UIViews::Popup::IslandPass),
             UIViews::Make(true, "MyPets", UIViews::Popup::MyPets),
             UIViews::Make(true, "Airdrop", UIViews::Popup::Airdrop),
             UIViews::Make(true, "MyMounts", UIViews::Popup::MyMounts),
             UIViews::Make(true, "Mounts", UIViews::Popup::Mounts),
             UIViews::Make(true, "Pets", UIViews::Popup::Pets),
             UIViews::Make(true, "GoldenBush", UIViews::Popup::GoldenBush),
             UIViews::Make(true, "GoldenTv", UIViews::Popup::GoldenTv),
             UIViews::Make(true, "RadioStation", UIViews::Popup::RadioStation),
             UIViews::Make(true, "IslandLevelCompleted", UIViews::Popup::IslandLevelCompleted),
             UIViews::Make(true, "Workers", UIViews::Popup::Workers),
             UIViews::Make(true, "Energy", UIViews::Popup::Energy),
             UIViews::Make(true, "IslandLeave", UIViews::Popup::IslandLeave),
             UIViews::Make(true, "WorkerInfo", UIViews::Popup::WorkerInfo),
             UIViews::Make(true, "HeroBot", UIViews::Popup::HeroBot),
             UIViews::Make(true, "DailyIngameEvent", UIViews::Popup::DailyIngameEvent),
             UIViews::Make(true, "PuzzleAnimation", UIViews::Popup::PuzzleAnimation),
             UIViews::Make(true, "SeasonPass", UIViews::Popup::SeasonPass),
             UIViews::Make(true, "Offer", UIViews::Popup::Offer),
             UIViews::Make(true, "SpecialOffers", UIViews::Popup::SpecialOffers),
             UIViews::Make(true, "FortuneWheel", UIViews::Popup::FortuneWheel),
             UIViews::Make(true, "Drone", UIViews::Popup::Drone),
             UIViews::Make(true, "Discord", UIViews::Popup::Discord),
             UIViews::Make(true, "AfterAds", UIViews::Popup::AfterAds),
             UIViews::Make(true, "SpeedBooster", UIViews::Popup::SpeedBooster),
             UIViews::Make(true, "SeedRain", UIViews::Popup::SeedRain),
             UIViews::Make(true, "Plots", UIViews::Popup::Plots),
             UIViews::Make(true, "Invite", UIViews::Popup::Invite),
             UIViews::Make(true, "DungeonStart", UIViews::Popup::DungeonStart),
             UIViews::Make(true, "FeatureUnlock", UIViews::Popup::FeatureUnlock),
             UIViews::Make(true, "SeaCrateBooster", UIViews::Popup::SeaCrateBooster),
             UIViews::Make(true, "Bazaar", UIViews::Popup::Bazaar),
             UIViews::Make(true, "DungeonEventRewards", UIViews::Popup::DungeonEventRewards),
             UIViews::Make(true, "DungeonEventInfo", UIViews::Popup::DungeonEventInfo),
             UIViews::Make(true, "PremiumLand", UIViews::Popup::PremiumLand),
             UIViews::Make(true, "TreasureMine", UIViews::Popup::TreasureMine),
             UIViews::Make(true, "TreasureMineEnter", UIViews::Popup::TreasureMineEnter),
             UIViews::Make(true, "PirateOffer", UIViews::Popup::PirateOffer),
             UIViews::Make(true, "PlinkoOutOfBalls", UIViews::Popup::PlinkoOutOfBalls),
             UIViews::Make(true, "PlinkoCompleted", UIViews::Popup::PlinkoCompleted),
             UIViews::Make(true, "PlinkoEvent", UIViews::Popup::PlinkoEvent),
             UIViews::Make(true, "DolphinGain", UIViews::Popup::DolphinGain),
             UIViews::Make(true, "PremiumSea", UIViews::Popup::PremiumSea),
             UIViews::Make(true, "RoadBoardSkelly", UIViews::Popup::RoadBoardSkelly),
             UIViews::Make(true, "RoadBoardQuit", UIViews::Popup::RoadBoardQuit),
             UIViews::Make(true, "RoadBoardEvent", UIViews::Popup::RoadBoardEvent),
             UIViews::Make(true, "CloudSave", UIViews::Popup::CloudSave),
             UIViews::Make(true, "EmailLink", UIViews::Popup::EmailLink),
             UIViews::Make(true, "EmailLogin", UIViews::Popup::EmailLogin),
             UIViews::Make(true, "FirebaseRecover", UIViews::Popup::FirebaseRecover),
             UIViews::Make(true, "Login", UIViews::Popup::Login),
             UIViews::Make(true, "DungeonSkillSelect", UIViews::Popup::DungeonSkillSelect),
             UIViews::Make(true, "Magician", UIViews::Popup::Magician),
             UIViews::Make(true, "DarkestDungeonTrader", UIViews::Popup::DarkestDungeonTrader),
             UIViews::Make(true, "DarkestDungeonGambler", UIViews::Popup::DarkestDungeonGambler),
             UIViews::Make(true, "DarkestDungeonRoomInfo", UIViews::Popup::DarkestDungeonRoomInfo),
             UIViews::Make(true, "DarkestDungeonEvent", UIViews::Popup::DarkestDungeonEvent),
             UIViews::Make(true, "SettingsBurgerOverlay", UIViews::Popup::SettingsBurgerOverlay),
         })
      r.Add(entry);
    return r;
  }();
  return registry;
}

}  // namespace

// Returns the live vector, not a copy. A Register call that adds an entry may move its storage, so
// do not register while looping over the result or keep iterators across such a call; the
// reference to the vector itself stays good.
const std::vector<UIViews::Entry>& UIViews::Entries() { return TheRegistry().entries; }

// Matches the exact, case-sensitive id. It can be the first call made, since TheRegistry fills in
// the core list before the lookup. The field name is no key: currency_panel leads to position 1,
// while the core list has nothing under Currency.
const UIViews::Entry* UIViews::Find(const std::string& id) {
  const Registry& registry = TheRegistry();
  auto it = registry.byId.find(id);
  // The end test comes first because an end iterator must not be dereferenced. The pointer goes
  // into the vector's own storage, so a caller that needs the data across a Register call should
  // copy the Entry.
  return it == registry.byId.end() ? nullptr : &registry.entries[it->second];
}

// New entries always land behind the core list, because TheRegistry fills that in before
// returning. This also settles clashes: an entry that reuses a core id loses to the core's one.
void UIViews::Register(const std::vector<Entry>& entries) {
  Registry& registry = TheRegistry();
  // Entries go in one by one in the order given, so a repeated id within the same vector keeps its
  // first entry as well.
  for (const Entry& entry : entries) registry.Add(entry);
}
