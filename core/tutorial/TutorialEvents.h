/*
 * Gives the tutorial's events typed payloads and names. A TutorialEvent passes its payload to
 * TutorialEventDispatcher under its id, and listeners receive it as the base TutorialEventData. A
 * stored filter can then be asked, through Equals, whether that payload satisfies it: DataOf
 * checks the kind and hands over to the kind's own Matches. The direction matters, with the filter
 * as the object and the sent payload as the argument. A new kind needs a class on top of DataOf
 * with a Matches method and a copy constructor; a new event needs a constant in TutorialEvents.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/tutorial/TutorialEventDispatcher.h"

// A payload of a tutorial event. The copy stored in a flow's event node is a
// filter: it is asked whether the payload sent with an event satisfies it.
class TutorialEventData {
 public:
  // Virtual because Clone hands out copies owned through a pointer to this base.
  virtual ~TutorialEventData() = default;
  // Whether `sent` satisfies this filter; a payload of another kind never does.
  virtual bool Equals(const TutorialEventData& sent) const = 0;
  // A copy, for events that are held back and delivered later.
  virtual std::unique_ptr<TutorialEventData> Clone() const = 0;
};

namespace tutorial_detail {

// An empty filter text matches any sent text.
inline bool MatchesOrEmpty(const std::string& filter, const std::string& sent) {
  // Only the filter side has the wildcard. A filter of "" accepts a sent "barn", but a filter of
  // "barn" rejects a sent "".
  return filter.empty() || filter == sent;
}

// The kind's own Equals on a payload of that kind (or one derived from it).
template <class Kind>
class DataOf : public TutorialEventData {
 public:
  // Final, so a kind customizes only Matches. The dynamic_cast yields null for a payload of
  // another kind, which makes the answer false before Matches is reached. The static_cast relies
  // on each class passing itself as Kind; naming another class there would make the cast invalid.
  bool Equals(const TutorialEventData& sent) const final {
    const auto* same = dynamic_cast<const Kind*>(&sent);
    return same != nullptr && static_cast<const Kind*>(this)->Matches(*same);
  }
  // Copies through Kind's copy constructor, so the copy keeps its full type and its fields, and
  // Equals works on it as on the original. The caller owns the result, which stays valid after the
  // sent payload, often a temporary, is gone.
  std::unique_ptr<TutorialEventData> Clone() const final {
    return std::make_unique<Kind>(static_cast<const Kind&>(*this));
  }
};

}  // namespace tutorial_detail

// Events without data.
class EmptyTutorialEventData final : public tutorial_detail::DataOf<EmptyTutorialEventData> {
 public:
  // The kind check in DataOf has already decided the result, so there is nothing left to compare.
  bool Matches(const EmptyTutorialEventData&) const { return true; }
};

// Names a building. As a filter, an empty buildingId accepts any building.
class BuildingTutorialEventData final : public tutorial_detail::DataOf<BuildingTutorialEventData> {
 public:
  // Leaves the id empty, which makes a default-built filter the wildcard.
  BuildingTutorialEventData() = default;
  explicit BuildingTutorialEventData(std::string buildingId) : buildingId(std::move(buildingId)) {}
  bool Matches(const BuildingTutorialEventData& sent) const {
    return tutorial_detail::MatchesOrEmpty(buildingId, sent.buildingId);
  }
  std::string buildingId;
};

// Names a currency by id only. No amount is carried, so a filter cannot ask for a minimum earned.
class CurrencyTutorialEventData final : public tutorial_detail::DataOf<CurrencyTutorialEventData> {
 public:
  CurrencyTutorialEventData() = default;
  explicit CurrencyTutorialEventData(std::string id) : id(std::move(id)) {}
  bool Matches(const CurrencyTutorialEventData& sent) const { return tutorial_detail::MatchesOrEmpty(id, sent.id); }
  std::string id;
};

// Carries the id of the room entered; a filter without an id is satisfied by any room.
class DarkestDungeonEnteredRoomTutorialEventData final
    : public tutorial_detail::DataOf<DarkestDungeonEnteredRoomTutorialEventData> {
 public:
  DarkestDungeonEnteredRoomTutorialEventData() = default;
  explicit DarkestDungeonEnteredRoomTutorialEventData(std::string id) : id(std::move(id)) {}
  bool Matches(const DarkestDungeonEnteredRoomTutorialEventData& sent) const {
    return tutorial_detail::MatchesOrEmpty(id, sent.id);
  }
  std::string id;
};

// No wildcard: a flow waits for one named feature.
class FeatureUnlockedTutorialEventData final : public tutorial_detail::DataOf<FeatureUnlockedTutorialEventData> {
 public:
  // Unlike the kinds that use MatchesOrEmpty, a default-built filter here is satisfied only by an
  // empty sent id, so a useful filter has to name its feature.
  FeatureUnlockedTutorialEventData() = default;
  explicit FeatureUnlockedTutorialEventData(std::string id) : id(std::move(id)) {}
  // Exact, case-sensitive comparison. UnlockMetaFeature sends the id it was given, so a filter
  // must spell it the same way, for example "Shop" and not "shop".
  bool Matches(const FeatureUnlockedTutorialEventData& sent) const { return id == sent.id; }
  std::string id;
};

// Where the game is, for flows that wait for a state change.
class GameStateChangedTutorialEventData final : public tutorial_detail::DataOf<GameStateChangedTutorialEventData> {
 public:
  enum class State { World = 0, Map = 1, Plinko = 2 };
  // Each state has four phases, so a filter picks one moment of a transition and not the whole of
  // it.
  enum class Status { Entering = 0, Entered = 1, Exiting = 2, Exited = 3 };
  GameStateChangedTutorialEventData() = default;
  GameStateChangedTutorialEventData(State state, Status status) : state(state), status(status) {}
  // Both parts must agree. A filter of Map and Entered is satisfied by exactly that pair, but not
  // by Map and Entering or by World and Entered.
  bool Matches(const GameStateChangedTutorialEventData& sent) const {
    return state == sent.state && status == sent.status;
  }
  // These defaults are ordinary values, not wildcards: a default-built filter waits for World and
  // Entering.
  State state = State::World;
  Status status = Status::Entering;
};

// The gear popup's tab: 0 farming, 1 dungeon.
class GearTabChangedTutorialEventData final : public tutorial_detail::DataOf<GearTabChangedTutorialEventData> {
 public:
  GearTabChangedTutorialEventData() = default;
  explicit GearTabChangedTutorialEventData(int32_t tab) : tab(tab) {}
  // Compared exactly, with no value standing for either tab. A default-built filter holds 0 and so
  // accepts only the farming tab.
  bool Matches(const GearTabChangedTutorialEventData& sent) const { return tab == sent.tab; }
  int32_t tab = 0;
};

// Identifies an in-game event by eventId; a filter that leaves it empty accepts whichever event
// was sent.
class InGameEventTutorialEventData final : public tutorial_detail::DataOf<InGameEventTutorialEventData> {
 public:
  InGameEventTutorialEventData() = default;
  explicit InGameEventTutorialEventData(std::string eventId) : eventId(std::move(eventId)) {}
  bool Matches(const InGameEventTutorialEventData& sent) const {
    return tutorial_detail::MatchesOrEmpty(eventId, sent.eventId);
  }
  std::string eventId;
};

// Tells next buttons apart by id, while an empty filter id accepts a click on any of them.
class NextButtonClickedTutorialEventData final : public tutorial_detail::DataOf<NextButtonClickedTutorialEventData> {
 public:
  NextButtonClickedTutorialEventData() = default;
  explicit NextButtonClickedTutorialEventData(std::string id) : id(std::move(id)) {}
  bool Matches(const NextButtonClickedTutorialEventData& sent) const {
    return tutorial_detail::MatchesOrEmpty(id, sent.id);
  }
  std::string id;
};

// Also the payload of "PopupClosed".
class PopupOpenedTutorialEventData final : public tutorial_detail::DataOf<PopupOpenedTutorialEventData> {
 public:
  PopupOpenedTutorialEventData() = default;
  explicit PopupOpenedTutorialEventData(std::string popupId) : popupId(std::move(popupId)) {}
  bool Matches(const PopupOpenedTutorialEventData& sent) const {
    // Opening and closing share this kind, so the payload alone does not tell them apart; the
    // event name it was sent under does.
    return tutorial_detail::MatchesOrEmpty(popupId, sent.popupId);
  }
  std::string popupId;
};

// A named tutorial event whose payload is of kind T.
template <class T>
class TutorialEvent {
 public:
  // Explicit, so a plain string does not turn into an event by accident.
  explicit TutorialEvent(std::string id) : id(std::move(id)) {}

  // Sending and listening both use this text as the key. It is const, so a listener added through
  // this object can be removed through it later.
  const std::string id;

  // T fixes the payload kind at compile time, so sending a currency payload through a building
  // event does not compile. Listeners are called before this returns and get a reference to
  // `data`; one that needs the payload later should Clone it.
  void SendEvent(const T& data) const { TutorialEventDispatcher::DispatchEvent(id, data); }
  // The constraint removes this overload for events that carry data, so their payload cannot be
  // left out by mistake.
  void SendEvent() const requires std::is_same_v<T, EmptyTutorialEventData> {
    TutorialEventDispatcher::DispatchEvent(id, EmptyTutorialEventData());
  }
  // The listener takes the base payload type, not T, and has to check the kind itself, for
  // instance through a filter's Equals.
  void AddListener(const TutorialEventDispatcher::EventDispatchAction& listener) const {
    TutorialEventDispatcher::AddEventListener(id, listener);
  }
  // Needs a delegate equal to the one that was added, since the dispatcher finds the registration
  // by comparing callbacks.
  void RemoveListener(const TutorialEventDispatcher::EventDispatchAction& listener) const {
    TutorialEventDispatcher::RemoveEventListener(id, listener);
  }
};

using TutorialEventOfNoData = TutorialEvent<EmptyTutorialEventData>;

// Every event the game sends for the tutorial's flows, by name.
struct TutorialEvents {
  using Empty = TutorialEventOfNoData;
  // Being inline, each constant is one object shared by all files that include this header. The
  // quoted text is the dispatch key, so changing it cuts off listeners registered under the old
  // text, even though code using the member still compiles.
  static inline const Empty GameStarted{"GameStarted"};
  static inline const TutorialEvent<PopupOpenedTutorialEventData> PopupOpened{"PopupOpened"};
  // Same payload kind as PopupOpened but a separate name, so a listener to one is not called for
  // the other.
  static inline const TutorialEvent<PopupOpenedTutorialEventData> PopupClosed{"PopupClosed"};
  static inline const TutorialEvent<NextButtonClickedTutorialEventData> NextButtonClicked{"NextButtonClicked"};
  static inline const Empty GoldsEarned{"GoldsEarned"};
  // Carries the currency's id, whereas GoldsEarned above has no data to filter on.
  static inline const TutorialEvent<CurrencyTutorialEventData> CurrencyEarned{"CurrencyEarned"};
  static inline const Empty CompletedOrder{"CompletedOrder"};
  static inline const Empty CompletedProductionOrder{"CompletedProductionOrder"};
  static inline const Empty FarmUpgraded{"FarmUpgraded"};
  static inline const Empty UpgradePlantPopupOpened{"UpgradePlantPopupOpened"};
  static inline const Empty PlantUpgraded{"PlantUpgraded"};
  static inline const Empty EventItemSpawned{"EventItemSpawned"};
  static inline const Empty EventItemCollected{"EventItemCollected"};
  static inline const Empty EventRewardReadyToCollect{"EventRewardReadyToCollect"};
  static inline const Empty EventRewardCollected{"EventRewardCollected"};
  static inline const Empty NewEventStarted{"NewEventStarted"};
  static inline const Empty HeroUpgradeSelected{"HeroUpgradeSelected"};
  static inline const Empty HeroUpgradePurchased{"HeroUpgradePurchased"};
  static inline const Empty ItemUpgradable{"ItemUpgradable"};
  static inline const Empty ItemUpgraded{"ItemUpgraded"};
  static inline const Empty ItemSelectedToMerge{"ItemSelectedToMerge"};
  static inline const Empty ItemMerged{"ItemMerged"};
  static inline const Empty NewItem{"NewItem"};
  static inline const Empty SeedRainReady{"SeedRainReady"};
  static inline const Empty DoubleSeedReady{"DoubleSeedReady"};
  static inline const Empty GiantBoosterReady{"GiantBoosterReady"};
  static inline const Empty BoosterPanelOpened{"BoosterPanelOpened"};
  static inline const Empty SeedRainActivated{"SeedRainActivated"};
  static inline const Empty DoubleSeedActivated{"DoubleSeedActivated"};
  static inline const Empty GiantBoosterActivated{"GiantBoosterActivated"};
  static inline const Empty ProductionBuildingStarted{"ProductionBuildingStarted"};
  static inline const Empty ProductionBuildingEstablished{"ProductionBuildingEstablished"};
  static inline const Empty CraftInfoOpened{"CraftInfoOpened"};
  static inline const Empty CraftStarted{"CraftStarted"};
  static inline const Empty CraftEnded{"CraftEnded"};
  static inline const Empty ProductCollected{"ProductCollected"};
  static inline const Empty ProducerUpgraded{"ProducerUpgraded"};
  static inline const Empty LiveInGameEventTeased{"LiveInGameEventTeased"};
  // Carries the event's id, unlike the teased and clicked events around it.
  static inline const TutorialEvent<InGameEventTutorialEventData> LiveInGameEventStarted{"LiveInGameEventStarted"};
  static inline const Empty LiveInGameEventClicked{"LiveInGameEventClicked"};
  static inline const TutorialEvent<BuildingTutorialEventData> BuildingConstructionStarted{
      "BuildingConstructionStarted"};
  static inline const TutorialEvent<BuildingTutorialEventData> BuildingReady{"BuildingReady"};
  static inline const TutorialEvent<GameStateChangedTutorialEventData> GameStateChanged{"GameStateChanged"};
  static inline const Empty TappedCampUpgrade{"TappedCampUpgrade"};
  static inline const TutorialEvent<GearTabChangedTutorialEventData> GearTabChanged{"GearTabChanged"};
  // Sent by MetaFeatureUnlockExtensions::UnlockMetaFeature after the unlock has been stored.
  static inline const TutorialEvent<FeatureUnlockedTutorialEventData> FeatureUnlocked{"FeatureUnlocked"};
  static inline const Empty CampUpgraded{"CampUpgraded"};
  static inline const Empty DungeonPowerUpSelected{"DungeonPowerUpSelected"};
  static inline const Empty PlinkoBallLaunched{"PlinkoBallLaunched"};
  // The text has an underscore that the member name lacks, as do the two below. Code that
  // registers by string must use the quoted form.
  static inline const TutorialEvent<DarkestDungeonEnteredRoomTutorialEventData> DarkestDungeonEnteredRoom{
      "DarkestDungeon_EnteredRoom"};
  static inline const Empty DarkestDungeonChestOpened{"DarkestDungeon_ChestOpened"};
  static inline const Empty DarkestDungeonTorchUsed{"DarkestDungeon_TorchUsed"};
};
