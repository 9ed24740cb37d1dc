/*
 * Drives a TestContext, and in two tests a bare entities::Context, through creating, destroying
 * and reusing entities, looking up groups, registering indices and resetting. Component changes on
 * an entity move it in and out of the context's groups, and the groups feed the collectors and
 * indices built on them, so many checks act on an entity and then read a group or index. The
 * contexts are local to their test, which is why expected creation indices and message texts can
 * be written as fixed values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "TestContext.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Context.h"
#include "platform/entities/Group.h"
#include "platform/entities/MultiEntityIndex.h"
#include "platform/entities/PrimaryEntityIndex.h"

namespace {

using entities::FrameworkException;
using entities::Group;
using entities::Matcher;
using namespace entities_test;

using NameIndex = entities::PrimaryEntityIndex<TestEntity, std::string>;

// The cast is unchecked, so this key function fits only an index that reads Slot::Name. It returns
// a copy of the name, which stays good after the component changes.
std::string NameOf(const TestEntity&, const entities::IComponent& c) {
  return static_cast<const NameComponent&>(c).value;
}

TEST(Context, ReportsItsDescriptionWithTheLookupsOwnArrays) {
  TestContext context;
  EXPECT_EQ(context.name(), "Test");
  EXPECT_EQ(context.ToString(), "Test");
  EXPECT_EQ(context.totalComponents(), Slot::Total);
  // Equal data pointers show that the context refers to the caller's arrays and does not copy
  // them, so the arrays must outlive the context.
  EXPECT_EQ(context.contextInfo().componentNames.data(), kComponentNames.data());
  EXPECT_EQ(context.contextInfo().componentTypes.data(), kComponentTypes.data());
}

TEST(Context, DescriptionMustCoverEverySlot) {
  // Three names against a full list of types: one array that falls short is enough for a refusal.
  const entities::ContextInfo shortInfo{"Bad", std::span(kComponentNames).first(3), kComponentTypes};
  EXPECT_THROW(entities::Context(Slot::Total, 0, shortInfo, &entities::MakeEntity<TestEntity>), FrameworkException);
  const entities::ContextInfo info{"Bad", kComponentNames, kComponentTypes};
  // The arrays are complete here, but the context asks for one slot more than they describe.
  EXPECT_THROW(entities::Context(Slot::Total + 1, 0, info, &entities::MakeEntity<TestEntity>), FrameworkException);
  // A missing entity factory is refused on construction, not at the first CreateEntity.
  EXPECT_THROW(entities::Context(Slot::Total, 0, info, nullptr), FrameworkException);
}

TEST(Context, NumbersEntitiesFromTheStartIndexAndMakesTheContextsEntityClass) {
  const entities::ContextInfo info{"Numbered", kComponentNames, kComponentTypes};
  // The second argument is the first creation index, so the two entities below get 10 and 11.
  entities::Context context(Slot::Total, 10, info, &entities::MakeEntity<TestEntity>);
  entities::Entity* a = context.CreateEntity();
  entities::Entity* b = context.CreateEntity();
  EXPECT_EQ(a->creationIndex(), 10);
  EXPECT_EQ(b->creationIndex(), 11);
  // CreateEntity of the plain Context returns the base class, so the cast is what shows that the
  // given factory made the object.
  EXPECT_NE(dynamic_cast<TestEntity*>(a), nullptr);
  EXPECT_EQ(context.count(), 2u);
  EXPECT_TRUE(context.HasEntity(a));
}

TEST(Context, ReusesDestroyedEntityObjects) {
  TestContext context;
  TestEntity* first = context.CreateEntity();
  first->AddPosition(1, 1);
  first->Destroy();
  EXPECT_EQ(context.count(), 0u);
  // Nothing else retains the entity, so destroying it makes its object available for reuse at
  // once.
  EXPECT_EQ(context.reusableEntitiesCount(), 1u);
  EXPECT_FALSE(context.HasEntity(first));

  TestEntity* second = context.CreateEntity();
  EXPECT_EQ(second, first);
  // The object is reused but its number is not: the first entity had 0, so the second gets 1.
  EXPECT_EQ(second->creationIndex(), 1);
  EXPECT_TRUE(second->isEnabled());
  // The position added before the destroy must not show up on the next entity that lives in the
  // same object.
  EXPECT_TRUE(second->GetComponentIndices().empty());
}

TEST(Context, RetainedDestroyedEntityWaitsUntilReleased) {
  TestContext context;
  TestEntity* entity = context.CreateEntity();
  int owner = 0;
  // The address only identifies the owner; the int is never read. Release must name the same
  // owner.
  entity->Retain(&owner);
  entity->Destroy();
  EXPECT_EQ(context.retainedEntitiesCount(), 1u);
  // While the retain is open the object stays out of reuse, so a different one is handed out.
  EXPECT_NE(context.CreateEntity(), entity);

  entity->Release(&owner);
  EXPECT_EQ(context.retainedEntitiesCount(), 0u);
  // The last release puts the object up for reuse, and the next create picks it up.
  EXPECT_EQ(context.CreateEntity(), entity);
}

TEST(Context, ListsLiveEntitiesInCreationOrder) {
  TestContext context;
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  TestEntity* c = context.CreateEntity();
  b->Destroy();
  std::vector<TestEntity*> listed;
  for (TestEntity* e : context.GetEntities<TestEntity>()) listed.push_back(e);
  EXPECT_EQ(listed, (std::vector<TestEntity*>{a, c}));
}

TEST(Context, DestroyAllEntitiesEmptiesGroups) {
  TestContext context;
  // The group is fetched before any entity exists, so it fills through component changes and has
  // to empty through the destroys.
  Group& group = context.GetGroup(MatcherOf(Slot::Position));
  for (int i = 0; i < 5; ++i) context.CreateEntity()->AddPosition(i, i);
  context.DestroyAllEntities();
  EXPECT_EQ(context.count(), 0u);
  EXPECT_EQ(group.count(), 0u);
  // All five objects come back, so neither the group nor the context still holds on to one of
  // them.
  EXPECT_EQ(context.reusableEntitiesCount(), 5u);
}

TEST(Context, ResetEmptiesAndRestartsNumberingWhileGroupsAndIndicesKeepWorking) {
  TestContext context;
  Group& group = context.GetGroup(MatcherOf(Slot::Name));
  // The context takes ownership and returns a reference to the index, which the test goes on using
  // after the reset.
  auto& index = context.AddEntityIndex(std::make_unique<NameIndex>("Name", group, Slot::Name, &NameOf));
  for (const char* name : {"a", "b", "c"}) context.CreateEntity()->AddName(name);

  context.Reset();
  EXPECT_EQ(context.count(), 0u);
  EXPECT_EQ(group.count(), 0u);
  EXPECT_EQ(index.GetEntity("a"), nullptr);

  TestEntity* again = context.CreateEntity();
  // Reset starts numbering at 0 again, whereas destroying entities one by one lets it run on.
  EXPECT_EQ(again->creationIndex(), 0);
  again->AddName("a");
  // The same address after the reset means that references to groups held by callers stay valid.
  EXPECT_EQ(&context.GetGroup(MatcherOf(Slot::Name)), &group);
  EXPECT_TRUE(group.ContainsEntity(again));
  EXPECT_EQ(context.GetEntityIndex<NameIndex>("Name").GetEntity("a"), again);
}

TEST(Context, ResetRefusesWhileAnEntityIsRetainedAndChangesNothing) {
  TestContext context;
  TestEntity* live = context.CreateEntity();
  TestEntity* destroyed = context.CreateEntity();
  int owner = 0;
  // One owner may retain several entities. The message below counts entities, so the live one and
  // the destroyed one make 2.
  live->Retain(&owner);
  destroyed->Retain(&owner);
  destroyed->Destroy();

  try {
    context.Reset();
    FAIL() << "reset went through";
  } catch (const FrameworkException& e) {
    EXPECT_EQ(e.message(), "Cannot reset context Test: 2 entities are still retained.");
    EXPECT_FALSE(e.hint().empty());
  }
  // The refusal comes before anything is destroyed: the live entity is still enabled, and the
  // count is 1 because the destroyed one had already left it.
  EXPECT_TRUE(live->isEnabled());
  EXPECT_EQ(context.count(), 1u);

  live->Release(&owner);
  destroyed->Release(&owner);
  context.Reset();
  EXPECT_EQ(context.count(), 0u);
  EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
}

TEST(Context, ResetNamesASingleRetainedEntity) {
  TestContext context;
  // The collector is the only thing here that retains an entity: it holds the one it collects
  // until it is cleared or deactivated.
  auto collector = context.CreateCollector(MatcherOf(Slot::Position));
  context.CreateEntity()->AddPosition(1, 1);
  try {
    context.Reset();
    FAIL() << "reset went through";
  } catch (const FrameworkException& e) {
    EXPECT_EQ(e.message(), "Cannot reset context Test: 1 entity is still retained.");
  }
  // Deactivating lets go of the collected entity, after which the reset goes through.
  collector->Deactivate();
  EXPECT_NO_THROW(context.Reset());
}

TEST(Context, KeepsOneGroupPerMatcher) {
  TestContext context;
  Group& named = context.GetGroup(MatcherOf(Slot::Position));
  // Equal index sets find the same group, whatever the names they carry.
  EXPECT_EQ(&context.GetGroup(entities::AllOf({Slot::Position})), &named);
  Group& both = context.GetGroup(entities::AllOf({Slot::Position, Slot::Velocity}));
  // The order in which the slots are listed makes no difference to which group is found.
  EXPECT_EQ(&context.GetGroup(entities::AllOf({Slot::Velocity, Slot::Position})), &both);
  EXPECT_NE(&both, &named);
}

TEST(Context, SlotGroupIsTheSlotsGroupLookedUpOnce) {
  TestContext context;
  TestEntity* a = context.CreateEntity();
  a->AddPosition(0, 0);
  Group& byMatcher = context.GetGroup(entities::AllOf({Slot::Position}));
  // Read after the GetGroup call above, so the difference measured below comes from GetSlotGroup
  // alone.
  const std::uint64_t lookups = context.groupLookups();
  Group& bySlot = context.GetSlotGroup(Slot::Position);
  EXPECT_EQ(&bySlot, &byMatcher);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(&context.GetSlotGroup(Slot::Position), &byMatcher);
  // Eleven calls to GetSlotGroup cost one lookup; the ten repeats are answered without another.
  EXPECT_EQ(context.groupLookups(), lookups + 1);
  EXPECT_EQ(bySlot.GetSingleEntity<TestEntity>(), a);

  // A slot group made first is the matcher's group too, and names its component.
  Group& names = context.GetSlotGroup(Slot::Name);
  EXPECT_EQ(names.ToString(), "Group(AllOf(Name))");
  EXPECT_EQ(&context.GetGroup(MatcherOf(Slot::Name)), &names);
  // It stays through a reset, as every group does.
  context.Reset();
  EXPECT_EQ(&context.GetSlotGroup(Slot::Name), &names);
  // Slot::Total is the first index past the end and -1 the last one before the start, so both
  // bounds are checked.
  EXPECT_THROW((void)context.GetSlotGroup(Slot::Total), FrameworkException);
  EXPECT_THROW((void)context.GetSlotGroup(-1), FrameworkException);
}

TEST(Context, KeptMatcherFindsItsGroupOncePerContext) {
  const entities::KeptMatcher kept{entities::AllOf(MatcherOf(Slot::Position)).NoneOf(MatcherOf(Slot::Frozen))};
  const entities::KeptMatcher other{MatcherOf(Slot::Name)};
  // Two contexts share one kept matcher, so whatever is remembered for it has to be separate for
  // each context.
  TestContext first;
  TestContext second;
  first.CreateEntity()->AddPosition(0, 0);
  const std::uint64_t lookups = first.groupLookups();
  Group& group = first.GetGroup(kept);
  EXPECT_EQ(&group, &first.GetGroup(kept.matcher())) << "the matcher's one group";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(&first.GetGroup(kept), &group);
  // The first kept call adds one and the plain matcher call adds one; the ten repeats add nothing.
  EXPECT_EQ(first.groupLookups(), lookups + 2) << "the kept one looked up once, and the plain call";
  EXPECT_EQ(group.count(), 1u);
  // Another context keeps its own group under the same number.
  Group& theirs = second.GetGroup(kept);
  EXPECT_NE(&theirs, &group);
  EXPECT_EQ(theirs.count(), 0u);
  EXPECT_EQ(&second.GetGroup(other), &second.GetGroup(MatcherOf(Slot::Name)));
  // Asked again after the second context used the same matcher, to show that its lookup did not
  // displace the first context's group.
  EXPECT_EQ(&first.GetGroup(kept), &group);
}

TEST(Context, NewGroupHoldsTheEntitiesAlreadyMatching) {
  TestContext context;
  TestEntity* a = context.CreateEntity();
  a->AddPosition(0, 0);
  context.CreateEntity()->AddName("x");
  TestEntity* c = context.CreateEntity();
  c->AddPosition(1, 1);
  // The group is made last, so it has to pick up a and c from the existing entities, in creation
  // order, and leave out the one with only a name.
  Group& group = context.GetGroup(MatcherOf(Slot::Position));
  std::vector<TestEntity*> buffer;
  EXPECT_EQ(group.GetEntities(buffer), (std::vector<TestEntity*>{a, c}));
}

TEST(Context, RefusesGroupsItCannotKeep) {
  TestContext context;
  // The first two cases require no component, and the last two name an index out of range, once
  // among the required slots and once among the excluded ones.
  const Matcher cases[] = {
      Matcher().NoneOf({Slot::Destroyed}),  // names nothing an entity must hold
      Matcher(),
      entities::AllOf({Slot::Total}),  // beyond the context's slots
      entities::AllOf({Slot::Name}).NoneOf({99}),
  };
  for (const Matcher& m : cases) EXPECT_THROW((void)context.GetGroup(m), FrameworkException) << m.ToString();
}

TEST(Context, RegistersEntityIndicesByName) {
  TestContext context;
  Group& group = context.GetGroup(MatcherOf(Slot::Name));
  context.AddEntityIndex(std::make_unique<NameIndex>("Name", group, Slot::Name, &NameOf));
  EXPECT_TRUE(context.HasEntityIndex("Name"));
  EXPECT_EQ(context.GetEntityIndex("Name").name(), "Name");

  try {
    // The name alone decides: a separate index object over the same group is still refused.
    context.AddEntityIndex(std::make_unique<NameIndex>("Name", group, Slot::Name, &NameOf));
    FAIL() << "second index of the same name accepted";
  } catch (const FrameworkException& e) {
    EXPECT_EQ(e.message(), "Context Test already has an entity index named Name.");
  }
  try {
    (void)context.GetEntityIndex("Missing");
    FAIL() << "unknown index found";
  } catch (const FrameworkException& e) {
    EXPECT_EQ(e.message(), "Context Test has no entity index named Missing.");
  }
  using WrongClass = entities::MultiEntityIndex<TestEntity, std::string>;
  // An index named Name exists but is of another class, so the typed lookup throws and does not
  // hand out a wrongly cast reference.
  EXPECT_THROW((void)context.GetEntityIndex<WrongClass>("Name"), FrameworkException);
  // The overload with a slot number must make the same checks on class and name.
  EXPECT_THROW((void)context.GetEntityIndex<WrongClass>("Name", 2), FrameworkException);
  EXPECT_THROW((void)context.GetEntityIndex<NameIndex>("Missing", 2), FrameworkException);
  EXPECT_THROW(context.AddEntityIndex(std::unique_ptr<entities::EntityIndex>()), FrameworkException);
}

TEST(Context, KeepsAnIndexFoundOnceInTheCallersSlot) {
  TestContext context;
  Group& group = context.GetGroup(MatcherOf(Slot::Name));
  auto& index = context.AddEntityIndex(std::make_unique<NameIndex>("Name", group, Slot::Name, &NameOf));
  TestEntity* a = context.CreateEntity();
  a->AddName("a");
  // The caller picks the slot number, 5 here, and uses it with the same name and class on every
  // call.
  EXPECT_EQ(&context.GetEntityIndex<NameIndex>("Name", 5), &index);
  EXPECT_EQ(context.GetEntityIndex<NameIndex>("Name", 5).GetEntity("a"), a);
  // The slot serves the index through a reset, which keeps indices.
  context.Reset();
  EXPECT_EQ(&context.GetEntityIndex<NameIndex>("Name", 5), &index);
  // The index object survives the reset, but its entries do not.
  EXPECT_EQ(index.GetEntity("a"), nullptr);
}

}  // namespace
