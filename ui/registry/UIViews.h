/*
 * Declares a typed handle for each panel and popup, and the record the registry keeps about a
 * handle. Code that knows its screen at compile time uses the static member directly and gets the
 * matching properties type. Code that has only an id, or walks the screens, goes through Find or
 * Entries and works with an Entry, where the type survives as a type_index and a factory function.
 * Make is the bridge from the first form to the second. The handles are only declared here, so
 * each one that is used needs exactly one definition in a source file.
 */
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "ui/popups/UIPopupProperties.h"
#include "ui/registry/UIPanelShortcut.h"
#include "ui/registry/UIPopupShortcut.h"

// The properties class of each handle; code that shows or asks about a
// handle includes its class's header, beside the code that opens it.
class BalloonPopupProperties;
// An incomplete class is enough for this header, because declaring a static member of type
// UIPopupShortcut<T> does not instantiate that template. Make is different: it needs the complete
// T, so the file that calls it for a handle must include the class's header.
class BoostedSpawnTimePopupProperties;
class CenterPanelProperties;
class ChainOffersPopupProperties;
class CollectEventExchangePopupProperties;
class CollectEventStartedPopupProperties;
class CollectEventUpgradePopupProperties;
class ConfirmationPopupProperties;
class CurrencyPanelProperties;
class DarkestDungeonQuitPopupProperties;
class DarkestDungeonTorchPopupProperties;
class DialoguePopupProperties;
class DiamondMinePopupProperties;
class DungeonCompletedPopupProperties;
class DungeonEventEndedPopupProperties;
class DungeonFailedPopupProperties;
class EquipItemPopupProperties;
class EventRewardPopupProperties;
class FeatureUnlockPopupProperties;
class FlashOfferPopupProperties;
class GenericPopupProperties;
class IdleGainPopupProperties;
class InGameEventEndPopupProperties;
class InGameEventInfoPopupProperties;
class InGameEventLevelUpPopupProperties;
class InGameEventTeaserPopupProperties;
class InGameMessagePopupProperties;
class IslandLevelRewardsPopupProperties;
class IslandLevelUpPopupProperties;
class ItemMergeAnimationPopupProperties;
class ItemMergePopupProperties;
class ItemPopupProperties;
class ItemSalvagePopupProperties;
class LandCratePopupProperties;
class LevelBottomPanelProperties;
class LevelUpPopupProperties;
class MapBuildingInstantPopupProperties;
class MapDiamondChestPopupProperties;
class MergeAllAnimationPopupProperties;
class MergeAllResultPopupProperties;
class MiniGamePopupProperties;
class OfferPopupProperties;
class OrdersPanelProperties;
class PlinkoUndoPopupProperties;
class ProducerPopupProperties;
class RecoverResultPopupProperties;
class RedeemCodeRewardsPopupProperties;
class RewardPopupProperties;
class RewardedConfirmationPopupProperties;
class SeaCratePopupProperties;
class SelectSavePopupProperties;
class SelectedIslandPopupProperties;
class ShopConfirmationPopupProperties;
class StoreSheetProperties;
class ShopPopupProperties;
class SurveyPopupProperties;
class TotemsPopupProperties;
class TreasureMineQuitPopupProperties;
class TreasureMineRewardsPopupProperties;
class TreasureMineTokenPopupProperties;
class WorkerInfoPopupProperties;

