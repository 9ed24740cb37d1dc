/*
 * Checks small value helpers for rectangles, vectors, ranges and image alpha, and then the random
 * dressing of a skeleton. The value types need no engine, while ranges, images and skeletons run
 * on the engine fixture because they use its objects or its random generator. That generator is
 * shared, so the last test watches its state as well as the picks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <unordered_set>
#include <vector>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "support/EngineFixture.h"
#include "ui/utils/MinMax.h"
#include "ui/utils/SpriteExtensions.h"
#include "ui/utils/UISpineMixAndMatch.h"
#include "ui/utils/VectorExtensions.h"
#include "ui/utils/VelkRect.h"

using engine::GameObject;
using engine::Vec2;

namespace {

TEST(VelkRect, DerivedFiguresEqualityAndHash) {
  // This form takes the two corners, while the form with four numbers takes both x values and then
  // both y values: (1, 5, 2, 8) is the same rectangle. The offset is the centre, (1 + 5) / 2 = 3
  // and (2 + 8) / 2 = 5.
  const VelkRect r({1, 2}, {5, 8});
  EXPECT_EQ(r.xMax, 5);
  EXPECT_EQ(r.min(), (Vec2{1, 2}));
  EXPECT_EQ(r.max(), (Vec2{5, 8}));
  EXPECT_EQ(r.size(), (Vec2{4, 6}));
  EXPECT_EQ(r.offset(), (Vec2{3, 5}));
  EXPECT_EQ(r, VelkRect(1, 5, 2, 8));
  EXPECT_FALSE(r == VelkRect(1, 5, 2, 8.5f));
  // The two zeros compare equal, so their hashes must match too, or an unordered set could hold
  // the same rectangle twice.
  EXPECT_EQ(VelkRect(0.0f, 1, 1, 1).GetHashCode(), VelkRect(-0.0f, 1, 1, 1).GetHashCode()) << "both zeros alike";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(VelkRect(nan, 1, 1, 1).GetHashCode(), VelkRect(-nan, 1, 1, 1).GetHashCode());
  std::unordered_set<VelkRect> set{r, VelkRect(1, 5, 2, 8)};
  EXPECT_EQ(set.size(), 1u);
}

TEST(VectorExtensions, ReachedWhenTheStepGetsThereOrEndsNearby) {
  struct Case {
    Vec2 current, next, target;
    double radius;
    bool reached;
  };
  // The first two steps run past the target, which counts as reached at any radius. The last two
  // end 0.001 short of it: inside a radius of 0.01, but outside 0.00001.
  const Case cases[] = {{{0, 0}, {0, 3}, {0, 2}, 0.00001f, true},
                        {{0, 0}, {2, 0}, {1, 0}, 0.00001f, true},
                        {{0, 0}, {0.5f, 0}, {1, 0}, 0.00001f, false},
                        {{0, 0}, {0.999f, 0}, {1, 0}, 0.01, true},
                        {{0, 0}, {0.999f, 0}, {1, 0}, 0.00001f, false}};
  for (const Case& c : cases)
    EXPECT_EQ(VectorExtensions::IsReached(c.current, c.next, c.target, c.radius), c.reached)
        << c.next.x << "," << c.next.y;
  EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {0, 3}, {0, 2}));
}

TEST(VectorExtensions, BiggerOrEqualAndAbsolutes) {
  // It need not hold for both components: 3 against 2 is enough here, although 1 is below 5.
  EXPECT_TRUE(VectorExtensions::IsBiggerOrEqual({3, 1}, {2, 5}));
  EXPECT_TRUE(VectorExtensions::IsBiggerOrEqual({2, 5}, {2, 5}));
  EXPECT_FALSE(VectorExtensions::IsBiggerOrEqual({1, 1}, {2, 2}));
  EXPECT_EQ(VectorExtensions::Abs(Vec2{-1, 2}), (Vec2{1, 2}));
  EXPECT_EQ(VectorExtensions::Abs(engine::Vec3{-1, 2, -3}), (engine::Vec3{1, 2, 3}));
  // The smallest int has no positive counterpart, and negating it would overflow, so it comes back
  // unchanged.
  EXPECT_EQ(VectorExtensions::Abs(engine::Vec2Int{INT_MIN, -4}), (engine::Vec2Int{INT_MIN, 4}));
  EXPECT_EQ(VectorExtensions::Abs(engine::Vec3Int{-1, 0, INT_MIN}), (engine::Vec3Int{1, 0, INT_MIN}));
}

class UiUtilitiesTest : public testing_support::EngineTest {};

TEST_F(UiUtilitiesTest, MinMaxClampsMinFirstAndDrawsInsideItsRange) {
  // The minimum is compared first: 0.5 is below 1 and gives 1, although it is above the maximum
  // too, while 3 passes the minimum and is cut to 0.
  const MinMax inverted{1, 0};
  EXPECT_EQ(inverted.Clamp(0.5f), 1);
  EXPECT_EQ(inverted.Clamp(-3), 1);
  EXPECT_EQ(inverted.Clamp(3), 0);
  const MinMax range{2, 3};
  for (int i = 0; i < 50; ++i) {
    const float draw = range.GetRandom();
    EXPECT_GE(draw, 2);
    EXPECT_LE(draw, 3);
  }
}

TEST_F(UiUtilitiesTest, SetAlphaKeepsTheColourAndGoesInOrder) {
  auto* a = GameObject::Create("A")->AddComponent<ui::Image>();
  auto* b = GameObject::Create("B")->AddComponent<ui::Image>();
  a->SetColor({10, 20, 30, 255});
  SpriteExtensions::SetAlpha(*a, 0.5f);
  // Half of 255 is 127.5, which is rounded up to 128; the colour itself is untouched.
  EXPECT_EQ(a->color(), (engine::Color{10, 20, 30, 128}));
  // The gap in the middle must be skipped without ending the loop, which the check on the last
  // image shows.
  const std::vector<ui::Image*> images{a, nullptr, b};
  SpriteExtensions::SetAlpha(images, 0);
  EXPECT_EQ(a->color().a, 0);
  EXPECT_EQ(b->color().a, 0);
}

TEST_F(UiUtilitiesTest, ASeedAlwaysDressesTheSameAndLeavesOtherDrawsAlone) {
  // Builds a new worker on each call, so equal results come from the seed and not from anything
  // kept on the object. An empty seed is possible by type.
  auto dress = [&](std::optional<int> seed) {
    GameObject* o = GameObject::Create("Worker");
    o->SetActive(false);
    // The skeleton gets the same skin names as the mixer, so that each skin it can pick exists
    // there.
    o->AddComponent<anim::SkeletonGraphic>()->skins = {"red", "green", "blue", "gold"};
    auto* mix = o->AddComponent<UISpineMixAndMatch>();
    mix->skins = {"red", "green", "blue", "gold"};
    mix->attachments = {{"hat", {"cap", "helmet", "crown"}}, {"tool", {"axe", "hoe"}}};
    // Activated only after the lists are filled, because the first, unseeded picks are made at
    // creation and need something to choose from.
    o->SetActive(true);
    mix->SetSeed(seed);
    anim::Skeleton* skeleton = o->GetComponent<anim::SkeletonGraphic>()->skeleton();
    return std::vector<std::string>{skeleton->skinName(), skeleton->GetAttachment("hat"),
                                    skeleton->GetAttachment("tool")};
  };
  const engine::Random::State before = engine().random().GetState();
  const auto first = dress(42);
  const auto again = dress(42);
  EXPECT_EQ(first, again);
  EXPECT_FALSE(first[0].empty());
  EXPECT_FALSE(first[1].empty());
  // Seeded picks leave the shared generator where it was; the unseeded
  // picks made at creation moved it.
  engine().random().SetState(before);
  // With one element each seed gives the same pick, so what this really tests is the generator's
  // state on the next check.
  EXPECT_EQ(*UISpineMixAndMatch::RandomElement({"x"}, 7), "x");
  EXPECT_EQ(engine().random().GetState(), before);
  // An empty list has nothing to point to, so the result is null and callers must test it before
  // use.
  EXPECT_EQ(UISpineMixAndMatch::RandomElement({}, std::nullopt), nullptr);
}

}  // namespace
