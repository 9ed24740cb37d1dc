/*
 * Exercises the generated meta context on a fresh set of contexts for each test: unique components
 * set, replaced and removed through the context, component instances given back and reused, groups
 * and matchers, listener lists, and the systems that tell listeners about changes. The tests
 * change state through entity or context methods, then compare counts, addresses and recorded
 * calls. Event listeners hear nothing until Execute runs, so the event tests build the systems
 * first, make their changes, call Execute and only then check. One test also uses the game
 * context, to show that the same helper serves both entity types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/IGroupObserver.h"

namespace {

class MetaContextTest : public ::testing::Test {
 protected:
  Contexts contexts;
  // Must stay below contexts: members are initialised in the order they are declared, and this
  // reference comes from the contexts object.
  MetaContext& meta = contexts.meta();
};

TEST_F(MetaContextTest, SecondSetOfStatsFailsWithTheFullTextAndCreatesNoEntity) {
  meta.SetStats(StatsData{});
  try {
    meta.SetStats(StatsData{});
    // FAIL ends the test here if the second set is accepted.
    FAIL() << "no failure";
  } catch (const entities::FrameworkException& e) {
    // The whole text is compared, line breaks included, so rewording the message in the generator
    // breaks this check.
    EXPECT_STREQ(e.what(),
                 "Could not set Stats!\nMeta already has an entity with StatsComponent!\n"
                 "You should check if the context already has a statsEntity before setting it or use "
                 "context.ReplaceStats().");
  }
  // The one entity comes from the first call. The refused call must not leave an empty second one
  // behind.
  EXPECT_EQ(meta.count(), 1u);
}

TEST_F(MetaContextTest, ReplaceOfAUniqueComponentCreatesOneEntityAndThenKeepsIt) {
  EXPECT_FALSE(meta.hasPlayerLevel());
  EXPECT_EQ(meta.playerLevelEntity(), nullptr);
  // With no holder yet, replacing creates the entity as well as the component, so callers need not
  // check for one first.
  meta.ReplacePlayerLevel(1);
  MetaEntity* entity = meta.playerLevelEntity();
  ASSERT_NE(entity, nullptr);
  meta.ReplacePlayerLevel(2);
  // The second replace changes the value from 1 to 2 on the same entity, so an entity pointer
  // taken earlier stays good.
  EXPECT_EQ(meta.playerLevelEntity(), entity);
  EXPECT_EQ(meta.playerLevel().currentLevel, 2);
  EXPECT_EQ(meta.count(), 1u);
}

TEST_F(MetaContextTest, RemovingAUniqueComponentThroughTheContextDestroysItsWholeEntity) {
  MetaEntity* currency = meta.CreateEntity();
  currency->AddUniqueId("energy");
  currency->AddCurrency(5);
  currency->AddExtraEnergyRecharge(3);
  currency->RemoveExtraEnergyRecharge();  // on the entity: only that component
  EXPECT_TRUE(currency->hasCurrency());
  // Put back after the removal on the entity, so that the context call below has a holder to find.
  currency->AddExtraEnergyRecharge(3);
  // The entity still carries its id and its currency at this point, yet all of it goes: the count
  // drops from 1 to 0 and the id lookup no longer finds "energy".
  meta.RemoveExtraEnergyRecharge();  // on the context: the whole record
  EXPECT_EQ(meta.count(), 0u);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "energy"), nullptr);
}

TEST_F(MetaContextTest, UniqueFlagOnTheContextIsAnEntityOfItsOwn) {
  meta.isIntro(true);
  // Setting the flag again must not create a second holder, or the count would be 2 and
  // introEntity would have no single entity to return.
  meta.isIntro(true);
  EXPECT_EQ(meta.count(), 1u);
  EXPECT_TRUE(meta.introEntity()->isIntro());
  // Clearing the flag through the context destroys the entity that carried it, instead of leaving
  // an empty one.
  meta.isIntro(false);
  EXPECT_EQ(meta.count(), 0u);
}

TEST_F(MetaContextTest, TwoEntitiesWithAUniqueComponentMakeEveryContextAccessorFail) {
  // Adding on an entity does not check for another holder, so two can exist. The conflict only
  // shows when the context looks for the single one.
  meta.CreateEntity()->AddHeroUpgrades(-1);
  meta.CreateEntity()->AddHeroUpgrades(0);
  // The unary plus turns each captureless lambda into a plain function pointer. Without it the
  // three would have different closure types and the braced list could not be deduced.
  for (auto call : {+[](MetaContext& m) { (void)m.hasHeroUpgrades(); }, +[](MetaContext& m) { (void)m.heroUpgrades(); },
                    +[](MetaContext& m) { m.SetHeroUpgrades(1); }}) {
    try {
      call(meta);
      ADD_FAILURE() << "no failure";
    } catch (const entities::FrameworkException& e) {
      // Searching backwards from position 0 can only match at the start, so this is a prefix test
      // and the rest of the message is free to vary.
      EXPECT_EQ(std::string(e.what()).rfind("Cannot get the single entity from ", 0), 0u) << e.what();
    }
  }
  // The failing set must not have added a third entity.
  EXPECT_EQ(meta.count(), 2u);
}

TEST_F(MetaContextTest, ARemovedInstanceIsTheNextOneAddedWithEveryFieldOverwritten) {
  MetaEntity* e1 = meta.CreateEntity();
  MetaEntity* e2 = meta.CreateEntity();
  e1->AddCurrency(3);
  // Kept only to compare addresses. Once the component is removed, the instance no longer belongs
  // to e1.
  const CurrencyComponent* removed = &e1->currency();
  e1->RemoveCurrency();
  e2->AddCurrency(7);
  // The instance e1 gave back now serves e2 and holds 7 where it held 3. A component pointer kept
  // across a removal can therefore end up showing another entity's data.
  EXPECT_EQ(&e2->currency(), removed);
  EXPECT_EQ(e2->currency().amount, 7);
}

TEST_F(MetaContextTest, ReplaceInstallsAnotherInstanceAndReportsPreviousAndNew) {
  // Records only updates, so an add that was wrongly reported as an update would show up in the
  // list.
  struct Updates final : entities::IGroupObserver {
    std::vector<std::pair<const entities::IComponent*, const entities::IComponent*>> seen;
    void OnEntityAdded(entities::Group&, entities::Entity&, int, const entities::IComponent*) override {}
    void OnEntityRemoved(entities::Group&, entities::Entity&, int, const entities::IComponent*) override {}
    void OnEntityUpdated(entities::Group&, entities::Entity&, int, const entities::IComponent* previous,
                         const entities::IComponent* current) override {
      seen.emplace_back(previous, current);
    }
  } updates;
  auto& group = meta.GetGroup(MetaMatcher::Currency());
  // Attached before the entity exists, so that the first add passes by the observer too.
  group.AddObserver(updates);
  MetaEntity* gold = meta.CreateEntity();
  gold->ReplaceCurrency(1);  // absent: added
  EXPECT_TRUE(updates.seen.empty());
  // Taken before the second replace, because that call swaps the instance and this address is what
  // the observer should report as previous.
  const CurrencyComponent* first = &gold->currency();
  gold->ReplaceCurrency(2);
  ASSERT_EQ(updates.seen.size(), 1u);
  EXPECT_EQ(updates.seen[0].first, first);
  EXPECT_EQ(updates.seen[0].second, &gold->currency());
  // Old and new values must live in separate instances, or an observer could not compare them
  // during the update.
  EXPECT_NE(&gold->currency(), first);
  EXPECT_EQ(gold->currency().amount, 2);
  // The observer is local to this test while the group belongs to the fixture's context, so it is
  // detached before it goes out of scope.
  group.RemoveObserver(updates);
}

TEST_F(MetaContextTest, AFlagClearedOnOneEntityStaysOnTheOthers) {
  MetaEntity* entities[] = {meta.CreateEntity(), meta.CreateEntity(), meta.CreateEntity()};
  for (MetaEntity* e : entities) e->isTriggered(true);
  // One shared instance serves them all.
  EXPECT_EQ(entities[0]->GetComponent(MetaComponentsLookup::Triggered),
            entities[2]->GetComponent(MetaComponentsLookup::Triggered));
  // Only this entity's hold on the shared instance ends. The group goes from three members to two,
  // and the other two entities keep their flag.
  entities[1]->isTriggered(false);
  EXPECT_TRUE(entities[0]->isTriggered());
  EXPECT_FALSE(entities[1]->isTriggered());
  EXPECT_TRUE(entities[2]->isTriggered());
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Triggered()).count(), 2u);
}

struct CurrencyCalls final : ICurrencyListener {
  int calls = 0;
  void OnCurrency(MetaEntity*, double) override { ++calls; }
};

TEST_F(MetaContextTest, ListenerListsKeepDuplicatesAndGoWithTheirLastListener) {
  CurrencyCalls a, never;
  MetaEntity* gold = meta.CreateEntity();
  gold->AddCurrencyListener(&a);
  // The same pointer is listed twice: the list does not filter duplicates.
  gold->AddCurrencyListener(&a);
  gold->RemoveCurrencyListener(&never);  // not listed: the list stays, the component is replaced
  ASSERT_EQ(gold->currencyListener().value.size(), 2u);
  // One removal takes out one entry, so the list goes from two to one and the listener is still
  // registered.
  gold->RemoveCurrencyListener(&a);
  EXPECT_EQ(gold->currencyListener().value.size(), 1u);
  // Passing false keeps the component with an empty list. By default the component is removed once
  // its list is empty.
  gold->RemoveCurrencyListener(&a, false);
  ASSERT_TRUE(gold->hasCurrencyListener());
  EXPECT_TRUE(gold->currencyListener().value.empty());
  gold->AddCurrencyListener(&a);
  // The list goes from empty to one entry and back, and this time the component goes with the last
  // entry.
  gold->RemoveCurrencyListener(&a);
  EXPECT_FALSE(gold->hasCurrencyListener());
}

TEST_F(MetaContextTest, MatchersAreSharedAndCombine) {
  // Compares addresses, not contents: repeated calls must return the same matcher object.
  EXPECT_EQ(&MetaMatcher::Item(), &MetaMatcher::Item());
  MetaEntity* item = meta.CreateEntity();
  item->AddItem(1, 1, ItemRarity::Common);
  MetaEntity* keyedItem = meta.CreateEntity();
  keyedItem->AddItem(1, 1, ItemRarity::Rare);
  keyedItem->AddUniqueId("item-1");
  MetaEntity* offer = meta.CreateEntity();
  offer->AddPirateOffer("offer", DateTime());
  MetaEntity* generator = meta.CreateEntity();
  generator->AddPirateOfferGenerator(0);

  // The entities already exist when the group is asked for, so it must include those that match at
  // that moment. Only keyedItem has both components, which gives a count of 1.
  auto& both = meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::UniqueId()));
  EXPECT_EQ(both.count(), 1u);
  EXPECT_TRUE(both.ContainsEntity(keyedItem));
  // Each of the two entities has just one of the components, and one is enough here.
  auto& either = meta.GetGroup(MetaMatcher::AnyOf(MetaMatcher::PirateOffer(), MetaMatcher::PirateOfferGenerator()));
  EXPECT_EQ(either.count(), 2u);
  EXPECT_TRUE(either.ContainsEntity(offer));
  EXPECT_TRUE(either.ContainsEntity(generator));
}

// Code written against the shared interfaces works on meta and game entities.
void MarkThroughTheInterfaces(IButterflyEntity& butterfly, INpcEntity& npc, IPlantEntity& plant, IUniqueIdEntity& id,
                              IConfigIdEntity& config, IUnitStatsEntity& stats) {
  butterfly.isButterfly(true);
  npc.isNpc(true);
  plant.isPlant(true);
  id.AddUniqueId("shared");
  // The entity has no config id yet, so this replace acts as an add.
  config.ReplaceConfigId("config");
  stats.AddUnitStats({});
}

TEST_F(MetaContextTest, SharedInterfacesReachTheEntitysOwnComponents) {
  MetaEntity* m = meta.CreateEntity();
  MarkThroughTheInterfaces(*m, *m, *m, *m, *m, *m);
  // The loop keeps pointers to the matchers, which works because the accessors return shared
  // objects and not temporaries.
  for (auto* matcher : {&MetaMatcher::Butterfly(), &MetaMatcher::Npc(), &MetaMatcher::Plant(), &MetaMatcher::UniqueId(),
                        &MetaMatcher::ConfigId(), &MetaMatcher::UnitStats()})
    EXPECT_TRUE(meta.GetGroup(*matcher).ContainsEntity(m));
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "shared"), m);

  GameEntity* g = contexts.game().CreateEntity();
  MarkThroughTheInterfaces(*g, *g, *g, *g, *g, *g);
  EXPECT_TRUE(g->isPlant());
  // The same id is now in use in both contexts without a clash: each lookup finds the entity of
  // its own context.
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.game(), "shared"), g);
  // The game entity is a plant too, but it does not count in the meta group, so the number stays
  // at 1.
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Plant()).count(), 1u);
}

// Records the order in which the meta event systems tell their listeners.
struct Told final : IAnyCollectEventRemovedListener,
                    IAnyInGameEventStatusListener,
                    ICurrencyListener,
                    IAnyCurrencyListener,
                    IItemListener,
                    IAnyItemListener,
                    IAnyCompletedOrderListener,
                    IAnySeedRainListener {
  // One list for all the interfaces, so the order between different kinds of event can be checked.
  std::vector<std::string> calls;
  void OnAnyCollectEventRemoved(MetaEntity*) override { calls.push_back("AnyCollectEventRemoved"); }
  void OnAnyInGameEventStatus(MetaEntity*, InGameEventStatusComponent_Status) override {
    calls.push_back("AnyInGameEventStatus");
  }
  void OnCurrency(MetaEntity*, double) override { calls.push_back("Currency"); }
  void OnAnyCurrency(MetaEntity*, double) override { calls.push_back("AnyCurrency"); }
  void OnItem(MetaEntity*, int32_t, int32_t, ItemRarity) override { calls.push_back("Item"); }
  void OnAnyItem(MetaEntity*, int32_t, int32_t, ItemRarity) override { calls.push_back("AnyItem"); }
  void OnAnyCompletedOrder(MetaEntity*, int32_t) override { calls.push_back("AnyCompletedOrder"); }
  void OnAnySeedRain(MetaEntity*, float, BoosterState) override { calls.push_back("AnySeedRain"); }
};

TEST_F(MetaContextTest, EventsAreToldByPriorityThenComponentName) {
  MetaEventSystems events(contexts);
  Told told;
  MetaEntity* listener = meta.CreateEntity();
  // The listeners for any entity sit on an entity of their own, which has none of the watched
  // components. Those for a single entity are placed on gold and item below.
  listener->AddAnyCollectEventRemovedListener(&told);
  listener->AddAnyInGameEventStatusListener(&told);
  listener->AddAnyCurrencyListener(&told);
  listener->AddAnyItemListener(&told);
  listener->AddAnyCompletedOrderListener(&told);
  listener->AddAnySeedRainListener(&told);
  MetaEntity* event = meta.CreateEntity();
  // Added now so that taking it off later counts as a removal.
  event->AddCollectEvent({}, 0);
  MetaEntity* gold = meta.CreateEntity();
  gold->AddCurrencyListener(&told);
  MetaEntity* item = meta.CreateEntity();
  item->AddItemListener(&told);

  // Changed in the opposite order to the one they are told in.
  meta.CreateEntity()->AddSeedRain(0, BoosterState::READY);
  meta.SetCompletedOrder(1);
  item->AddItem(1, 1, ItemRarity::Common);
  gold->AddCurrency(10);
  event->AddInGameEventStatus(InGameEventStatusComponent_Status::Teaser);
  // The last change made, yet the first one told.
  event->RemoveCollectEvent();
  events.Execute();
  // Item comes before AnyCompletedOrder although CompletedOrder sorts first by name, so priority
  // decides there. The last three follow the names alone: CompletedOrder, Item, SeedRain.
  const std::vector<std::string> expected = {"AnyCollectEventRemoved",
                                             "AnyInGameEventStatus",
                                             "Currency",
                                             "AnyCurrency",
                                             "Item",
                                             "AnyCompletedOrder",
                                             "AnyItem",
                                             "AnySeedRain"};
  EXPECT_EQ(told.calls, expected);
}

// Destroys another listener's entity when it is told, as a popup closing
// at an event lets its parts go.
struct Closer final : IAnyCurrencyListener {
  MetaEntity* other = nullptr;
  int told = 0;
  void OnAnyCurrency(MetaEntity*, double) override {
    ++told;
    if (other != nullptr) other->Destroy();
    // Cleared after use, so that a later call does not destroy the same entity again through an
    // old pointer.
    other = nullptr;
  }
};

TEST_F(MetaContextTest, AListenerEntityDestroyedByAnEarlierListenerIsSkippedInThatPass) {
  MetaEventSystems events(contexts);
  Closer first, second;
  MetaEntity* a = meta.CreateEntity();
  a->AddAnyCurrencyListener(&first);
  MetaEntity* b = meta.CreateEntity();
  b->AddAnyCurrencyListener(&second);
  // The first listener removes the second one's entity while the pass is still under way, so the
  // systems must cope with a listener entity that disappears before its turn.
  first.other = b;
  meta.CreateEntity()->AddCurrency(10);
  EXPECT_NO_THROW(events.Execute());
  EXPECT_EQ(first.told, 1);
  EXPECT_EQ(second.told, 0) << "gone before its turn";

  // Told again next time, the one left is told alone.
  meta.CreateEntity()->AddCurrency(5);
  // Only the new change is told in this pass: first.told goes from 1 to 2, not to 3.
  events.Execute();
  EXPECT_EQ(first.told, 2);
  EXPECT_EQ(second.told, 0);
}

}  // namespace