// The game's registry of its screens: every panel and popup that game code
// shows, hides, queues or asks about is named here, never by a bare id. The
// handles whose properties live in the core are defined with the registry,
// the features' in game/FeatureViews.cpp and the screens' with the screens,
// which register the last two as the scene types are installed
// (RegisterScreenViews).
struct UIViews {
  // Serves only as a scope, since its members are all static and no object of it is needed.
  // Keeping panels and popups in separate structs lets both use the same field name, as
  // DiamondMine does.
  struct Panel {
    // The order of these declarations has no effect on Entries by itself; the list in UIViews.cpp
    // sets it. A new core panel therefore needs three edits: a declaration here, a definition with
    // its id, and a line at the matching place in that list.
    static UIPanelShortcut<UIPanelProperties> DovrinFarmEvent;
    // Currency, LevelBottom, Orders and Center have properties classes of their own; the other
    // panels use the plain UIPanelProperties.
    static UIPanelShortcut<CurrencyPanelProperties> Currency;
    static UIPanelShortcut<UIPanelProperties> Joystick;
    static UIPanelShortcut<LevelBottomPanelProperties> LevelBottom;
    static UIPanelShortcut<OrdersPanelProperties> Orders;
    static UIPanelShortcut<CenterPanelProperties> Center;
    static UIPanelShortcut<UIPanelProperties> WorldProgression;
    // Not the same handle as Popup::DiamondMine, which has its own properties class.
    static UIPanelShortcut<UIPanelProperties> DiamondMine;
    static UIPanelShortcut<UIPanelProperties> EventProgression;
    static UIPanelShortcut<UIPanelProperties> LevelProgression;
    static UIPanelShortcut<UIPanelProperties> Map;
    static UIPanelShortcut<UIPanelProperties> IslandLevel;
    static UIPanelShortcut<UIPanelProperties> Boosters;
    static UIPanelShortcut<UIPanelProperties> DungeonLevel;
    static UIPanelShortcut<UIPanelProperties> Fishing;
    static UIPanelShortcut<UIPanelProperties> FruitNinja;
    static UIPanelShortcut<UIPanelProperties> Plinko;
    static UIPanelShortcut<UIPanelProperties> RoadBoard;
    static UIPanelShortcut<UIPanelProperties> DarkestDungeon;
  };
  // Declares core, feature and screen handles side by side, so a declaration does not show where
  // its handle is defined. The difference matters for lookups: Dialogue, for one, is not in the
  // core list, so Find returns null for its id until a Register call has brought it in.
  struct Popup {
    static UIPopupShortcut<GenericPopupProperties> Generic;
    static UIPopupShortcut<DialoguePopupProperties> Dialogue;
    static UIPopupShortcut<UIPopupProperties> Settings;
    static UIPopupShortcut<LevelUpPopupProperties> LevelUp;
    static UIPopupShortcut<UIPopupProperties> UpgradePlant;
    static UIPopupShortcut<RewardPopupProperties> Reward;
    static UIPopupShortcut<ShopPopupProperties> Shop;
    static UIPopupShortcut<UIPopupProperties> ShopPurchasing;
    static UIPopupShortcut<StoreSheetProperties> StoreSheet;
    static UIPopupShortcut<ShopConfirmationPopupProperties> ShopConfirmation;
    static UIPopupShortcut<UIPopupProperties> Warehouse;
    static UIPopupShortcut<UIPopupProperties> HeroUpgrades;
    static UIPopupShortcut<UIPopupProperties> Gear;
    static UIPopupShortcut<ItemPopupProperties> Item;
    static UIPopupShortcut<ItemMergePopupProperties> ItemMerge;
    static UIPopupShortcut<ItemSalvagePopupProperties> ItemSalvage;
    static UIPopupShortcut<ItemMergeAnimationPopupProperties> ItemMergeAnimation;
    static UIPopupShortcut<UIPopupProperties> ButterflyEvent;
    static UIPopupShortcut<EventRewardPopupProperties> EventReward;
    static UIPopupShortcut<UIPopupProperties> CampUpgrade;
    static UIPopupShortcut<UIPopupProperties> DailyReward;
    static UIPopupShortcut<UIPopupProperties> Tasks;
    static UIPopupShortcut<UIPopupProperties> BoostersInfo;
    // The field and its class differ in name, IdlePetGain against IdleGainPopupProperties, so
    // searching for one does not turn up the other.
    static UIPopupShortcut<IdleGainPopupProperties> IdlePetGain;
    static UIPopupShortcut<DiamondMinePopupProperties> DiamondMine;
    static UIPopupShortcut<UIPopupProperties> IngameEvents;
    static UIPopupShortcut<UIPopupProperties> Skins;
    static UIPopupShortcut<BoostedSpawnTimePopupProperties> BoostedSpawnTime;
    static UIPopupShortcut<UIPopupProperties> SkinPacks;
    static UIPopupShortcut<ProducerPopupProperties> Producer;
    static UIPopupShortcut<UIPopupProperties> Production;
    static UIPopupShortcut<UIPopupProperties> IslandFund;
    // The fields here are spelled Ingame but their classes InGame, which a case-sensitive search
    // has to allow for. The same goes for IngameMessage.
    static UIPopupShortcut<InGameEventEndPopupProperties> IngameEventEnd;
    static UIPopupShortcut<InGameEventInfoPopupProperties> IngameEventInfo;
    static UIPopupShortcut<InGameEventTeaserPopupProperties> IngameEventTeaser;
    static UIPopupShortcut<InGameEventLevelUpPopupProperties> IngameEventLevelUp;
    static UIPopupShortcut<MergeAllAnimationPopupProperties> MergeAllAnimation;
    static UIPopupShortcut<MergeAllResultPopupProperties> MergeAllResult;
    static UIPopupShortcut<UIPopupProperties> Recover;
    static UIPopupShortcut<RecoverResultPopupProperties> RecoverResult;
    static UIPopupShortcut<InGameMessagePopupProperties> IngameMessage;
    static UIPopupShortcut<UIPopupProperties> IslandPass;
    static UIPopupShortcut<EquipItemPopupProperties> EquipItem;
    static UIPopupShortcut<UIPopupProperties> MyPets;
    static UIPopupShortcut<UIPopupProperties> Airdrop;
    static UIPopupShortcut<CollectEventStartedPopupProperties> CollectEventStarted;
    static UIPopupShortcut<CollectEventUpgradePopupProperties> CollectEventUpgrade;
    static UIPopupShortcut<CollectEventExchangePopupProperties> CollectEventExchange;
    static UIPopupShortcut<UIPopupProperties> MyMounts;
    static UIPopupShortcut<UIPopupProperties> Mounts;
    static UIPopupShortcut<UIPopupProperties> Pets;
    static UIPopupShortcut<UIPopupProperties> GoldenBush;
    static UIPopupShortcut<UIPopupProperties> GoldenTv;
    static UIPopupShortcut<UIPopupProperties> RadioStation;
    static UIPopupShortcut<SeaCratePopupProperties> SeaCrate;
    static UIPopupShortcut<IslandLevelRewardsPopupProperties> IslandLevelRewards;
    static UIPopupShortcut<UIPopupProperties> IslandLevelCompleted;
    static UIPopupShortcut<SelectedIslandPopupProperties> SelectedIsland;
    static UIPopupShortcut<UIPopupProperties> Workers;
    static UIPopupShortcut<UIPopupProperties> Energy;
    static UIPopupShortcut<UIPopupProperties> IslandLeave;
    static UIPopupShortcut<IslandLevelUpPopupProperties> IslandLevelUp;
    static UIPopupShortcut<WorkerInfoPopupProperties> WorkerInfo;
    static UIPopupShortcut<UIPopupProperties> HeroBot;
    static UIPopupShortcut<MapDiamondChestPopupProperties> MapDiamondChest;
    static UIPopupShortcut<UIPopupProperties> DailyIngameEvent;
    static UIPopupShortcut<UIPopupProperties> PuzzleAnimation;
    static UIPopupShortcut<UIPopupProperties> SeasonPass;
    static UIPopupShortcut<OfferPopupProperties> Offer;
    static UIPopupShortcut<UIPopupProperties> SpecialOffers;
    static UIPopupShortcut<UIPopupProperties> FortuneWheel;
    static UIPopupShortcut<UIPopupProperties> Drone;
    static UIPopupShortcut<UIPopupProperties> Discord;
    static UIPopupShortcut<UIPopupProperties> AfterAds;
    static UIPopupShortcut<MiniGamePopupProperties> MiniGame;
    static UIPopupShortcut<LandCratePopupProperties> LandCrate;
    static UIPopupShortcut<UIPopupProperties> SpeedBooster;
    static UIPopupShortcut<UIPopupProperties> SeedRain;
    static UIPopupShortcut<UIPopupProperties> Plots;
    static UIPopupShortcut<RewardedConfirmationPopupProperties> RewardedConfirmation;
    static UIPopupShortcut<UIPopupProperties> Invite;
    static UIPopupShortcut<TotemsPopupProperties> Totems;
    static UIPopupShortcut<FlashOfferPopupProperties> FlashOffer;
    static UIPopupShortcut<UIPopupProperties> DungeonStart;
    static UIPopupShortcut<DungeonFailedPopupProperties> DungeonFailed;
    static UIPopupShortcut<DungeonCompletedPopupProperties> DungeonCompleted;
    static UIPopupShortcut<FeatureUnlockPopupProperties> FeatureUnlock;
    static UIPopupShortcut<MapBuildingInstantPopupProperties> MapBuildingInstant;
    static UIPopupShortcut<UIPopupProperties> SeaCrateBooster;
    static UIPopupShortcut<ChainOffersPopupProperties> ChainOffers;
    static UIPopupShortcut<UIPopupProperties> Bazaar;
    static UIPopupShortcut<UIPopupProperties> DungeonEventRewards;
    static UIPopupShortcut<UIPopupProperties> DungeonEventInfo;
    static UIPopupShortcut<DungeonEventEndedPopupProperties> DungeonEventEnded;
    static UIPopupShortcut<UIPopupProperties> PremiumLand;
    static UIPopupShortcut<UIPopupProperties> TreasureMine;
    static UIPopupShortcut<TreasureMineQuitPopupProperties> TreasureMineQuit;
    static UIPopupShortcut<TreasureMineTokenPopupProperties> TreasureMineToken;
    static UIPopupShortcut<UIPopupProperties> TreasureMineEnter;
    static UIPopupShortcut<TreasureMineRewardsPopupProperties> TreasureMineRewards;
    static UIPopupShortcut<UIPopupProperties> PirateOffer;
    static UIPopupShortcut<UIPopupProperties> PlinkoOutOfBalls;
    static UIPopupShortcut<PlinkoUndoPopupProperties> PlinkoUndo;
    static UIPopupShortcut<UIPopupProperties> PlinkoCompleted;
    static UIPopupShortcut<UIPopupProperties> PlinkoEvent;
    static UIPopupShortcut<BalloonPopupProperties> Balloon;
    static UIPopupShortcut<UIPopupProperties> DolphinGain;
    static UIPopupShortcut<UIPopupProperties> PremiumSea;
    static UIPopupShortcut<UIPopupProperties> RoadBoardSkelly;
    static UIPopupShortcut<UIPopupProperties> RoadBoardQuit;
    static UIPopupShortcut<UIPopupProperties> RoadBoardEvent;
    static UIPopupShortcut<UIPopupProperties> CloudSave;
    static UIPopupShortcut<ConfirmationPopupProperties> Confirmation;
    static UIPopupShortcut<UIPopupProperties> EmailLink;
    static UIPopupShortcut<UIPopupProperties> EmailLogin;
    static UIPopupShortcut<UIPopupProperties> FirebaseRecover;
    static UIPopupShortcut<UIPopupProperties> Login;
    static UIPopupShortcut<SelectSavePopupProperties> SelectSave;
    static UIPopupShortcut<UIPopupProperties> DungeonSkillSelect;
    static UIPopupShortcut<RedeemCodeRewardsPopupProperties> RedeemCodeRewards;
    static UIPopupShortcut<SurveyPopupProperties> Survey;
    static UIPopupShortcut<UIPopupProperties> Magician;
    static UIPopupShortcut<UIPopupProperties> DarkestDungeonTrader;
    static UIPopupShortcut<DarkestDungeonQuitPopupProperties> DarkestDungeonQuit;
    static UIPopupShortcut<DarkestDungeonTorchPopupProperties> DarkestDungeonTorch;
    static UIPopupShortcut<UIPopupProperties> DarkestDungeonGambler;
    static UIPopupShortcut<UIPopupProperties> DarkestDungeonRoomInfo;
    static UIPopupShortcut<UIPopupProperties> DarkestDungeonEvent;
    static UIPopupShortcut<UIPopupProperties> SettingsBurgerOverlay;
  };

