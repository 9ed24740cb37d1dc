#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gameserver/GameServerConnectionParams.h"
#include "services/engagement/ab_tests/ParticipantAbtest.h"

enum class ItemRarity : int32_t;
struct StatAttribute;

// The identifiers and tuning values the game's features share, by area.
// Values that need a heap (maps, the test catalogue) are built on first use
// and returned by reference; the deployment's addresses and the game-server
// key are settings read from the resource "DeploymentSettings".
class Constants {
 public:
  Constants() = delete;

  struct ABTest {
    static constexpr const char* ORDER_TEST_2 = "dv-order-test-2";
    static constexpr const char* ORDER_TEST_2_CT = "dv-ot2-ct";
    static constexpr const char* ORDER_TEST_2_HARD_BLOCKER = "dv-ot2-hard-blocker";
    static constexpr const char* ORDER_TEST_2_TOTEMS = "dv-ot2-totems";
    static constexpr const char* AD_TEST = "dv-ad-test";
    static constexpr const char* AD_TEST_CONTROL = "dv-at-ct";
    static constexpr const char* AD_TEST_SECOND_DAY = "dv-at-second-day";
    static constexpr const char* NEW_CRM_TEST = "dv-new-crm-test";
    static constexpr const char* NEW_CRM_TEST_CONTROL = "dv-new-crm-test-ct";
    static constexpr const char* NEW_CRM_TEST_VARIANT = "dv-new-crm-test-variant";
    static constexpr const char* FIRST_TIME_DISPENSER_TEST = "dv-first-time-dispenser-test";
    static constexpr const char* FIRST_TIME_DISPENSER_TEST_CONTROL = "dv-ftd-ct";
    static constexpr const char* FIRST_TIME_DISPENSER_TEST_PET_AND_MOUNT = "dv-ftd-pet-mount";
    static constexpr const char* FIRST_TIME_DISPENSER_TEST_GROWTH = "dv-ftd-growth";
    static constexpr const char* EVENT_TEST = "dv-event-test";
    static constexpr const char* EVENT_TEST_CONTROL = "dv-et-ct";
    static constexpr const char* EVENT_TEST_DUNGEON = "dv-et-dungeon";
    static constexpr const char* ORDER_PLANT_TEST = "dv-order-plant-test";
    static constexpr const char* ORDER_PLANT_TEST_CONTROL = "dv-opt-ct";
    static constexpr const char* ORDER_PLANT_TEST_MORE_PLANTS = "dv-opt-more-plants";
    static constexpr const char* BOOSTED_SPAWN_POPUP_TEST = "dv-boosted-spawn-popup-test";
    static constexpr const char* BOOSTED_SPAWN_POPUP_TEST_CONTROL = "dv-bspt-ct";
    static constexpr const char* BOOSTED_SPAWN_POPUP_TEST_VARIANT = "dv-bspt-variant";
  };

  // One known A/B test. Only each variant's Key and Data are filled; a
  // variant that selects configuration files has Data {"variant-key": key}.
  struct CRMTest {
    std::string key;
    std::vector<Variant> variants;
  };
  // The seven known tests, in catalogue order.
  static const std::vector<CRMTest>& CRM_TESTS();

  struct GameServer {
    static constexpr const char* Scheme = "https";
    static constexpr int32_t Port = 443;
    // The environment variable ISLES_GAME_SERVER_HOST, else the setting
    // "gameServerHost", else the shipped host.
    static std::string Host();
    // The server key: ISLES_GAME_SERVER_KEY, else the setting
    // "gameServerKey". There is no built-in key: throws std::runtime_error
    // when neither is set or the value is not 16 letters and digits. The
    // message says where the key came from, never the key.
    static std::string Secret();
    // A new record of scheme, host, port and server key; throws as Secret
    // does when there is no usable key.
    static GameServerConnectionParams ConnectionParams();
  };

