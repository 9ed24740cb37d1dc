/*
 * Checks that MetaCleanupSystems strips per-frame marker components from meta entities while the
 * entities and their other components survive. A marker is set, Cleanup runs, and the entity is
 * inspected; the last test runs the same system inside a Feature to show when in the frame a
 * marker is visible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/MetaCleanupSystems.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/IExecuteSystem.h"

namespace {

class MetaCleanup : public ::testing::Test {
 protected:
  Contexts contexts;
  // Refers into contexts, which therefore has to be declared first.
  MetaContext& meta = contexts.meta();
};

TEST_F(MetaCleanup, EveryPerFrameMarkerGoesAndTheRestOfTheEntityStays) {
  struct Case {
    const char* name;
    int slot;
    // A function per row is needed because some markers are plain flags and others are components
    // with a value.
    std::function<void(MetaEntity&)> mark;
  };
  const Case cases[] = {
      {"Triggered", MetaComponentsLookup::Triggered, [](MetaEntity& e) { e.isTriggered(true); }},
      {"CurrencyRemoved", MetaComponentsLookup::CurrencyRemoved, [](MetaEntity& e) { e.AddCurrencyRemoved(2); }},
      {"CurrencyAdded", MetaComponentsLookup::CurrencyAdded, [](MetaEntity& e) { e.AddCurrencyAdded(5); }},
      {"ItemUpgraded", MetaComponentsLookup::ItemUpgraded, [](MetaEntity& e) { e.AddItemUpgraded(1); }},
      {"BuildingUnlocked", MetaComponentsLookup::BuildingUnlocked, [](MetaEntity& e) { e.isBuildingUnlocked(true); }},
      {"ButterflyEventStageCompleted", MetaComponentsLookup::ButterflyEventStageCompleted,
       [](MetaEntity& e) { e.isButterflyEventStageCompleted(true); }},
      {"PlantUpgraded", MetaComponentsLookup::PlantUpgraded, [](MetaEntity& e) { e.AddPlantUpgraded(2); }},
  };
  // Built once, before any entity exists, so it has to pick up entities created and marked later.
  MetaCleanupSystems cleanup(contexts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MetaEntity* gold = meta.CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(10);
    c.mark(*gold);
    cleanup.Cleanup();
    EXPECT_FALSE(gold->HasComponent(c.slot));
    // The comparison depends on order: Currency is listed first although UniqueId was added first.
    EXPECT_EQ(gold->GetComponentIndices(),
              (std::vector<int>{MetaComponentsLookup::Currency, MetaComponentsLookup::UniqueId}));
    EXPECT_EQ(gold->currency().amount, 10);
    gold->Destroy();
  }
}

TEST_F(MetaCleanup, MarkersOfManyEntitiesGoInOneCleanupAndBackToTheirPool) {
  MetaCleanupSystems cleanup(contexts);
  std::vector<MetaEntity*> triggers;
  for (int i = 0; i < 3; ++i) {
    triggers.push_back(meta.CreateEntity());
    triggers.back()->AddOnPlayerLevelTrigger(i);
    triggers.back()->isTriggered(true);
  }
  // Taken after marking and before the cleanup, so the difference below comes from the cleanup
  // alone: with no spare instances here, the pool would hold 3 afterwards.
  const size_t spare = triggers[0]->GetComponentPool(MetaComponentsLookup::Triggered).count();
  cleanup.Cleanup();
  for (MetaEntity* e : triggers) {
    EXPECT_FALSE(e->isTriggered());
    EXPECT_TRUE(e->hasOnPlayerLevelTrigger());
  }
  EXPECT_EQ(triggers[0]->GetComponentPool(MetaComponentsLookup::Triggered).count(), spare + 3);
  // The entities must outlive their markers; a cleanup that destroyed them would leave a count of
  // 0.
  EXPECT_EQ(meta.count(), 3u);
}

// What an execute system of the frame sees of one entity's marker.
class SeesMarker final : public entities::IExecuteSystem {
 public:
  // Both arguments are kept as references, so the entity and the vector must outlive the system.
  SeesMarker(MetaEntity& entity, std::vector<bool>& seen) : entity_(entity), seen_(seen) {}
  void Execute() override { seen_.push_back(entity_.hasCurrencyAdded()); }

 private:
  MetaEntity& entity_;
  std::vector<bool>& seen_;
};

// A frame is Execute followed by Cleanup. The first Execute records false; the marker added
// between frames is recorded as true by the second and is removed only by the Cleanup after it.
TEST_F(MetaCleanup, AMarkerAddedAfterTheCleanupLastsThroughTheNextFrame) {
  MetaEntity* gold = meta.CreateEntity();
  gold->AddCurrency(1);
  // Declared before the Feature, so it is destroyed after the system that writes to it.
  std::vector<bool> seen;
  Feature frame;
  frame.Add(std::make_unique<SeesMarker>(*gold, seen));
  frame.Add(std::make_unique<MetaCleanupSystems>(contexts));

  frame.Execute();
  frame.Cleanup();
  gold->AddCurrencyAdded(4);  // between frames, after the cleanup ran
  frame.Execute();
  // Execute alone must not remove the marker, even though the cleanup system belongs to the same
  // Feature.
  EXPECT_TRUE(gold->hasCurrencyAdded());
  frame.Cleanup();
  EXPECT_FALSE(gold->hasCurrencyAdded());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