  // One handle of the registry, for code that walks all of them.
  struct Entry {
    // True for members of Popup, false for members of Panel. Make takes it from its caller and
    // does not derive it from the shortcut's type, so a wrong value compiles without complaint.
    bool isPopup = false;
    // The member's name inside Panel or Popup, as text. It is not unique on its own, since
    // DiamondMine exists in both structs; it takes isPopup as well to tell those two apart.
    std::string field;
    // A copy of the handle's id and the key that Find searches by. No two entries in the registry
    // share one.
    std::string id;
    // Lets code that has only an id check which properties class belongs to it. Many entries hold
    // the same value: Joystick and Map both give UIPanelProperties. A type_index has no default
    // constructor, so an Entry cannot be default-constructed, which rules out calls such as resize
    // on a vector of them.
    std::type_index propertiesType;
    // A new record of the properties class.
    std::function<PropertiesPtr()> make;
  };
  // Panels then popups: the core's in declaration order, then those
  // registered from above, in the order they came.
  static const std::vector<Entry>& Entries();
  // Null for an id that no handle has; valid until the next Register.
  static const Entry* Find(const std::string& id);
  // Adds handles defined above the core; an id already known is skipped, so
  // registering twice changes nothing.
  static void Register(const std::vector<Entry>& entries);

  // Turns a typed handle into an Entry. T is deduced from the UIShortcut<T> parameter, which lets
  // one function take panel and popup shortcuts alike. For Panel::Currency, T is
  // CurrencyPanelProperties, so the entry has the id currency_panel, that class's type_index and a
  // function that creates that class. T has to be complete and constructible without arguments.
  template <class T>
  static Entry Make(bool isPopup, const char* field, const UIShortcut<T>& shortcut) {
    // The values fill Entry's members by position, so the order here must follow the order of
    // declaration; field and id are both strings, and swapping them could go unnoticed by the
    // compiler. The lambda captures nothing: T is fixed when the template is instantiated, so the
    // entry keeps no reference to the shortcut, and each call of make returns a separate new
    // object.
    return {isPopup, field, shortcut.ID(), std::type_index(typeid(T)), [] { return std::make_shared<T>(); }};
  }
};
