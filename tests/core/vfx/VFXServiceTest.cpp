/*
 * Checks the life of an effect: the id it gets, its delayed start, its end by duration or cancel,
 * and its return to the pool. The later tests tie effects to an entity, which keeps a list of path
 * and id pairs; those effects move with the entity, and the list shrinks as they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/vfx/VFXData.h"
#include "core/vfx/VFXExtensions.h"
#include "core/vfx/VFXPositionSystem.h"
#include "core/vfx/VFXService.h"
#include "core/vfx/VFXView.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/MonoService.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/vfx/vfx.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "tests/core/vfx/VFXServiceFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using vfx_testing::VFXServiceTest;

TEST_F(VFXServiceTest, IdsRiseByOneAndNothingPlayedIsMinusOne) {
  const int32_t first = service->Play("VFX/Glow", {}, nullptr);
  const int32_t second = service->Play("VFX/Glow", {}, nullptr);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, first + 1);

  EXPECT_EQ(service->Play("VFX/Absent", {}, nullptr), -1);
  // Clears what the absent path may have logged, so the check below sees the message for this play
  // alone.
  log.Clear();
  EXPECT_EQ(service->Play("VFX/NoView", {}, nullptr), -1);
  EXPECT_TRUE(log.Contains("Smoke doesn't have VFXView component.")) << testing::PrintToString(log.texts());
  EXPECT_EQ(Idle("VFX/NoView"), 1u) << "the instance goes back rather than staying out";
  EXPECT_EQ(service->Play(ObjectTemplateRef{}, {}, nullptr), -1);
  EXPECT_EQ(service->Play("VFX/Glow", {}, nullptr), second + 1) << "failures take no id";
  EXPECT_EQ(service->count(), 3u);

  VFXView* view = nullptr;
  EXPECT_FALSE(service->TryGetVFX(-1, view));
  // Cancelling an id that is not playing does nothing: the three running effects stay.
  service->Cancel(-1);
  service->Cancel(99);
  EXPECT_EQ(service->count(), 3u);
}

TEST_F(VFXServiceTest, ADelayedParticleEffectShowsForItsDurationAfterTheDelay) {
  const int32_t id = service->Play("VFX/Burst", {2, 3, 0}, nullptr);
  GameObject* object = ObjectOf(id);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->localPosition(), (Vec3{2, 3, 0}));
  int firstShown = -1;
  int lastShown = -1;
  for (int frame = 1; frame <= 120; ++frame) {
    Frame();
    // The object itself is watched, since the id is no longer known once the effect is over.
    if (object->activeSelf()) {
      if (firstShown < 0) firstShown = frame;
      lastShown = frame;
    }
  }
  // 1/60 s frames: from 0.25 s (frame 15) to 1.75 s (frame 105).
  EXPECT_NEAR(firstShown, 15, 1);
  EXPECT_NEAR(lastShown, 105, 1);
  EXPECT_EQ(ObjectOf(id), nullptr);
  EXPECT_EQ(Idle("VFX/Burst"), 1u);
}

TEST_F(VFXServiceTest, CancellingInTheDelayWithdrawsThePendingStart) {
  const int32_t id = service->Play("VFX/Burst", {}, nullptr);
  GameObject* object = ObjectOf(id);
  // Cancelled at frame 6, the first play would have started at frame 15. The second one starts at
  // 6 + 15 = 21, so at frame 6 + 12 = 18 the object must still be hidden, and at frame 24 it must
  // show.
  Frame(6);
  service->Cancel(id);
  EXPECT_EQ(ObjectOf(id), nullptr);
  EXPECT_EQ(Idle("VFX/Burst"), 1u);
  // The same object is handed out again: only its new delay may show it.
  const int32_t again = service->Play("VFX/Burst", {}, nullptr);
  ASSERT_EQ(ObjectOf(again), object);
  Frame(12);  // past the withdrawn start at 0.25 s
  EXPECT_FALSE(object->activeSelf());
  Frame(6);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(ObjectOf(again), object);
}

TEST_F(VFXServiceTest, ALoopingEffectPlaysUntilCancelled) {
  const int32_t id = service->Play(VFXData{"VFX/Glow", {1, 0, 0}, {2, 2, 2}, {0, 0, 30}, nullptr});
  GameObject* object = ObjectOf(id);
  EXPECT_TRUE(object->activeSelf()) << "no delay: shown at once";
  EXPECT_EQ(object->localScale(), (Vec3{2, 2, 2}));
  EXPECT_FLOAT_EQ(object->localRotation(), 30);
  // 300 frames are 5 s, five times the duration of 1 s, so the loop flag is what keeps it going.
  Frame(300);
  EXPECT_EQ(ObjectOf(id), object);
  service->Cancel(id);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(ObjectOf(id), nullptr);
}

TEST_F(VFXServiceTest, EntityEffectsFollowTheEntityAndOneRemoveCancelsBothOfAPath) {
  GameEntity* e = contexts.game().CreateEntity();
  e->AddPosition({5, 5, 0});
  VFXExtensions::AddVFX(*service, *e, "VFX/Glow");
  VFXExtensions::AddVFX(*service, *e, "VFX/Glow", Vec3{1, 1, 0});
  VFXExtensions::AddVFX(*service, *e, "VFX/Quick");
  ASSERT_EQ(e->vFX().ids.size(), 3u);
  // The list keeps the order of adding, so index 0 is the first glow and index 2 the quick one.
  const int32_t glow = e->vFX().ids[0].second;
  const int32_t quick = e->vFX().ids[2].second;
  Frame();
  EXPECT_EQ(ObjectOf(glow)->position(), (Vec3{5, 5, 0}));
  e->ReplacePosition({-1, 2, 0});
  Frame();
  EXPECT_EQ(ObjectOf(quick)->position(), (Vec3{-1, 2, 0}));

  VFXExtensions::RemoveVFX(*service, *e, "VFX/Glow");
  ASSERT_EQ(e->vFX().ids.size(), 1u);
  EXPECT_EQ(e->vFX().ids[0].first, "VFX/Quick");
  EXPECT_EQ(service->count(), 1u);
  // The finished effect leaves the list, and the empty list the entity.
  Frame(40);
  // The quick effect lasts 30 frames and has run for 2, so 40 more take it past its end.
  EXPECT_FALSE(e->hasVFX());
  VFXExtensions::RemoveVFX(*service, *e, "VFX/Glow");  // none left: nothing happens
}

TEST_F(VFXServiceTest, AnEntityDestroyedOrLosingItsViewCancelsItsEffects) {
  for (bool destroy : {true, false}) {
    GameEntity* e = contexts.game().CreateEntity();
    e->AddPosition({});
    // The glow plays at once while the burst is still waiting out its delay, so both a running and
    // a pending effect have to go.
    VFXExtensions::AddVFX(*service, *e, "VFX/Glow");
    VFXExtensions::AddVFX(*service, *e, "VFX/Burst");
    if (destroy)
      e->isDestroyed(true);
    else
      e->isDestroyView(true);
    Frame();
    EXPECT_FALSE(e->hasVFX()) << destroy;
    EXPECT_EQ(service->count(), 0u) << destroy;
  }
}

}  // namespace
