/*
 * Checks what generated event systems tell listeners, and when. A listener is attached to an
 * entity, a component on that entity or another one changes, and a pass over the system group
 * (Execute) turns the change into calls. Most views here append a string to the shared list heard,
 * which the tests compare with the expected calls, so order and count matter as much as content; a
 * test must clear heard before it reads it. The last tests follow changes made from inside a
 * listener: across two contexts, and by listeners that come into being in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/TypeName.h"
#include "generated/GameContext.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "generated/QuestContext.h"
#include "generated/QuestEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

namespace {

// Shared by the listeners and tests below and not reset by itself: the fixture clears it in SetUp,
// and a test without the fixture has to do so.
std::vector<std::string> heard;

// Position counts from 1, as in the tables below, hence the minus one. A position past the end
// fails in at(), and so does 0, because 0 - 1 wraps to the largest size_t. The typeid of a
// reference gives the name of the concrete system and not of ISystem.
std::string At(const Feature& group, size_t position) {
  const entities::ISystem& system = *group.systems().at(position - 1);
  return SimpleTypeName(typeid(system));
}

TEST(EventCatalogue, GroupsHoldEveryEventInItsPlace) {
  Contexts contexts;
  GameEventSystems game(contexts);
  MetaEventSystems meta(contexts);
  QuestEventSystems quest(contexts);
  EXPECT_EQ(game.systems().size(), 158u);
  EXPECT_EQ(meta.systems().size(), 147u);
  EXPECT_EQ(quest.systems().size(), 6u);
  struct Case {
    const Feature* group;
    size_t position;
    const char* system;
  };
  // Samples from the start, middle and end of the groups. The last position of each group equals
  // its size above (158, 147, 6), so a system added or lost shifts at least those rows.
  const Case cases[] = {
      {&game, 1, "AttackedEventSystem"},
      {&game, 2, "BoardEventSystem"},
      {&game, 3, "GameAnyButterflyEventSystem"},
      {&game, 5, "AnyChapterEventSystem"},
      {&game, 62, "HeroEventSystem"},
      {&game, 99, "OrderEventSystem"},
      {&game, 154, "DestroyedEventSystem"},
      {&game, 156, "PositionEventSystem"},
      {&game, 158, "ScaleEventSystem"},
      {&meta, 1, "AnyCollectEventRemovedEventSystem"},
      {&meta, 21, "CurrencyEventSystem"},
      {&meta, 22, "AnyCurrencyEventSystem"},
      {&meta, 71, "ItemEventSystem"},
      {&meta, 139, "AnyItemEventSystem"},
      {&meta, 147, "AnySeedRainEventSystem"},
      {&quest, 1, "TaskEventSystem"},
      {&quest, 6, "AnyTaskSetTaskRemovedEventSystem"},
  };
  for (const Case& c : cases) EXPECT_EQ(At(*c.group, c.position), c.system) << c.position;
}

struct ShieldView final : IShieldListener, IShieldRemovedListener, IUnitMovingListener, IUnitMovingRemovedListener {
  void OnShield(GameEntity*, int32_t hitCount) override { heard.push_back("shield " + std::to_string(hitCount)); }
  void OnShieldRemoved(GameEntity*) override { heard.push_back("shield removed"); }
  void OnUnitMoving(GameEntity*) override { heard.push_back("moving"); }
  void OnUnitMovingRemoved(GameEntity*) override { heard.push_back("moving removed"); }
};

// Gives a test one unit with a ShieldView on four listener components. The systems are built
// before the unit exists, and contexts must stay declared ahead of events, which is initialised
// from it.
class SelfEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    heard.clear();
    unit = contexts.game().CreateEntity();
    unit->AddShieldListener(&view);
    unit->AddShieldRemovedListener(&view);
    unit->AddUnitMovingListener(&view);
    unit->AddUnitMovingRemovedListener(&view);
    // One pass before the test body, while the unit has neither Shield nor UnitMoving, so tests
    // start from systems that have already run.
    events.Execute();
  }
  Contexts contexts;
  GameEventSystems events{contexts};
  ShieldView view;
  GameEntity* unit = nullptr;
};

// Changes between two passes collapse into one call that reports the state found at the pass.
// AddShield(1) followed by RemoveShield gives just "shield removed"; the value 1 is not heard.
TEST_F(SelfEvents, OnlyTheStateAtThePassIsTold) {
  struct Case {
    const char* what;
    void (*change)(GameEntity&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // In order: each case starts from the state the one before it left.
      {"add then remove",
       [](GameEntity& e) {
         e.AddShield(1);
         e.RemoveShield();
       },
       {"shield removed"}},
      {"three replaces",
       [](GameEntity& e) {
         // The case before removed the shield, so this first replace has to add one. The three
         // changes then give a single call with the last value, 3.
         e.ReplaceShield(1);
         e.ReplaceShield(2);
         e.ReplaceShield(3);
       },
       {"shield 3"}},
      {"remove then add",
       [](GameEntity& e) {
         e.RemoveShield();
         e.AddShield(9);
       },
       {"shield 9"}},
      {"same values again", [](GameEntity& e) { e.ReplaceShield(9); }, {"shield 9"}},
      {"flag on and off",
       [](GameEntity& e) {
         // Ends with the flag off, which the next case depends on: switching off a flag that is
         // already off is no change and tells nobody, whereas ReplaceShield(9) over an equal 9
         // still counts as one.
         e.isUnitMoving(true);
         e.isUnitMoving(false);
       },
       {"moving removed"}},
      {"flag off again", [](GameEntity& e) { e.isUnitMoving(false); }, {}},
  };
  for (const Case& c : cases) {
    // Cleared per case, while the unit's components carry over.
    heard.clear();
    c.change(*unit);
    events.Execute();
    EXPECT_EQ(heard, c.expected) << c.what;
  }
}

// Logs its name with the value, so the order of several listeners on one entity shows, and can run
// one extra action from inside its call.
struct Named final : IShieldListener {
  std::string name;
  std::function<void(GameEntity&)> during;
  explicit Named(std::string n) : name(std::move(n)) {}
  void OnShield(GameEntity* e, int32_t hitCount) override {
    heard.push_back(name + " " + std::to_string(hitCount));
    if (during) {
      // The action is moved out and the member reset before the call, so it runs once, even if it
      // leads back here or sets a new during. The explicit nullptr is needed because a moved-from
      // std::function has an unspecified content.
      auto once = std::move(during);
      during = nullptr;
      once(*e);
    }
  }
};

TEST_F(SelfEvents, ChangesMadeDuringACallTakeEffectFromTheNextPass) {
  Named a("a"), b("b"), c("c");
  GameEntity* other = contexts.game().CreateEntity();
  other->AddShieldListener(&a);
  other->AddShieldListener(&b);
  // Runs inside a's first call, with b still to come. The first pass gives "a 5", "b 5": the list
  // and the value 5 were fetched before the calls. The second reports the replace as "a 100", "c
  // 100", with b gone and c in its place.
  a.during = [&](GameEntity& e) {
    e.AddShieldListener(&c);     // not called in this pass
    e.RemoveShieldListener(&b);  // still called in this pass
    e.ReplaceShield(100);        // later listeners still get the fetched values
  };
  other->AddShield(5);
  events.Execute();
  EXPECT_EQ(heard, (std::vector<std::string>{"a 5", "b 5"}));
  heard.clear();
  events.Execute();
  EXPECT_EQ(heard, (std::vector<std::string>{"a 100", "c 100"}));
}

struct Thrower final : IShieldListener {
  void OnShield(GameEntity*, int32_t) override { throw std::runtime_error("view broke"); }
};

TEST_F(SelfEvents, AThrowingListenerEndsItsSystemsRunAndTheRestRunsNextFrame) {
  Thrower thrower;
  GameEntity* other = contexts.game().CreateEntity();
  other->AddShieldListener(&thrower);
  other->AddShield(1);
  unit->isUnitMoving(true);  // told by a later system of the group
  EXPECT_THROW(events.Execute(), std::runtime_error);
  EXPECT_TRUE(heard.empty());
  // Taken off before the second pass, which would otherwise be able to throw again. The moving
  // change was not lost when the exception cut the first pass short, so it is told now.
  other->RemoveShieldListener(&thrower);
  events.Execute();
  EXPECT_EQ(heard, (std::vector<std::string>{"moving"}));
}

// Feeds a position into the currency and the currency back into a position, so the two contexts
// keep triggering each other until the amount reaches 2.
struct Chain final : IPositionListener, ICurrencyListener {
  MetaEntity* wallet = nullptr;
  GameEntity* unit = nullptr;
  std::vector<std::string> seen;
  void OnPosition(GameEntity*, engine::Vec3 value) override {
    seen.push_back("position " + std::to_string(static_cast<int>(value.x)));
    wallet->ReplaceCurrency(value.x);
  }
  void OnCurrency(MetaEntity*, double amount) override {
    seen.push_back("currency " + std::to_string(static_cast<int>(amount)));
    // The bound ends the exchange: amount 1 sets x to 2, which makes the currency 2, and 2 writes
    // nothing further.
    if (amount < 2) unit->ReplacePosition({static_cast<float>(amount) + 1, 0, 0});
  }
};

TEST(EventCatalogue, GameToMetaInOneFrameMetaToGameInTheNext) {
  Contexts contexts;
  GameEventSystems game(contexts);
  MetaEventSystems meta(contexts);
  Chain chain;
  chain.wallet = contexts.meta().CreateEntity();
  chain.unit = contexts.game().CreateEntity();
  chain.wallet->AddCurrencyListener(&chain);
  chain.unit->AddPositionListener(&chain);
  // The order decides the timing. Game runs first, so its change reaches meta in the same frame;
  // what meta writes back waits for the next frame's game pass.
  auto frame = [&] {
    game.Execute();
    meta.Execute();
  };
  chain.unit->AddPosition({1, 0, 0});
  frame();
  EXPECT_EQ(chain.seen, (std::vector<std::string>{"position 1", "currency 1"}));
  frame();
  EXPECT_EQ(chain.seen, (std::vector<std::string>{"position 1", "currency 1", "position 2", "currency 2"}));
}

// Names both itself and the changed task, for example "first:t1", so the log shows whether the
// calls go change by change or listener by listener.
struct AnyView final : IAnyTaskListener {
  std::string name;
  std::function<void()> during;
  explicit AnyView(std::string n) : name(std::move(n)) {}
  void OnAnyTask(QuestEntity* e, double, double) override {
    heard.push_back(name + ":" + e->uniqueId().id);
    if (during) {
      auto once = std::move(during);
      during = nullptr;
      once();
    }
  }
};

TEST(AnyEvents, ListenerEntitiesHearEveryChangeOnlyFromWhenTheyExist) {
  heard.clear();
  Contexts contexts;
  QuestEventSystems events(contexts);
  auto task = [&](const char* id) {
    QuestEntity* e = contexts.quest().CreateEntity();
    e->AddUniqueId(id);
    e->AddTask(0, 1);
    return e;
  };
  task("early");
  events.Execute();  // nobody listens: the change is used up
  AnyView first("first"), second("second"), late("late");
  contexts.quest().CreateEntity()->AddAnyTaskListener(&first);
  events.Execute();
  EXPECT_TRUE(heard.empty());

  contexts.quest().CreateEntity()->AddAnyTaskListener(&second);
  // Creates the late listener during the call for t1. It misses t1 but hears t2 in the same pass,
  // so the listening entities are gathered anew for each changed task and not once for the pass.
  first.during = [&] { contexts.quest().CreateEntity()->AddAnyTaskListener(&late); };
  task("t1");
  task("t2");
  events.Execute();
  EXPECT_EQ(heard, (std::vector<std::string>{"first:t1", "second:t1", "first:t2", "second:t2", "late:t2"}));
}

}  // namespace
