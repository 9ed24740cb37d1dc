/*
 * Static event channels through which game code tells tutorial listeners that something has
 * happened. A sender calls SendEvent on one of the channels in TutorialEvents, and that raises the
 * channel's listeners with const references to the payload structs named in its template
 * arguments. Channels without arguments carry nothing but the fact that they fired. All channels
 * are inline statics, so the whole program shares one object for each.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/utils/Event.h"

struct FeatureUnlockedTutorialEventData {
  std::string id;
};

struct CurrencyTutorialEventData {
  std::string id;
};

// Where the game is, for flows that wait for a state change.
struct GameStateChangedTutorialEventData {
  // State and Status are read together: Map with Entered is another moment than Map with Exiting,
  // so a listener has to check both.
  enum class State { World, Map, Plinko };
  enum class Status { Entering, Entered, Exiting, Exited };
  State state = State::World;
  Status status = Status::Entering;
};

struct InGameEventTutorialEventData {
  std::string eventId;
};

struct BuildingTutorialEventData {
  std::string buildingId;
};

struct GearTabChangedTutorialEventData {
  int32_t tab = 0;
};

// A step's next button (its id), or a step that counted enough (no id).
struct NextButtonClickedTutorialEventData {
  std::string id;
};

// One kind of event the tutorial's steps wait for.
template <class... Data>
class TutorialEvent {
 public:
  // Listeners get references to the sender's payload, which may be a temporary that ends with the
  // call, so one that needs the data later has to copy it.
  Event<const Data&...> listeners;

  // The parameter types are fixed by the class and not deduced here, so a braced payload such as
  // SendEvent({"gold"}) compiles on CurrencyEarned.
  void SendEvent(const Data&... data) const { listeners.Raise(data...); }
};

// The game's events for the tutorial. Only the dispatch exists so far; the
// flows that listen come with the tutorial feature.
struct TutorialEvents {
  static inline TutorialEvent<NextButtonClickedTutorialEventData> NextButtonClicked;
  static inline TutorialEvent<FeatureUnlockedTutorialEventData> FeatureUnlocked;
  static inline TutorialEvent<> GoldsEarned;
  static inline TutorialEvent<CurrencyTutorialEventData> CurrencyEarned;
  static inline TutorialEvent<> FarmUpgraded;
  static inline TutorialEvent<> PlantUpgraded;
  static inline TutorialEvent<> UpgradePlantPopupOpened;
  static inline TutorialEvent<> TappedCampUpgrade;
  static inline TutorialEvent<> CampUpgraded;
  static inline TutorialEvent<> CompletedOrder;
  static inline TutorialEvent<> CompletedProductionOrder;
  static inline TutorialEvent<> BoosterPanelOpened;
  static inline TutorialEvent<> SeedRainActivated;
  static inline TutorialEvent<> DoubleSeedActivated;
  static inline TutorialEvent<> GiantBoosterActivated;
  static inline TutorialEvent<> CraftInfoOpened;
  static inline TutorialEvent<> CraftStarted;
  static inline TutorialEvent<> CraftEnded;
  static inline TutorialEvent<> ProductCollected;
  static inline TutorialEvent<> ProducerUpgraded;
  static inline TutorialEvent<> ItemUpgraded;
  static inline TutorialEvent<> ItemMerged;
  static inline TutorialEvent<GearTabChangedTutorialEventData> GearTabChanged;
  static inline TutorialEvent<> ItemSelectedToMerge;
  static inline TutorialEvent<> DungeonPowerUpSelected;
  static inline TutorialEvent<> HeroUpgradeSelected;
  static inline TutorialEvent<> HeroUpgradePurchased;
  static inline TutorialEvent<> GameStarted;
  static inline TutorialEvent<GameStateChangedTutorialEventData> GameStateChanged;
  static inline TutorialEvent<> LiveInGameEventTeased;
  static inline TutorialEvent<InGameEventTutorialEventData> LiveInGameEventStarted;
  static inline TutorialEvent<InGameEventTutorialEventData> LiveInGameEventClicked;
  // Sent after the call that replaces a butterfly event whose reset time has passed; the start
  // that follows a level-up popup does not send it.
  static inline TutorialEvent<> NewEventStarted;
  // The butterfly event sends this before it raises the piece count, so a listener still reads the
  // old count.
  static inline TutorialEvent<> EventItemCollected;
  static inline TutorialEvent<> EventRewardReadyToCollect;
  // The butterfly event sends this before the reward runs and before its pieces and level change.
  static inline TutorialEvent<> EventRewardCollected;
  static inline TutorialEvent<BuildingTutorialEventData> BuildingConstructionStarted;
  static inline TutorialEvent<BuildingTutorialEventData> BuildingReady;
};