  struct Analytics {
    static constexpr const char* UI_CLICK = "ui_click";
    static constexpr const char* TASK_COMPLETED = "task_completed";
    static constexpr const char* ECON_EARN = "econ_earn";
    static constexpr const char* ECON_SPEND = "econ_spend";
    static constexpr const char* IAP_FUNNEL = "iap_shop_funnel";
    static constexpr const char* FTUE = "ftue";
    static constexpr const char* LOAD_FUNNEL = "load_funnel";
    static constexpr const char* POPUP = "popup";
    static constexpr const char* LEVEL_UP = "level_up";
    static constexpr const char* ORDER_COMPLETE = "order_complete";
    static constexpr const char* UPGRADE_PLANT = "upgrade_plant";
    static constexpr const char* BOX_OPEN = "box_open";
    static constexpr const char* HERO_UPGRADE = "hero_upgrade";
    static constexpr const char* GEAR_SYSTEM = "gear_system";
    static constexpr const char* BUTTERFLY_FUNNEL = "bfly_funnel";
    static constexpr const char* BOOSTER = "booster";
    static constexpr const char* CAMP_UPGRADE = "camp_upgrade";
    static constexpr const char* DAILY_REWARD = "daily_reward";
    static constexpr const char* TASK_COMPLETE = "task_complete";
    static constexpr const char* OFFLINE_GAIN = "offline_gain";
    static constexpr const char* PET_OFFLINE_GAIN = "pet_offline_gain";
    static constexpr const char* SOCIAL = "social";
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_END = "level_end";
    static constexpr const char* GEAR_SYSTEM_MERGE = "merge";
    static constexpr const char* GEAR_SYSTEM_EQUIP = "equip";
    static constexpr const char* GEAR_SYSTEM_COLLECT = "collect";
    static constexpr const char* GEAR_SYSTEM_UNEQUIP = "unequip";
    static constexpr const char* GEAR_SYSTEM_UPGRADE = "upgrade";
    static constexpr const char* GEAR_SYSTEM_SALVAGE = "salvage";
    static constexpr const char* GEAR_SYSTEM_UNEQUIP_PRESET = "unequip_preset";
    static constexpr const char* GEAR_SYSTEM_EQUIP_PRESET = "equip_preset";
    static constexpr const char* PRODUCTION = "production";
    static constexpr const char* INGAME_EVENT = "ingame_event";
    static constexpr const char* ENTER = "enter";
    static constexpr const char* FINISH = "finish";
    static constexpr const char* EVENT_FUNNEL = "event_funnel";
    static constexpr const char* EVENT_REWARD = "event_reward";
    static constexpr const char* AIRDROP = "airdrop";
    static constexpr const char* CRATE_COLLECT = "crate_collect";
    static constexpr const char* META_BUILDING = "meta_building";
    static constexpr const char* WORLD_CHANGE = "world_change";
    static constexpr const char* MINI_GAME_COMPLETE = "mini_game_complete";
    static constexpr const char* DUNGEON_COMPLETE = "dungeon_complete";
    static constexpr const char* DUNGEON_SKILL_SELECT = "dungeon_skill_select";
    static constexpr const char* TREASURE_MINE_EVENT = "treasure_mine_event";
    static constexpr const char* PLINKO_EVENT = "plinko_event";
    static constexpr const char* DICE_EVENT = "dice_event";
    static constexpr const char* DARKEST_DUNGEON_EVENT = "darkest_dungeon_event";
    static constexpr const char* WORKER_HOUSE = "worker_house";
    // Player levels at which the level-completed attribution event is sent.
    static constexpr std::array<int32_t, 17> LEVEL_COMPLETED_EVENT_LIST = {2,   5,   10,  20,  30,  50,  100, 150, 200,
                                                                           300, 400, 500, 600, 700, 800, 900, 1000};
  };

  struct App {
    // Web addresses from the settings "discordLink", "faqLink" and
    // "supportLink", else the shipped ones.
    static std::string DISCORD_LINK();
    static std::string FAQ_LINK();
    static std::string SUPPORT_LINK();

