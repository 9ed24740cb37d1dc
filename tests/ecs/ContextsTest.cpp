/*
 * Checks the set of contexts, the generated lookup tables and the index from unique id to entity.
 * The table tests need no entities: names and types are parallel arrays whose position is the
 * component's slot, so order matters as much as content. The remaining tests build their own
 * Contexts and look entities up by id after adding, replacing and resetting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "ecs/Contexts.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectComponentsLookup.h"
#include "generated/EffectContext.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/InputComponentsLookup.h"
#include "generated/InputContext.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/QuestComponentsLookup.h"
#include "generated/QuestContext.h"
#include "generated/core/config/config.ecs.h"

namespace {

// One context's tables, where names[i] and types[i] both describe slot i. The spans own nothing,
// so the tables behind them have to outlive the case.
struct LookupCase {
  const char* context;
  std::span<const std::string_view> names;
  std::span<const entities::ComponentType> types;
  int total;
};

// Upper-cases a copy for ordering without regard to case. The cast to unsigned char is needed
// because toupper is undefined for negative values.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

TEST(Contexts, AreCreatedInOrderWithTheirNames) {
  Contexts contexts;
  const auto all = contexts.allContexts();
  // Needs an entry for each context, as the loop runs to the size of allContexts and indexes both.
  const char* names[] = {"Config", "Effect", "Game", "Input", "Meta", "Quest"};
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->contextInfo().name, names[i]);
  EXPECT_EQ(all[0], static_cast<entities::Context*>(&contexts.config()));
  EXPECT_EQ(all[5], static_cast<entities::Context*>(&contexts.quest()));
  EXPECT_EQ(&Contexts::sharedInstance(), &Contexts::sharedInstance());
}

TEST(Contexts, LookupsAgreeWithTheSlotRule) {
  const LookupCase cases[] = {
      {"Config", ConfigComponentsLookup::componentNames(), ConfigComponentsLookup::componentTypes(),
       ConfigComponentsLookup::TotalComponents},
      {"Effect", EffectComponentsLookup::componentNames(), EffectComponentsLookup::componentTypes(),
       EffectComponentsLookup::TotalComponents},
      {"Game", GameComponentsLookup::componentNames(), GameComponentsLookup::componentTypes(),
       GameComponentsLookup::TotalComponents},
      {"Input", InputComponentsLookup::componentNames(), InputComponentsLookup::componentTypes(),
       InputComponentsLookup::TotalComponents},
      {"Meta", MetaComponentsLookup::componentNames(), MetaComponentsLookup::componentTypes(),
       MetaComponentsLookup::TotalComponents},
      {"Quest", QuestComponentsLookup::componentNames(), QuestComponentsLookup::componentTypes(),
       QuestComponentsLookup::TotalComponents},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    // The size checks are asserts because the loop below indexes both tables up to total.
    ASSERT_EQ(c.names.size(), static_cast<size_t>(c.total));
    ASSERT_EQ(c.types.size(), static_cast<size_t>(c.total));
    for (int i = 0; i < c.total; ++i) {
      const std::string_view name = c.names[static_cast<size_t>(i)];
      const std::string_view cls = c.types[static_cast<size_t>(i)].className;
      EXPECT_FALSE(name.ends_with("Component")) << name;
      // Every class is the name plus "Component", but for the two named without it.
      if (cls != name) {
        EXPECT_EQ(cls, std::string(name) + "Component");
      }
      // Slots are sorted by class name, not by component name. So TaskCompletedComponent precedes
      // TaskComponent, L coming before O, although Task alone would sort before TaskCompleted. The
      // comparison is strict, so duplicates fail too.
      if (i > 0) {
        EXPECT_LT(Upper(c.types[static_cast<size_t>(i - 1)].className), Upper(cls)) << "slot " << i;
      }
    }
  }
}

// Pins actual numbers, so adding or renaming a component that shifts a slot shows up here even
// while the sorting rule still holds.
TEST(Contexts, SlotsOfTheFixedContexts) {
  EXPECT_EQ(ConfigComponentsLookup::TotalComponents, 120);
  EXPECT_EQ(EffectComponentsLookup::TotalComponents, 27);
  EXPECT_EQ(InputComponentsLookup::TotalComponents, 5);
  EXPECT_EQ(QuestComponentsLookup::TotalComponents, 30);
  EXPECT_EQ(ConfigComponentsLookup::UniqueId, 117);
  EXPECT_EQ(EffectComponentsLookup::UniqueId, 26);
  EXPECT_EQ(QuestComponentsLookup::UniqueId, 25);
  const auto quest = QuestComponentsLookup::componentNames();
  const std::string_view expected[] = {"TaskCompleted", "TaskCompletedListener", "Task", "TaskListener", "TaskSetTask"};
  // Covers slots 20 to 24, directly below UniqueId at 25. Task stands third, behind the two
  // TaskCompleted names, because of the class-name order.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(quest[static_cast<size_t>(20 + i)], expected[i]);
  // In slot 15 the class and the component have the same name, one of the two exceptions to the
  // "Component" ending.
  EXPECT_EQ(ConfigComponentsLookup::componentTypes()[15].className, "CurrencyShopProductConfig");
  EXPECT_EQ(ConfigComponentsLookup::componentTypes()[116].className, "TreasureMineRewardPoolConfig");
  EXPECT_EQ(ConfigComponentsLookup::componentNames()[15], "CurrencyShopProductConfig");
  // 0 is a real slot, so a missing name has to be told by -1 and not by a zero test.
  EXPECT_EQ(ConfigComponentsLookup::indexOf("AdConfig"), 0);
  EXPECT_EQ(ConfigComponentsLookup::indexOf("NoSuchThing"), -1);
  EXPECT_EQ(InputComponentsLookup::componentNames()[2], "InputPinch");
}

TEST(Contexts, ResetEmptiesEverythingAndKeepsTheIndices) {
  Contexts contexts;
  auto* quest = contexts.quest().CreateEntity();
  quest->AddUniqueId("task-1");
  contexts.game().CreateEntity()->AddUniqueId("plant-1");
  // Proves that the index had the entity, otherwise the null after the reset would say nothing.
  ASSERT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.quest(), "task-1"), quest);

  contexts.Reset();
  for (entities::Context* c : contexts.allContexts()) EXPECT_EQ(c->count(), 0u) << c->contextInfo().name;
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.quest(), "task-1"), nullptr);

  auto* again = contexts.quest().CreateEntity();
  // The reset also restarts the creation counter, so the next entity is number 0 again.
  EXPECT_EQ(again->creationIndex(), 0);
  again->AddUniqueId("task-2");
  // The index must still be listening after the reset: an id added now has to be found.
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.quest(), "task-2"), again);
}

TEST(Contexts, UniqueIdLookupsFollowReplacement) {
  Contexts contexts;
  auto* e = contexts.config().CreateEntity();
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.config(), "a"), nullptr);
  e->AddUniqueId("a");
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.config(), "a"), e);
  // Replacing has to take the entry for "a" out of the index as well as add "b", or the old id
  // would go on finding the entity.
  e->ReplaceUniqueId("b");
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.config(), "a"), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.config(), "b"), e);
  // A second live entity with the same key is refused.
  auto* other = contexts.config().CreateEntity();
  EXPECT_THROW(other->AddUniqueId("b"), entities::FrameworkException);
  // The refused add must not leave the component behind on the entity.
  EXPECT_FALSE(other->hasUniqueId());
}

}  // namespace
