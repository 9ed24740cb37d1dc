/*
 * Checks indices that find entities by key, with either one entity or a set of entities per key,
 * while components and entities come and go. A change to a component reaches the index through its
 * group; the index derives keys from the component instance and files or drops the entity. In a
 * primary index a key that is already taken makes the change itself throw, and entity, group,
 * collector and component pool must then be as they were. The fixture's context owns the indices,
 * so the references held by tests last as long as the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestContext.h"
#include "platform/entities/Collector.h"
#include "platform/entities/ComponentPool.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/MultiEntityIndex.h"
#include "platform/entities/PrimaryEntityIndex.h"

namespace {

using entities::FrameworkException;
using entities::IComponent;
using namespace entities_test;

using NameIndex = entities::PrimaryEntityIndex<TestEntity, std::string>;
using NameSets = entities::MultiEntityIndex<TestEntity, std::string>;

// Read in place, as the generated indices read their key fields.
const std::string& IndexNameOf(const TestEntity&, const IComponent& c) {
  // Returns a reference into the component, good only while that instance lives and keeps its
  // value. The cast is unchecked, so the index must read Slot::Name.
  return static_cast<const NameComponent&>(c).value;
}
// Appends one key per tag and leaves what is already in keys alone. An entity without tags yields
// no key and is filed nowhere.
void TagsOf(const TestEntity&, const IComponent& c, std::vector<std::string>& keys) {
  const auto& tags = static_cast<const TagsComponent&>(c).tags;
  keys.insert(keys.end(), tags.begin(), tags.end());
}

// Files an element under every cell it covers: its position and, when it has
// one, its size; elements flagged destroyed are left out.
class CellIndex final : public entities::PrimaryEntityIndex<TestEntity, std::pair<int, int>> {
 public:
  // Passes only a name and a group, with no slot or key function, because GetKeys below supplies
  // the keys.
  explicit CellIndex(TestContext& context)
      : PrimaryEntityIndex("CellIndex", context.GetGroup(entities::AllOf({Slot::Position}).NoneOf({Slot::Destroyed}))) {
  }

  TestEntity* GetEntityAt(int x, int y) const { return GetEntity({x, y}); }

 protected:
  // Position comes from the handed instance where possible, so a replaced position can still give
  // the cells it used to cover. Size is always read from the entity.
  void GetKeys(const TestEntity& entity, int index, const IComponent* component,
               std::vector<std::pair<int, int>>& keys) const override {
    // The handed instance counts when it is the position; otherwise the entity's own.
    const PositionComponent& p = (index == Slot::Position && component != nullptr)
                                     ? static_cast<const PositionComponent&>(*component)
                                     : entity.position();
    // Without a size the entity covers just the cell of its position.
    int w = 1;
    int h = 1;
    if (entity.HasComponent(Slot::Size)) {
      const auto& size = entity.GetComponent<SizeComponent>(Slot::Size);
      w = size.w;
      h = size.h;
    }
    // Position (4, 5) with size 2 by 3 gives x 4 to 5 and y 5 to 7, six keys in all. A width or
    // height of zero or less gives none.
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) keys.emplace_back(p.x + c, p.y + r);
    }
  }
};

class EntityIndexTest : public testing::Test {
 protected:
  // The group and the key function must agree on the slot. The name differs from the one in
  // AddNameSets, so a test can register both in one context.
  NameIndex& AddNameIndex() {
    return context.AddEntityIndex(
        std::make_unique<NameIndex>("Name", context.GetGroup(MatcherOf(Slot::Name)), Slot::Name, &IndexNameOf));
  }
  NameSets& AddNameSets() {
    return context.AddEntityIndex(
        std::make_unique<NameSets>("Names", context.GetGroup(MatcherOf(Slot::Name)), Slot::Name, &IndexNameOf));
  }
  // Copies the members in the set's own order, so comparisons check order as well as content.
  static std::vector<TestEntity*> Members(const entities::EntitySet<TestEntity>& set) {
    std::vector<TestEntity*> out;
    for (TestEntity* e : set) out.push_back(e);
    return out;
  }

  // GoogleTest builds a new fixture for each test, so entity numbers start at 0 and no index name
  // is taken yet.
  TestContext context;
};

TEST_F(EntityIndexTest, PrimaryIndexFollowsTheKey) {
  NameIndex& index = AddNameIndex();
  TestEntity* e = context.CreateEntity();
  EXPECT_EQ(index.GetEntity("a"), nullptr);
  e->AddName("a");
  EXPECT_EQ(index.GetEntity("a"), e);
  e->ReplaceName("b");
  EXPECT_EQ(index.GetEntity("a"), nullptr);
  EXPECT_EQ(index.GetEntity("b"), e);
  // The entity lives on, but losing the component takes it out of the group and frees its key.
  e->RemoveComponent(Slot::Name);
  EXPECT_EQ(index.GetEntity("b"), nullptr);
  e->AddName("c");
  e->Destroy();
  EXPECT_EQ(index.GetEntity("c"), nullptr);
  EXPECT_EQ(index.count(), 0u);
}

TEST_F(EntityIndexTest, PrimaryIndexRefusesASecondHolderAndNothingChanges) {
  NameIndex& index = AddNameIndex();
  auto collector = context.CreateCollector(MatcherOf(Slot::Name));
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddName("a");
  b->AddName("b");
  // Empties the collector so that the zero count further down proves the refused add was never
  // reported.
  collector->ClearCollectedEntities();

  try {
    b->ReplaceName("a");
    FAIL() << "duplicate key accepted on replace";
  } catch (const FrameworkException& e) {
    // The entities are named by creation index: a is 0 and b is 1.
    EXPECT_EQ(e.message(),
              "The entity index Name of context Test already holds entity 0 under the key \"a\"; entity 1 cannot "
              "take it too.");
  }
  // The refused replace leaves b with its old value and still filed under its old key.
  EXPECT_EQ(b->name().value, "b");
  EXPECT_EQ(index.GetEntity("b"), b);

  TestEntity* c = context.CreateEntity();
  // Taken just before the refused add, so an instance that failed to return to the pool would show
  // as a lower count.
  const std::size_t spare = context.GetComponentPool(Slot::Name).count();
  EXPECT_THROW(c->AddName("a"), FrameworkException);
  EXPECT_FALSE(c->HasComponent(Slot::Name));
  EXPECT_FALSE(context.GetGroup(MatcherOf(Slot::Name)).ContainsEntity(c));
  EXPECT_EQ(collector->count(), 0u);
  EXPECT_EQ(context.GetComponentPool(Slot::Name).count(), spare);  // the refused instance went back
  EXPECT_EQ(index.GetEntity("a"), a);

  // The same key on the holder itself is no conflict.
  a->ReplaceName("a");
  EXPECT_EQ(index.GetEntity("a"), a);
}

TEST_F(EntityIndexTest, PrimaryIndexOverExistingDuplicatesIsNotRegistered) {
  context.CreateEntity()->AddName("same");
  context.CreateEntity()->AddName("same");
  // Filling the index meets the second entity named same and throws, and the name stays free in
  // the context.
  EXPECT_THROW(AddNameIndex(), FrameworkException);
  EXPECT_FALSE(context.HasEntityIndex("Name"));
}

TEST_F(EntityIndexTest, IndexFillsFromEntitiesThatAlreadyExist) {
  TestEntity* e = context.CreateEntity();
  e->AddName("early");
  EXPECT_EQ(AddNameIndex().GetEntity("early"), e);
}

TEST_F(EntityIndexTest, MultiIndexHandsOutItsOwnLiveSets) {
  NameSets& index = AddNameSets();
  // Asking for an unused key yields an empty set that the index keeps, so this reference later
  // shows the members that join under x.
  const entities::EntitySet<TestEntity>& xs = index.GetEntities("x");
  EXPECT_TRUE(xs.empty());

  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddName("x");
  b->AddName("x");
  EXPECT_EQ(&index.GetEntities("x"), &xs);
  EXPECT_EQ(Members(xs), (std::vector<TestEntity*>{a, b}));

  a->ReplaceName("y");
  EXPECT_EQ(Members(xs), std::vector<TestEntity*>{b});
  EXPECT_EQ(Members(index.GetEntities("y")), std::vector<TestEntity*>{a});
  b->Destroy();
  // The set outlives its last member, so xs can still be read once it is empty.
  EXPECT_TRUE(xs.empty());
}

TEST_F(EntityIndexTest, SeveralKeysPerEntity) {
  using TagSets = entities::MultiEntityIndex<TestEntity, std::string>;
  auto& index = context.AddEntityIndex(
      std::make_unique<TagSets>("Tags", context.GetGroup(MatcherOf(Slot::Tags)), Slot::Tags, &TagsOf));
  TestEntity* e = context.CreateEntity();
  e->AddTags({"red", "blue"});
  EXPECT_TRUE(index.GetEntities("red").Contains(e));
  EXPECT_TRUE(index.GetEntities("blue").Contains(e));
  // The old instance's keys decide what the entity leaves.
  e->ReplaceTags({"blue"});
  EXPECT_FALSE(index.GetEntities("red").Contains(e));
  EXPECT_TRUE(index.GetEntities("blue").Contains(e));
}

TEST_F(EntityIndexTest, CustomIndexFilesEveryCoveredCell) {
  CellIndex& cells = context.AddEntityIndex(std::make_unique<CellIndex>(context));
  TestEntity* e = context.CreateEntity();
  // The size goes on first so that it is already there when adding the position files the entity.
  e->AddSize(2, 3);
  e->AddPosition(4, 5);
  // The loops reach one cell beyond the covered block on every side: 20 cells are checked and 6 of
  // them belong to e.
  for (int x = 3; x <= 6; ++x) {
    for (int y = 4; y <= 8; ++y) {
      const bool covered = x >= 4 && x <= 5 && y >= 5 && y <= 7;
      EXPECT_EQ(cells.GetEntityAt(x, y), covered ? e : nullptr) << x << "," << y;
    }
  }
  e->ReplacePosition(0, 0);
  EXPECT_EQ(cells.GetEntityAt(4, 5), nullptr);
  // From (0, 0) a size of 2 by 3 reaches (1, 2), the far corner.
  EXPECT_EQ(cells.GetEntityAt(1, 2), e);

  // The flag takes the entity out of the group through the none-of, so its cells are freed
  // although it still exists.
  e->setDestroyed(true);
  EXPECT_EQ(cells.count(), 0u);
}

TEST_F(EntityIndexTest, CustomIndexRefusesAnOverlapFromAnyChange) {
  CellIndex& cells = context.AddEntityIndex(std::make_unique<CellIndex>(context));
  TestEntity* a = context.CreateEntity();
  a->AddSize(2, 2);
  a->AddPosition(0, 0);
  TestEntity* b = context.CreateEntity();
  // The 2 by 2 block of a ends at (1, 1), so a single shared cell is enough for the refusal.
  EXPECT_THROW(b->AddPosition(1, 1), FrameworkException);
  EXPECT_FALSE(b->hasPosition());

  // Leaving through the none-of is free; coming back onto a taken cell is not.
  b->setDestroyed(true);
  // Accepted because b is flagged and thus outside the group, so the index files nothing for it.
  b->AddPosition(1, 1);
  EXPECT_EQ(cells.GetEntityAt(1, 1), a);
  // Clearing the flag would bring b back into the group at (1, 1). The index refuses, and the flag
  // has to stay set.
  EXPECT_THROW(b->setDestroyed(false), FrameworkException);
  EXPECT_TRUE(b->isDestroyed());
  b->ReplacePosition(5, 5);
  b->setDestroyed(false);
  EXPECT_EQ(cells.GetEntityAt(5, 5), b);
}

TEST_F(EntityIndexTest, KeysOfAnyHashableType) {
  using ByX = entities::PrimaryEntityIndex<TestEntity, int>;
  using ByRight = entities::MultiEntityIndex<TestEntity, bool>;
  using ByCell = entities::PrimaryEntityIndex<TestEntity, std::pair<int, int>>;
  // The three indices share one group and differ only in the key they take from the position.
  entities::Group& group = context.GetGroup(MatcherOf(Slot::Position));
  auto& byX = context.AddEntityIndex(std::make_unique<ByX>(
      "X", group, Slot::Position,
      [](const TestEntity&, const IComponent& c) { return static_cast<const PositionComponent&>(c).x; }));
  auto& byRight = context.AddEntityIndex(std::make_unique<ByRight>(
      "Right", group, Slot::Position,
      [](const TestEntity&, const IComponent& c) { return static_cast<const PositionComponent&>(c).x > 0; }));
  auto& byCell = context.AddEntityIndex(
      std::make_unique<ByCell>("Cell", group, Slot::Position, [](const TestEntity&, const IComponent& c) {
        const auto& p = static_cast<const PositionComponent&>(c);
        return std::pair{p.x, p.y};
      }));
  TestEntity* left = context.CreateEntity();
  TestEntity* right = context.CreateEntity();
  left->AddPosition(-2, 7);
  right->AddPosition(3, 7);
  EXPECT_EQ(byX.GetEntity(-2), left);
  EXPECT_EQ(byX.GetEntity(3), right);
  EXPECT_EQ(Members(byRight.GetEntities(true)), std::vector<TestEntity*>{right});
  EXPECT_EQ(Members(byRight.GetEntities(false)), std::vector<TestEntity*>{left});
  EXPECT_EQ(byCell.GetEntity({3, 7}), right);

  try {
    // This position clashes with right in both primary indices. The expected message names the key
    // 3, from the x index, which was registered before the cell index.
    context.CreateEntity()->AddPosition(3, 7);
    FAIL() << "duplicate cell accepted";
  } catch (const FrameworkException& e) {
    EXPECT_NE(e.message().find("under the key 3"), std::string::npos) << e.message();
  }
}

TEST_F(EntityIndexTest, IndicesEmptyWithResetAndFillAgain) {
  NameIndex& unique = AddNameIndex();
  NameSets& sets = AddNameSets();
  // Taken before the reset and read after it, so the reset must empty the set and not replace it.
  const auto& xs = sets.GetEntities("x");
  context.CreateEntity()->AddName("x");
  context.Reset();
  EXPECT_EQ(unique.GetEntity("x"), nullptr);
  EXPECT_TRUE(xs.empty());

  TestEntity* e = context.CreateEntity();
  e->AddName("x");
  EXPECT_EQ(unique.GetEntity("x"), e);
  EXPECT_EQ(Members(xs), std::vector<TestEntity*>{e});
}

TEST_F(EntityIndexTest, DeactivatedIndexForgetsAndStopsFollowing) {
  NameIndex& index = AddNameIndex();
  TestEntity* e = context.CreateEntity();
  e->AddName("a");
  index.Deactivate();
  EXPECT_FALSE(index.isActive());
  EXPECT_EQ(index.GetEntity("a"), nullptr);
  context.CreateEntity()->AddName("a");  // no longer guarded
  // Deactivating an inactive index must do no harm.
  index.Deactivate();
  EXPECT_THROW(index.Activate(), FrameworkException);  // the group now holds a duplicate
  // A failed activation leaves the index inactive, not half filled and following the group.
  EXPECT_FALSE(index.isActive());
}

}  // namespace