    // major * 100000000 + minor * 10000 + build of a dotted version of two
    // to four numbers (a two-part version counts its build as -1, so "1.2"
    // gives 100019999). The sum wraps around as a 32-bit signed number does,
    // computed without overflow, and is then widened. Throws
    // std::invalid_argument naming the text when it is not such a version.
    static int64_t GetNumericAppVersion(std::string_view version);
    // Of the engine's application version.
    static int64_t GetNumericAppVersion();
  };

  struct Booster {
    static constexpr const char* SPATULA = "booster_spatula";
    static constexpr const char* ROCKET_PREFIX = "booster_rocket_";
    static constexpr const char* ROCKET_VERTICAL = "booster_rocket_vertical";
    static constexpr const char* ROCKET_HORIZONTAL = "booster_rocket_horizontal";
    static constexpr const char* SHUFFLE = "booster_shuffle";
    static constexpr const char* PREGAME_ROCKET = "booster_pregame_rocket";
    static constexpr const char* PREGAME_BOMB = "booster_pregame_bomb";
    static constexpr const char* PREGAME_MAGNET = "booster_pregame_magnet";
    // Pre-game booster to the power-up it places.
    static const std::map<std::string, std::string>& PreGameBoosters();
  };

  struct Currency {
    static constexpr const char* XP = "xp";
    static constexpr const char* ENERGY = "energy";
    static constexpr const char* GOLD = "gold";
    static constexpr const char* DIAMOND = "diamond";
    static constexpr const char* STAR = "star";
    static constexpr const char* NORMAL_KEY = "normal_key";
    static constexpr const char* GOLDEN_KEY = "golden_key";
    static constexpr const char* STIER_KEY = "stier_key";
    static constexpr const char* PET_KEY = "pet_key";
    static constexpr const char* MOUNT_KEY = "mount_key";
    static constexpr const char* PRODUCER_SKIP_TOKEN = "producer_skip_token";
    static constexpr const char* DOLLAR = "dollar";
    static constexpr const char* FISHING_TICKET = "fishing_ticket";
    static constexpr const char* FRUIT_NINJA_TICKET = "fruit_ninja_ticket";
    static constexpr const char* DUNGEON_TICKET = "dungeon_ticket";
    static constexpr const char* DUNGEON_CHEST_KEY = "dungeon_chest_key";
    static constexpr const char* TREASURE_MINE_TICKET = "treasure_mine_ticket";
    static constexpr const char* ROAD_BOARD_DICE = "road_board_dice";
    static constexpr const char* DARKEST_DUNGEON_TORCH = "darkest_dungeon_torch";
    static constexpr const char* DARKEST_DUNGEON_MAGICAL_KEY = "darkest_dungeon_magical_key";
    static constexpr const char* DARKEST_DUNGEON_FIREBALL_SCROLL = "darkest_dungeon_fireball_scroll";
    static constexpr const char* TAG_TOKEN = "token";
    static constexpr const char* TAG_KEY = "key";
  };

