/*
 * Checks how matchers, conditions over component slots, answer for a given component mask. The
 * tests build them through AllOf, AnyOf and NoneOf, from slot numbers or from single-slot
 * matchers, and hold the answers against masks made by MaskOf. Equality, hashing and printing are
 * covered too, since matchers are also kept in hashed sets. Input that must be refused is expected
 * to raise a FrameworkException.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "TestContext.h"
#include "platform/entities/ComponentMask.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Matcher.h"

namespace {

using entities::AllOf;
using entities::AnyOf;
using entities::ComponentMask;
using entities::Matcher;
using namespace entities_test;

// The callers keep each slot below total, which sizes the mask.
ComponentMask MaskOf(std::initializer_list<int> slots, int total = Slot::Total) {
  ComponentMask mask(total);
  for (int slot : slots) mask.Set(slot);
  return mask;
}

TEST(Matcher, ClausesCombine) {
  // All clauses must hold together, while the any-of clause needs just one of its slots: Position,
  // Velocity and Name pass without Tags, and adding Destroyed to that same mask fails it.
  const Matcher m = AllOf({Slot::Position, Slot::Velocity}).AnyOf({Slot::Name, Slot::Tags}).NoneOf({Slot::Destroyed});
  struct Case {
    std::initializer_list<int> slots;
    bool matches;
  };
  const Case cases[] = {
      {{Slot::Position, Slot::Velocity, Slot::Name}, true},
      {{Slot::Position, Slot::Velocity, Slot::Tags, Slot::Name}, true},
      {{Slot::Position, Slot::Velocity}, false},                               // none of the any-of
      {{Slot::Position, Slot::Name}, false},                                   // lacks an all-of
      {{Slot::Position, Slot::Velocity, Slot::Name, Slot::Destroyed}, false},  // holds a none-of
      {{}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m.Matches(MaskOf(c.slots)), c.matches) << testing::PrintToString(std::vector<int>(c.slots));
}

TEST(Matcher, IndicesAreSortedAndUnique) {
  // Slot 3 stands in both clauses. The all-of list drops the repeated 5 and sorts to 1, 3, 5;
  // indices() adds the 9 and lists the shared 3 once.
  const Matcher m = AllOf({5, 3, 5, 1}).NoneOf({3, 9});
  EXPECT_EQ(std::vector<int>(m.allOfIndices().begin(), m.allOfIndices().end()), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(m.indices(), (std::vector<int>{1, 3, 5, 9}));
}

TEST(Matcher, EqualIndexSetsAreEqualAndHashAlike) {
  const Matcher a = AllOf({Slot::Velocity, Slot::Position}).NoneOf({Slot::Destroyed});
  // Differs from a in order and by a repeated Position, neither of which may affect equality or
  // the hash.
  const Matcher b = AllOf({Slot::Position, Slot::Velocity, Slot::Position}).NoneOf({Slot::Destroyed});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(std::hash<Matcher>{}(a), a.hash());

  // The same indices in another clause make another matcher.
  EXPECT_NE(AllOf({1, 2}), AnyOf({1, 2}));
  EXPECT_NE(AllOf({1}).NoneOf({2}), AllOf({1, 2}));
  EXPECT_NE(AllOf({1}), AllOf({1, 2}));
  // A matcher without clauses equals one whose all-of clause got no indices.
  EXPECT_EQ(Matcher(), AllOf(std::span<const int>()));

  // a and b fall together into one element, so three insertions leave two.
  std::unordered_set<Matcher> set{a, b, AllOf({1})};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Matcher, PrintsComponentNamesWhenItCarriesThem) {
  Matcher m = AllOf({Slot::Position, Slot::Velocity}).NoneOf({Slot::Destroyed});
  EXPECT_EQ(m.ToString(), "AllOf(3, 6).NoneOf(0)");
  m.SetComponentNames(kComponentNames);
  EXPECT_EQ(m.ToString(), "AllOf(Position, Velocity).NoneOf(Destroyed)");
  EXPECT_EQ(AnyOf({Slot::Name, Slot::Tags}).ToString(kComponentNames), "AnyOf(Name, Tags)");
  // A slot the names do not cover, here 42, falls back to its number.
  EXPECT_EQ(AllOf({Slot::Name}).AnyOf({Slot::Tags, 42}).ToString(kComponentNames), "AllOf(Name).AnyOf(Tags, 42)");
}

TEST(Matcher, CombiningMatchersTakesTheirIndicesAndNames) {
  // Each matcher given contributes its one slot, and the names travel along, so no
  // SetComponentNames call is needed before printing.
  const Matcher m = AllOf(MatcherOf(Slot::Position), MatcherOf(Slot::Velocity)).NoneOf(MatcherOf(Slot::Destroyed));
  EXPECT_EQ(m, AllOf({Slot::Position, Slot::Velocity}).NoneOf({Slot::Destroyed}));
  EXPECT_EQ(m.componentNames().data(), kComponentNames.data());  // the lookup's own array
  EXPECT_EQ(m.ToString(), "AllOf(Position, Velocity).NoneOf(Destroyed)");

  const Matcher any = AnyOf(MatcherOf(Slot::Name), MatcherOf(Slot::Tags));
  EXPECT_EQ(any.ToString(), "AnyOf(Name, Tags)");
}

TEST(Matcher, CombiningAMatcherOfSeveralIndicesIsRefused) {
  const Matcher pair = AllOf(MatcherOf(Slot::Position), MatcherOf(Slot::Velocity));
  const Matcher narrowed = AllOf({Slot::Position}).NoneOf({Slot::Destroyed});
  const Matcher empty;
  // These hold two slots, one all-of slot plus a none-of slot, and no slot: the none-of slot
  // counts towards the limit as well.
  for (const Matcher* given : {&pair, &narrowed, &empty}) {
    try {
      (void)AllOf(MatcherOf(Slot::Name), *given);
      FAIL() << "combining " << given->ToString() << " was accepted";
    } catch (const entities::FrameworkException& e) {
      EXPECT_NE(e.message().find("exactly one"), std::string::npos) << e.what();
      EXPECT_FALSE(e.hint().empty());
    }
  }
  // The rule also holds in a later clause and for a matcher given alone.
  EXPECT_THROW((void)AllOf({Slot::Name}).NoneOf(pair), entities::FrameworkException);
  EXPECT_THROW((void)AnyOf(pair), entities::FrameworkException);
}

TEST(Matcher, NegativeIndexIsRefused) { EXPECT_THROW((void)AllOf({-1}), entities::FrameworkException); }

TEST(Matcher, WorksAcrossManyWords) {
  // A context of about five hundred slots spreads a matcher over several words.
  const Matcher m = AllOf({3, 168, 481}).NoneOf({200});
  // Slot 100 is in no clause, so holding it changes nothing.
  EXPECT_TRUE(m.Matches(MaskOf({3, 168, 481, 100}, 482)));
  EXPECT_FALSE(m.Matches(MaskOf({3, 168, 481, 200}, 482)));
  EXPECT_FALSE(m.Matches(MaskOf({3, 168}, 482)));
  EXPECT_FALSE(m.Matches(MaskOf({3, 168}, 200)));  // a mask too short for an all-of index
}

}  // namespace
