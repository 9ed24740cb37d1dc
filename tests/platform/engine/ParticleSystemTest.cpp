/*
 * Runs particle systems and trails in a headless engine and checks them both through their
 * counters and through pixels of a rendered frame. Each engine test adds a component to a new
 * object, sets it up, steps frames and reads the result. World x 0, y 0 lies at the centre of the
 * image, so pixels are sampled there or at an offset from it. Times and frame counts depend on
 * each other: the figures fit a step of about 1/60 s, so a changed delay, lifetime or speed needs
 * new counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Screenshots.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleColorGradient;

const Color kRed{255, 0, 0, 255};
const Color kBlue{0, 0, 255, 255};

class ParticlesTest : public testing_support::EngineTest {
 protected:
  engine::RgbaImage Shot() { return testing_support::Shot(engine(), dataDir()); }
  static Color At(const engine::RgbaImage& image, int x, int y) { return testing_support::PixelAt(image, x, y); }
  // Particles that stay where they are born and hardly fade.
  engine::ParticleSystem* Still(GameObject* o) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 1000;
    // At size 2 the pixel at the object's position lies well inside a particle, away from its
    // edge.
    ps->main.startSize = 2;
    return ps;
  }
};

TEST(ParticleColorGradient, PicksAlongTheLineBetweenItsTwoColours) {
  const ParticleColorGradient pick{kRed, kBlue};
  EXPECT_EQ(pick.mode, ParticleColorGradient::Mode::TwoColors);
  EXPECT_EQ(pick.Evaluate(0), kRed);
  EXPECT_EQ(pick.Evaluate(1), kBlue);
  // Halfway, 255 * 0.5 = 127.5 rounds up to 128 in both red and blue.
  EXPECT_EQ(pick.Evaluate(0.5f), (Color{128, 0, 128, 255}));
  // A fraction above 1 is clamped, so 7 gives the second colour.
  EXPECT_EQ(pick.Evaluate(7), kBlue);
  // A lone colour converts implicitly and sets the mode to Color, which lets startColor take
  // either form.
  const ParticleColorGradient one = kRed;
  EXPECT_EQ(one.mode, ParticleColorGradient::Mode::Color);
  EXPECT_EQ(one.Evaluate(1), kRed);
}

TEST_F(ParticlesTest, TwoColourParticlesDrawFromTheEffectsGeneratorOnly) {
  GameObject* o = GameObject::Create("Sparks");
  engine::ParticleSystem* ps = Still(o);
  ps->main.startColor = {kRed, kBlue};
  const engine::Random::State game = engine().random().GetState();
  const engine::Random::State effects = engine().effectsRandom().GetState();
  RunFrames(30);
  ASSERT_GT(ps->particleCount(), 0);
  EXPECT_EQ(engine().random().GetState(), game) << "what is on screen never moves the game's draws";
  EXPECT_NE(engine().effectsRandom().GetState(), effects);

  // Drawn in the headless frame too: every particle sits at the centre, a
  // colour between red and blue (so no green), not the background.
  const engine::RgbaImage image = Shot();
  const Color centre = At(image, image.width / 2, image.height / 2);
  // A mix at fraction t has red 255 * (1 - t) and blue 255 * t, so their sum stays near 255
  // whatever was drawn; 240 leaves room for rounding and a slight fade.
  EXPECT_LE(centre.g, 2);
  EXPECT_GT(centre.r + centre.b, 240);
  EXPECT_NE(centre, kRed);
  EXPECT_NE(centre, kBlue);
}

TEST_F(ParticlesTest, OneStartColourDrawsNothingFromAnyGenerator) {
  engine::ParticleSystem* ps = Still(GameObject::Create("Sparks"));
  ps->main.startColor = kRed;
  const engine::Random::State effects = engine().effectsRandom().GetState();
  RunFrames(10);
  // Without a particle the comparison below would hold trivially, so emission is asserted first.
  ASSERT_GT(ps->particleCount(), 0);
  EXPECT_EQ(engine().effectsRandom().GetState(), effects);
  const engine::RgbaImage image = Shot();
  const Color centre = At(image, image.width / 2, image.height / 2);
  EXPECT_GE(centre.r, 250);
  EXPECT_LE(centre.g + centre.b, 4);
}

TEST_F(ParticlesTest, LiveParticlesCountTheDelayAndEndWithTheLastParticleOrTheObject) {
  GameObject* o = GameObject::Create("Burst");
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startDelay = 0.5f;
  ps->main.startLifetime = 0.5f;
  ps->Play();
  // At about 1/60 s a frame, 10 frames reach 0.17 s, inside the delay. After 65 frames, at 1.08 s,
  // emission has ended at 1.0 s but the last particles still live; after 105 frames, at 1.75 s,
  // they have died, at about 1.5 s.
  RunFrames(10);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->hasLiveParticles()) << "still to come after the delay";
  RunFrames(55);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->hasLiveParticles()) << "in flight after the emission ended";
  RunFrames(40);
  EXPECT_FALSE(ps->hasLiveParticles());

  // A system whose object goes away has nothing left, and plays again from
  // the start when the object comes back (a pooled effect).
  ps->Play();
  RunFrames(40);
  ASSERT_GT(ps->particleCount(), 0);
  o->SetActive(false);
  EXPECT_FALSE(ps->hasLiveParticles());
  EXPECT_EQ(ps->particleCount(), 0);
  o->SetActive(true);
  EXPECT_TRUE(ps->hasLiveParticles());
  EXPECT_EQ(ps->time(), 0);
  // Up to here playOnAwake kept its default, which is why the reactivation above restarted the
  // system.
  ps->main.playOnAwake = false;
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(ps->hasLiveParticles()) << "only a play-on-awake system starts by itself";
}

TEST_F(ParticlesTest, ATrailLaysPointsWhileMovingAndLosesThemAfterItsTime) {
  GameObject* o = GameObject::Create("Comet");
  auto* trail = o->AddComponent<engine::TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  trail->startWidth = trail->endWidth = 1;
  trail->startColor = trail->endColor = Color{0, 255, 0, 255};
  RunFrames(5);
  EXPECT_EQ(trail->positionCount(), 1) << "standing still lays one point";
  // Across the centre, left to right, 0.05 units a frame: a point every
  // other frame.
  for (int i = 0; i < 40; ++i) {
    o->SetPosition({-1.0f + 0.05f * static_cast<float>(i), 0, 0});
    RunFrames(1);
  }
  // The last 0.5 s covers about 1.5 units. With a point every two or three frames, 0.1 to 0.15
  // units apart, that makes 10 to 15 points.
  EXPECT_GE(trail->positionCount(), 8);
  EXPECT_LE(trail->positionCount(), 31);  // half a second of points at most
  // The highest index is the newest point. The object stops at x 0.95, and a gap of 0.1 or more
  // would have laid another point.
  EXPECT_LT(o->position().x - trail->GetPosition(trail->positionCount() - 1).x, trail->minVertexDistance);

  // Drawn behind the object, headless too: green left of where it stands.
  const engine::RgbaImage image = Shot();
  const int pixelsPerUnit = image.height / 10;  // the view is 10 units high
  // Half a unit right of the centre is x 0.5, behind the object at 0.95 and within the stretch of
  // trail that is still alive.
  EXPECT_EQ(At(image, image.width / 2 + pixelsPerUnit / 2, image.height / 2), (Color{0, 255, 0, 255}));

  trail->emitting = false;
  // 31 frames are just over the trail's 0.5 s, so even the newest point has expired.
  RunFrames(31);
  EXPECT_EQ(trail->positionCount(), 0) << "without new points the old ones fade";
  trail->emitting = true;
  RunFrames(1);
  EXPECT_EQ(trail->positionCount(), 1);
  o->SetActive(false);
  EXPECT_EQ(trail->positionCount(), 0) << "a put-away object keeps no line";
}

TEST_F(ParticlesTest, ATrailSwitchedOffAcrossAJumpDrawsNoStreakBetweenItsTwoLines) {
  GameObject* o = GameObject::Create("Finger");
  auto* trail = o->AddComponent<engine::TrailRenderer>();
  // 5 s outlasts the few dozen frames of this test, so no point expires and the indexes stay put.
  trail->time = 5;
  trail->minVertexDistance = 0.05f;
  trail->startWidth = trail->endWidth = 1;
  trail->startColor = trail->endColor = Color{0, 255, 0, 255};
  // One unit to the right in ten frames.
  auto stroke = [&](float fromX) {
    for (int i = 0; i <= 10; ++i) {
      o->SetPosition({fromX + 0.1f * static_cast<float>(i), 0, 0});
      RunFrames(1);
    }
  };
  stroke(-2.4f);
  const int32_t before = trail->positionCount();
  trail->Off();
  o->SetPosition({-1, 0, 0});
  RunFrames(2);
  EXPECT_EQ(trail->positionCount(), before) << "switched off, it lays nothing";
  o->SetPosition({1.4f, 0, 0});
  // The object already stands at 1.4 when the trail is switched on, so the new line can't begin at
  // -1, where it waited while off.
  trail->On();
  stroke(1.4f);
  ASSERT_GT(trail->positionCount(), before);
  EXPECT_TRUE(trail->StartsLine(before));
  EXPECT_FLOAT_EQ(trail->GetPosition(before).x, 1.4f);
  // Index 0 doesn't report a start although the first line begins there; only the point laid after
  // the break does.
  for (int32_t i = 0; i < trail->positionCount(); ++i) EXPECT_EQ(trail->StartsLine(i), i == before) << i;

  const engine::RgbaImage image = Shot();
  const int pixelsPerUnit = image.height / 10;
  const int y = image.height / 2;
  // Maps world x to a pixel column, with x 0 at the middle. The samples -1.9 and 1.9 are the
  // midpoints of the two strokes, and 0 lies in the gap from -1.4 to 1.4.
  auto xAt = [&](float worldX) {
    return image.width / 2 + static_cast<int>(worldX * static_cast<float>(pixelsPerUnit));
  };
  EXPECT_EQ(At(image, xAt(-1.9f), y), (Color{0, 255, 0, 255})) << "the first line";
  EXPECT_EQ(At(image, xAt(1.9f), y), (Color{0, 255, 0, 255})) << "the second line";
  EXPECT_NE(At(image, xAt(0), y), (Color{0, 255, 0, 255})) << "nothing across the jump";
}

}  // namespace
