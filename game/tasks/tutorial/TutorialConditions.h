#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tasks/tutorial/TutorialConditionData.h"

// The conditions a flow's step entry may hold, each reading the game state
// when asked. Settings are authored in the flows asset.

struct CanAffordCurrencyTutorialConditionData final : TutorialConditionData {
  std::string currencyId;
  int32_t amount = 0;
  bool IsConditionMet() const override;
};

// The first of the plant's upgrade costs, in gold.
struct CanAffordFirstPlantUpgradeTutorialConditionData final : TutorialConditionData {
  std::string plantId;
  bool IsConditionMet() const override;
};

struct IsPlayerLevelTutorialConditionData final : TutorialConditionData {
  enum class Compare { Less = 0, LessEqual = 1, Equal = 2, GreaterEqual = 3, Greater = 4 };
  int32_t level = 0;
  Compare compare = Compare::Less;
  // Throws std::out_of_range for a compare outside the five.
  bool IsConditionMet() const override;
  static bool Holds(int32_t current, int32_t level, Compare compare);
};

struct IsItemMergeableTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

struct DoesntHavePopupActiveTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

struct IsItemUpgradableTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

// No popup waits its turn on the default action queue, so a step started now
// is not covered by one that opens right after it (the popups a level-up
// queues open one by one as each closes).
struct NoPopupWaitingTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

// The map's next area exists and its requirement is reached.
struct CanUpgradeCampTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

// Fewer than three spawn-time tiers are bought.
struct CanBuyBoostedSpawnTimeTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

// Production orders are not offered by any flow.
struct HasProductionOrderTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override { return false; }
};

// A producer's first upgrade, offered only while nothing else goes on.
struct CanUpgradeProducerTutorialConditionData final : TutorialConditionData {
  std::string configId;
  bool IsConditionMet() const override;
};

// Owns at least one item of `type`.
struct HasAnyItemOfTypeTutorialConditionData : TutorialConditionData {
  explicit HasAnyItemOfTypeTutorialConditionData(const char* type) : type(type) {}
  bool IsConditionMet() const override;
  const char* type;
};
struct HasAnyPetsTutorialConditionData final : HasAnyItemOfTypeTutorialConditionData {
  HasAnyPetsTutorialConditionData() : HasAnyItemOfTypeTutorialConditionData("Pet") {}
};
struct HasAnyMountsTutorialConditionData final : HasAnyItemOfTypeTutorialConditionData {
  HasAnyMountsTutorialConditionData() : HasAnyItemOfTypeTutorialConditionData("Mount") {}
};
struct HasAnyWorkersTutorialConditionData final : HasAnyItemOfTypeTutorialConditionData {
  HasAnyWorkersTutorialConditionData() : HasAnyItemOfTypeTutorialConditionData("Worker") {}
};

struct IsFeatureUnlockedTutorialConditionData final : TutorialConditionData {
  std::string id;
  bool IsConditionMet() const override;
};

struct IsTutorialCompletedTutorialConditionData final : TutorialConditionData {
  std::string flowId;
  bool negate = false;
  bool IsConditionMet() const override;
};

// False without a loaded world, whatever `negate` says.
struct IsWorldTutorialConditionData final : TutorialConditionData {
  std::string worldId;
  bool negate = false;
  bool IsConditionMet() const override;
};

struct IsInAbTestTutorialConditionData final : TutorialConditionData {
  std::string key;
  std::string variant;
  bool negate = false;
  bool IsConditionMet() const override;
};

struct HasAnyDungeonPowerupTutorialConditionData final : TutorialConditionData {
  std::vector<std::string> powerupIds{"speed_combat_powerup", "bomb_combat_powerup", "shield_combat_powerup"};
  bool IsConditionMet() const override;
};

struct IsInAnyAbTestTutorialConditionData final : TutorialConditionData {
  bool negate = false;
  bool IsConditionMet() const override;
};

struct IsHeroBotUnlockedTutorialConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

struct DarkestDungeonIsInTheEventConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

