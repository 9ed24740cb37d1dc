/*
 * Pins the exact order in which the level's systems are held, by comparing the run-time type name
 * of each one with a written list. The fixture empties the shared contexts and starts the app
 * services before the game services; the test then builds a LevelSystems over those contexts and
 * turns each held object's type into a plain class name. No system is executed, so construction
 * and order are what is checked. Adding, removing, renaming or moving a system means editing the
 * list, and the count below it when the number changes.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "../ServicesTestFixture.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/world/level/LevelSystems.h"

namespace {

// Gives the readable form of a type's name, because type_info::name() is mangled under the Itanium
// C++ ABI: a global class MoveSystem comes as "10MoveSystem". Namespaces stay in the result, so a
// system moved into one would read "ns::MoveSystem" and no longer match a bare name in the list. A
// name that cannot be demangled comes back raw.
std::string Demangle(const std::type_info& type) {
  int status = 0;
  // Given a null output buffer, the call allocates the result with malloc and leaves its ownership
  // to the caller.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // On failure the status is not 0 and the pointer is null, so the pointer may be read only after
  // this check. The text is copied because the buffer is released next.
  std::string text = status == 0 ? name : type.name();
  // It has to be free, not delete, to match malloc; after a failure the pointer is null and this
  // does nothing.
  std::free(name);
  return text;
}

// The level's systems are built with the game's services, as the main loop
// builds them.
class LevelSystemsTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The contexts are one shared instance, so whatever an earlier test left in them goes before
    // the services start.
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
  }
  void TearDown() override {
    // Stops things in the reverse order of SetUp, and empties the contexts only once both sets of
    // services are gone.
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(LevelSystemsTest, HoldTheSeventyThreeInOrder) {
  const std::vector<std::string> expected = {"EnteringLevelGameStateSystem",
                                             "EnteredLevelGameStateSystem",
                                             "ExitingLevelGameStateSystem",
                                             "ExitedLevelGameStateSystem",
                                             "TimedWorldGoalSystem",
                                             "CollectMaterialWorldGoalSystem",
                                             "WorldGoalCompletedSystem",
                                             "MetricsSystem",
                                             "InGameEventProgressionSystem",
                                             "ProductionBoosterNPCTimerSystem",
                                             "ActivateHeroBotSystem",
                                             "GrowthSpeedBoosterSystem",
                                             "PremiumLandSystems",
                                             "PremiumSeaSystems",
                                             "SpawnPlantSystem",
                                             "InitializeGoldenBushSystem",
                                             "RefreshGoldenBushSystem",
                                             "ActivateGoldenBushBoostSystem",
                                             "SpawnGoldenBushSystem",
                                             "CreateGoldenBushBuildingSystem",
                                             "InitializeBoardObjectSystem",
                                             "ProducePlantSystem",
                                             "InitializeSeaCrateBuildingSystem",
                                             "CreateSeaCrateWorldBuildingSystem",
                                             "SpawnSeaCrateSystem",
                                             "CollectSeaCrateSystem",
                                             "ActivateSeaCrateBoostSystem",
                                             "RefreshSeaCrateBuildingSystem",
                                             "CreateTotemWorldBuildingSystem",
                                             "LandCrateSystems",
                                             "MagicianSystems",
                                             "HeroBotSystem",
                                             "HeroMovementSystem",
                                             "CameraHeroFollowSystem",
                                             "HeroHarvestSystem",
                                             "SpawnCollectibleSystem",
                                             "CollectibleProductCollectSystem",
                                             "UnlockNextHeroUpgradeSystem",
                                             "HeroNearbySystem",
                                             "NearbyTooltipSystem",
                                             "InteractableObjectSystem",
                                             "GenerateOrderSystem",
                                             "CompleteOrderSystem",
                                             "PlayerLevelUpSystem",
                                             "MaterialChangeSystem",
                                             "BoardChangeSystem",
                                             "UpgradeBoardSystem",
                                             "CompleteBuildingUnlockSystem",
                                             "AutoBuildingUnlockSystem",
                                             "DroneNPCSystem",
                                             "NpcSystems",
                                             "CollectButterflySystem",
                                             "ButterflyLevelUpSystem",
                                             "RefreshButterflyEventSystem",
                                             "SeedRainSystem",
                                             "DoubleSeedSystem",
                                             "GiantBoosterSystem",
                                             "DoubleOrderGoldBoosterSystem",
                                             "SpeedBoosterTimerSystem",
                                             "SpeedBoosterSystem",
                                             "SpeedBoosterNPCSystem",
                                             "ProduceSystem",
                                             "FishingSystems",
                                             "FruitNinjaSystems",
                                             "AutoRewardProgressionSystem",
                                             "ClaimRewardProgressionSystem",
                                             "ExecuteLevelActionSystem",
                                             "InputBlockerLevelActionSystem",
                                             "ShowPopupLevelActionSystem",
                                             "MoveSystem",
                                             "ItemSystems",
                                             "CombatSystems",
                                             "DovrinFarmEventSystems"};
  // Checks the list itself first, so a line dropped from it by mistake is reported as a wrong
  // count and not as a long mismatch of names.
  ASSERT_EQ(expected.size(), 73u);
  // Being local to the test body, the systems are destroyed before TearDown stops the services
  // they were built with.
  LevelSystems systems(contexts);
  std::vector<std::string> names;
  for (const auto& system : systems.systems()) {
    // typeid yields the derived class only when given the object of a polymorphic type; given the
    // pointer it would name the pointer's type.
    const entities::ISystem& one = *system;
    names.push_back(Demangle(typeid(one)));
  }
  // Compares length and every position, so a system that is missing, added at the end or swapped
  // with its neighbour fails.
  EXPECT_EQ(names, expected);
}

}  // namespace