  struct Effects {
    static constexpr const char* SOUNDS_FOLDER = "Sounds/";
    static constexpr const char* UI = "UI/";
    static constexpr const char* MUSIC = "Music/";
    static constexpr const char* BOARD = "Board/";
    static constexpr const char* BOARD_MUSIC = "Sounds/Music/Gameplay";
    static constexpr const char* META_MUSIC = "Sounds/Music/Home-Screen";
    static constexpr const char* TAP = "Sounds/UI/UI-Tap";
    static constexpr const char* TAP_SEED = "Sounds/UI/UI-Tap-Seed";
    static constexpr const char* TAP_BOOSTERS = "Sounds/UI/UI-Tap-Boosters";
    static constexpr const char* PACK_PURCHASED = "Sounds/UI/Pack-Purchased";
    static constexpr const char* COIN_PURCHASED = "Sounds/UI/Coin-Purchased";
    static constexpr const char* LEVEL_UP = "Sounds/UI/Level-Up";
    static constexpr const char* ORDER_COMPLETE = "Sounds/UI/UI-Tap-Order-Complete";
    static constexpr const char* UPGRADE_VEGGIE = "Sounds/UI/Upgrade-Veggie";
    static constexpr const char* BOX_OPEN = "Sounds/UI/Box-Open";
    static constexpr const char* AREA_GROW_LEVEL_UP = "Sounds/Board/Area-Grow-Level-Up";
    static constexpr const char* PICK_UP_GOLD = "Sounds/Board/Pick-Up-Coins";
    static constexpr const char* PICK_UP_VEGGIE_GROUP = "Veggie-Pickup";
    static constexpr const char* PICK_UP_VEGGIE_1 = "Sounds/Board/Veggie-Pickup-1";
    static constexpr const char* PICK_UP_VEGGIE_2 = "Sounds/Board/Veggie-Pickup-2";
    static constexpr const char* PICK_UP_VEGGIE_3 = "Sounds/Board/Veggie-Pickup-3";
    static constexpr const char* BARN_VEGGIE_FLY_GROUP = "Barn-Veggie-Fly";
    static constexpr const char* BARN_VEGGIE_FLY_1 = "Sounds/Board/Barn-Veggie-Fly-1";
    static constexpr const char* BARN_VEGGIE_FLY_2 = "Sounds/Board/Barn-Veggie-Fly-2";
    static constexpr const char* BARN_VEGGIE_FLY_3 = "Sounds/Board/Barn-Veggie-Fly-3";
    static constexpr const char* BARN_VEGGIE_FLY_4 = "Sounds/Board/Barn-Veggie-Fly-4";
    static constexpr const char* HAPTIC_LIGHT = "haptic_light";
    static constexpr const char* HAPTIC_MEDIUM = "haptic_medium";
    static constexpr const char* HAPTIC_HEAVY = "haptic_heavy";

    enum class MetaEffects : int32_t { BUILD_CERAMIC = 0, BUILD_CLOTH = 1, BUILD_WOOD = 2, BUILD_METAL = 3 };
  };

  struct Input {
    static constexpr float DOUBLE_TAP_TIME_THRESHOLD = 0.3f;  // seconds
    // Squared distance in screen pixels a touch moves before it is a drag,
    // at the engine's screen density.
    static float DRAG_THRESHOLD_SQR();
    // The same at `dpi`: t = 32 when the density is unknown (0), otherwise
    // dpi / 100 * 20 rounded half to even; the result is t * t. Throws
    // std::invalid_argument for a negative, infinite or absurd density.
    static float DragThresholdSqr(float dpi);
    // The engine's screen density, or 160 when it reports 0.
    static float GetScreenDpi();
  };

  struct Item {
    static constexpr int32_t PRESET_AMOUNT = 3;  // gear presets
    // Item type to slot index to the player level that unlocks the slot.
    static const std::map<std::string, std::map<int32_t, int32_t>>& ITEM_SLOT_UNLOCK_LEVELS();
    // 0 when the type or the slot has no entry.
    static int32_t GetSlotUnlockLevel(const std::string& itemType, int32_t slotIndex);
    // The translation of "ItemTypes/rarity/<name>", else the rarity's name
    // (such as "Legendary3"). Throws std::invalid_argument for a value that
    // is not a rarity.
    static std::string GetRarityName(ItemRarity rarity);

    struct Type {
      static constexpr const char* TOOL = "Tool";
      static constexpr const char* HAT = "Hat";
      static constexpr const char* BACKPACK = "Backpack";
      static constexpr const char* SHOE = "Shoe";
      static constexpr const char* SHIRT = "Shirt";
      static constexpr const char* BELT = "Belt";
      static constexpr const char* MOUNT = "Mount";
      static constexpr const char* PET = "Pet";
      static constexpr const char* SKIN_HAT = "Skin_Hat";
      static constexpr const char* SKIN_TOOL = "Skin_Tool";
      static constexpr const char* SKIN_SHIRT = "Skin_Shirt";
      static constexpr const char* SKIN_BACKPACK = "Skin_Backpack";
      static constexpr const char* WORKER = "Worker";
      static constexpr const char* TOTEM = "Totem";
      static constexpr const char* WEAPON = "Weapon";
      static constexpr const char* RING = "Ring";
      static constexpr const char* ARMOR = "Armor";
      static constexpr const char* AMULET = "Amulet";