// A high-stakes or special room's door the player may tap now.
struct DarkestDungeonHasSpecialDoorConditionData final : TutorialConditionData {
  bool IsConditionMet() const override;
};

struct DarkestDungeonTorchLevelLessThenConditionData final : TutorialConditionData {
  float level = 0;
  bool IsConditionMet() const override;
};

// A condition kind by its catalogue name, as flows are authored.
template <class T>
struct TutorialCondition {
  std::string id;
};

struct TutorialConditions {
  static inline const TutorialCondition<CanAffordCurrencyTutorialConditionData> CanAffordCurrency{"CanAffordCurrency"};
  static inline const TutorialCondition<CanAffordFirstPlantUpgradeTutorialConditionData> CanAffordFirstPlantUpgrade{
      "CanAffordFirstPlantUpgrade"};
  static inline const TutorialCondition<IsPlayerLevelTutorialConditionData> IsPlayerLevel{"IsPlayerLevel"};
  static inline const TutorialCondition<IsItemMergeableTutorialConditionData> IsItemMergeable{"IsItemMergeable"};
  static inline const TutorialCondition<DoesntHavePopupActiveTutorialConditionData> DoesntHavePopupActive{
      "DoesntHavePopupActive"};
  static inline const TutorialCondition<IsItemUpgradableTutorialConditionData> IsItemUpgradable{"IsItemUpgradable"};
  static inline const TutorialCondition<NoPopupWaitingTutorialConditionData> NoPopupWaiting{"NoPopupWaiting"};
  static inline const TutorialCondition<CanUpgradeCampTutorialConditionData> CanUpgradeCamp{"CanUpgradeCamp"};
  static inline const TutorialCondition<CanBuyBoostedSpawnTimeTutorialConditionData> CanBuyBoostedSpawnTime{
      "CanBuyBoostedSpawnTime"};
  static inline const TutorialCondition<HasProductionOrderTutorialConditionData> HasProductionOrder{
      "HasProductionOrderTutorialConditionData"};
  static inline const TutorialCondition<CanUpgradeProducerTutorialConditionData> CanUpgradeProducer{
      "CanUpgradeProducerTutorialConditionData"};
  static inline const TutorialCondition<HasAnyPetsTutorialConditionData> HasAnyPets{"HasAnyPets"};
  static inline const TutorialCondition<HasAnyMountsTutorialConditionData> HasAnyMounts{"HasAnyMounts"};
  static inline const TutorialCondition<HasAnyWorkersTutorialConditionData> HasAnyWorkers{"HasAnyWorkers"};
  static inline const TutorialCondition<IsFeatureUnlockedTutorialConditionData> IsFeatureUnlocked{"IsFeatureUnlocked"};
  static inline const TutorialCondition<IsTutorialCompletedTutorialConditionData> IsTutorialCompleted{
      "IsTutorialCompleted"};
  static inline const TutorialCondition<IsWorldTutorialConditionData> IsWorld{"IsWorld"};
  static inline const TutorialCondition<IsInAbTestTutorialConditionData> IsInAbTest{"IsInAbTest"};
  static inline const TutorialCondition<HasAnyDungeonPowerupTutorialConditionData> HasAnyDungeonPowerup{
      "HasAnyDungeonPowerup"};
  static inline const TutorialCondition<IsInAnyAbTestTutorialConditionData> IsInAnyAbTest{"IsInAnyAbTest"};
  static inline const TutorialCondition<IsHeroBotUnlockedTutorialConditionData> IsHeroBotUnlocked{"IsHeroBotUnlocked"};
  static inline const TutorialCondition<DarkestDungeonIsInTheEventConditionData> DarkestDungeonIsInTheEvent{
      "DarkestDungeon_IsInTheEvent"};
  static inline const TutorialCondition<DarkestDungeonHasSpecialDoorConditionData> DarkestDungeonHasSpecialDoor{
      "DarkestDungeon_HasSpecialDoor"};
  static inline const TutorialCondition<DarkestDungeonTorchLevelLessThenConditionData> DarkestDungeonTorchLevelLessThen{
      "DarkestDungeon_TorchLevelLessThen"};
};