      static constexpr std::array<const char*, 6> BASIC = {TOOL, HAT, BACKPACK, SHOE, SHIRT, BELT};
      static constexpr std::array<const char*, 4> SKINS = {SKIN_HAT, SKIN_TOOL, SKIN_SHIRT, SKIN_BACKPACK};
      static constexpr std::array<const char*, 4> DUNGEON = {WEAPON, RING, ARMOR, AMULET};
    };

    struct Tag {
      static constexpr const char* BASIC = "basic_item";
      static constexpr const char* S_TIER = "s_tier_item";
      static constexpr const char* DUNGEON = "dungeon_item";
    };
  };

  struct Level {
    static constexpr float REWARD_ANIMATION = 0.3f;  // seconds
    static constexpr int32_t CUSTOMER_COUNT = 16;
    static constexpr float DOUBLE_SEED_DISTANCE = 0.25f;
    static constexpr int32_t PET_IDLE_GAIN_MIN_DURATION = 600;   // seconds
    static constexpr int32_t PET_IDLE_GAIN_MAX_DURATION = 7200;  // seconds
    static constexpr const char* MAIN_WORLD = "dv_world_main";
    static constexpr int32_t MAX_PET_AMOUNT = 12;
    static constexpr int32_t BUILDING_SLOTS = 9;
    static constexpr double DISCORD_JOIN_DIAMOND_REWARD = 50.0;
    static constexpr float SEA_CRATE_NEARBY_RADIUS = 0.8f;
    static constexpr float SEA_CRATE_NEARBY_RADIUS_PREMIUM = 1.6f;
    static constexpr engine::Vec2 SEA_OFFSET{4, 4};
    static constexpr engine::Vec2 SEA_OFFSET_PREMIUM{6, 6};
    static constexpr engine::Vec3 CAMERA_OFFSET{0, 1.5f, 0};
    static constexpr std::array<engine::Vec2, 2> SEA_DIAMOND_CHEST = {engine::Vec2{-6, 1}, engine::Vec2{0.55f, -1.1f}};
    // Hero stat to the factor its value is shown with.
    static const std::unordered_map<StatAttribute, float>& ATTRIBUTE_DISPLAY_MUL();

    // The premium radius is not used.
    static float GetSeaNearbyRadius() { return SEA_CRATE_NEARBY_RADIUS; }
    // SEA_OFFSET_PREMIUM once the player owns the premium sea (the shared
    // meta context has its premium-sea component), else SEA_OFFSET.
    static engine::Vec2 GetSeaOffset();
    static engine::Vec2 GetSeaOffset(bool ownsPremiumSea) { return ownsPremiumSea ? SEA_OFFSET_PREMIUM : SEA_OFFSET; }

    struct GridLayer {
      static constexpr int32_t TILE = 0;
      static constexpr int32_t OBJECT = 1;
    };
  };

  struct Localization {
    static constexpr const char* NAME_PRE_FIX = "name/";
    static constexpr const char* DESCRIPTION_PRE_FIX = "desc/";
    static constexpr const char* PLANTS_PRE_FIX = "Plants/";
    static constexpr const char* PRODUCER_PRE_FIX = "Producer/";
    static constexpr const char* ITEM_PRE_FIX = "Items/";
    static constexpr const char* PET_ITEM_PRE_FIX = "PetItems/";
    static constexpr const char* MOUNT_ITEM_PRE_FIX = "MountItems/";
    static constexpr const char* SKIN_ITEM_PRE_FIX = "SkinItems/";
    static constexpr const char* ITEM_EFFECT_PRE_FIX = "ItemEffects/";
    static constexpr const char* TASKS_PRE_FIX = "Tasks/";
    static constexpr const char* BUTTERFLY_PRE_FIX = "Butterflies/";
    static constexpr const char* IN_GAME_EVENTS_PRE_FIX = "InGameEvents/";
    // "ItemEffects/name/" + the stat's identifier in ASCII lower case.
    static std::string GetStatNameTerm(const StatAttribute& stat);
  };

  struct Tutorial {
    static constexpr const char* START_TUTORIAL_CHAIN_ID = "start_tutorial";
    static constexpr const char* OPEN_CHEST_CHAIN_ID = "open_chest_tutorial";
    static constexpr const char* LEVEL_UP_CHAIN_ID = "level_up_tutorial";
    static constexpr const char* BOARD_FULL_TUTORIAL_KEY = "board_full_tutorial";
    static constexpr const char* BOARD_FULL_INVENTORY_TUTORIAL_KEY = "board_full_inventory_tutorial";
    static constexpr const char* MERGE_TRIGGER_KEY = "merge";
    static constexpr const char* SPAWN_TRIGGER_KEY = "spawn";
    static constexpr const char* ORDER_COMPLETE_TRIGGER_KEY = "order_complete";
    // The key is spelled so; not a typo to fix.
    static constexpr const char* OPEN_RENOVATION_TRIGGER_KEY = "open_renevation";
    static constexpr const char* RENOVATION_OPENED_TRIGGER_KEY = "renovation_opened";
    static constexpr const char* META_TASK_COMPLETE_TRIGGER_KEY = "meta_task_complete";
    static constexpr const char* OPEN_BOARD_TRIGGER_KEY = "open_board";
    static constexpr const char* BOARD_OPENED_TRIGGER_KEY = "board_opened";
    static constexpr const char* TRAY_CLICK_TRIGGER_KEY = "tray_click";
    static constexpr const char* CHEST_CLICK_TRIGGER_KEY = "chest_click";
    static constexpr const char* ITEM_SELECT_TRIGGER_KEY = "item_select";
    static constexpr const char* ITEM_SELL_TRIGGER_KEY = "item_sell";
    static constexpr const char* ITEM_COLLECT_TRIGGER_KEY = "item_collect";
    static constexpr const char* CLICK_LEVEL_TRIGGER_KEY = "click_level";
    static constexpr const char* TASKS_POPUP_OPENED_TRIGGER_KEY = "tasks_popup_opened";
    static constexpr const char* ORDER_COMPLETE_STEP_KEY = "order_complete";
    static constexpr const char* SPAWN_STEP_KEY = "spawn";
    static constexpr const char* NEXT_STEP_KEY = "next_step";
    static constexpr const char* MERGE_1 = "merge_1";
    static constexpr const char* MERGE_2 = "merge_2";
    static constexpr const char* MERGE_3 = "merge_3";
    static constexpr const char* MERGE_4 = "merge_4";
    static constexpr const char* MERGE_5 = "merge_5";
    static constexpr const char* MERGE_6 = "merge_6";
  };

  struct Notification {
    static constexpr const char* DAY_1 = "kq_notification_day_1";
    static constexpr const char* DAY_3 = "kq_notification_day_3";
    static constexpr const char* DAY_7 = "kq_notification_day_7";
    static constexpr const char* PET_COLLECT = "dv_notification_pet_collect";
    static constexpr const char* MASS_SALE = "dv_notification_mass_sale_ready";
  };

  // The catalogue's variant keys that contain `text` (case-sensitive), in
  // catalogue order: suggestions for the two routines below.
  static std::vector<std::string> VariantKeyAutoComplete(std::string_view text);

  // Developer routines that put this installation into one test variant and
  // quit. SetTest first wipes the save (saving stopped, preferences and
  // database records deleted, a fresh install date); SetTestForce keeps it.
  // A key no test has stores nothing, and both still quit.
  static void SetTest(const std::string& variantKey);
  static void SetTestForce(const std::string& variantKey);
};
