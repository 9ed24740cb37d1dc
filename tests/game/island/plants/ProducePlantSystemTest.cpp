/*
 * Lets plants grow frame by frame until they ripen, and checks what follows: a plain plant becomes
 * ready, a merger joins its target and flies there, and during an event a butterfly may appear.
 * ProducePlantSystem does the growing and gives a ripe merger its move; MoveSystem then carries
 * the merger to the target. Tests that only need growth run the first system alone.
 */
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "core/move/MoveSystem.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/plants/ProducePlantSystem.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/island/IslandFixture.h"

namespace {

using engine::Vec3;

class ProducePlants : public island_test::IslandTest {
 protected:
  GameEntity* Plant(engine::Vec2 at) { return BoardGameContextExtensions::CreatePlant(game(), "pa_a", at, false); }
  // Frames of `dt` through both systems until `done` holds, at most 1000.
  template <class Done>
  int RunUntil(float dt, Done done) {
    // `done` is tested before a frame, so a condition that already holds costs 0 frames. The limit
    // of 1000 ends the loop when the condition stays false. Growth runs ahead of movement, so a
    // move added on ripening starts in the same frame.
    int frames = 0;
    while (!done() && frames < 1000) {
      SetDelta(dt);
      system.Execute();
      moves.Execute();
      ++frames;
    }
    return frames;
  }
  size_t Butterflies() { return game().GetGroup(GameMatcher::Butterfly()).count(); }

  ProducePlantSystem system{contexts};
  MoveSystem moves{contexts};
};

TEST_F(ProducePlants, APlantGrowsByTheFrameAndRipensOnItsTime) {
  GameEntity* plant = Plant({0, -1});
  SetDelta(1.5f);
  system.Execute();
  EXPECT_FLOAT_EQ(plant->plantProducing().currentTime, 1.5f);
  EXPECT_FALSE(plant->isPlantReadyToCollect());
  // Two more frames of 1.5 bring the total to 4.5, past the growing time; ripening removes
  // plantProducing and sets the ready mark.
  system.Execute();
  system.Execute();
  EXPECT_FALSE(plant->hasPlantProducing());
  EXPECT_TRUE(plant->isPlantReadyToCollect());
  EXPECT_TRUE(plant->isPlant());
}

TEST_F(ProducePlants, ARipeMergerJoinsItsTargetFliesThereAndGoes) {
  GameEntity* target = Plant({1, -1});
  GameEntity* merger = Plant({0, -1});
  merger->AddMergePlant(target->uniqueId().id);
  // 7 frames of 0.5 make 3.5, one frame short of ripe.
  EXPECT_EQ(RunUntil(0.5f, [&] { return merger->plantProducing().currentTime >= 3.5f; }), 7);
  // The growing system runs alone here, so the move is seen before MoveSystem has touched it.
  system.Execute();
  EXPECT_EQ(target->mergedPlant().amount, 1) << "added with one";
  EXPECT_FALSE(merger->isPlant());
  EXPECT_TRUE(merger->isPlantReadyToCollect());
  ASSERT_TRUE(merger->hasMove());
  EXPECT_FLOAT_EQ(merger->move().duration, 0.25f);
  EXPECT_EQ(merger->move().easeType, Easing_EaseType::QuadOut);
  EXPECT_EQ(merger->move().targetPosition, (Vec3{1, -1, 0}));
  // The count stays at 2 although the merger is no longer a plant, so merging frees no room on the
  // board.
  EXPECT_EQ(BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()), 2);
  RunUntil(0.1f, [&] { return merger->isDestroyed(); });
  EXPECT_TRUE(merger->isDestroyed());
  EXPECT_EQ(merger->position().value, (Vec3{1, -1, 0}));

  // A second one adds to the amount.
  GameEntity* second = Plant({0, -1});
  second->AddMergePlant(target->uniqueId().id);
  RunUntil(1, [&] { return !second->hasPlantProducing(); });
  EXPECT_EQ(target->mergedPlant().amount, 2);
}

TEST_F(ProducePlants, AMergerWhoseTargetWentStaysAReadyPlant) {
  GameEntity* target = Plant({1, -1});
  GameEntity* merger = Plant({0, -1});
  merger->AddMergePlant(target->uniqueId().id);
  // The target goes while the merger is still growing, so the stored id leads nowhere when it
  // ripens.
  target->Destroy();
  RunUntil(1, [&] { return !merger->hasPlantProducing(); });
  EXPECT_TRUE(merger->isPlant());
  EXPECT_TRUE(merger->isPlantReadyToCollect());
  EXPECT_FALSE(merger->hasMove());
  // The condition is never true, so all 1000 frames run: time enough to show that nothing removes
  // the plant later.
  RunUntil(1, [] { return false; });
  EXPECT_FALSE(merger->isDestroyed());
}

TEST_F(ProducePlants, ARipePlantMayReleaseAButterflyDuringTheEvent) {
  struct Case {
    const char* canEvent;
    bool event;
    double chance;
    size_t butterflies;
    const char* what;
  };
  const Case cases[] = {
      {"soda", true, 2, 1, "event running, sure chance"},
      {"soda", true, 0, 0, "no chance"},
      {"soda", false, 2, 0, "the event is not running"},
      {"", true, 2, 0, "the world has no events"},
  };
  for (const Case& c : cases) {
    ConfigManager::LoadJsonData(std::string(R"({"w_)") + c.canEvent + R"(": {"WorldConfig": {"canEvent": ")" +
                                c.canEvent + R"("}}})");
    game().ReplaceWorld(std::string("w_") + c.canEvent);
    meta().ReplaceButterflyEvent(std::nullopt, c.event ? ButterflyEventState::ACTIVE : ButterflyEventState::COMPLETED);
    SetStat(HeroStatTypes::EVENT_SPAWN_CHANCE, c.chance);
    // Clears the butterflies of the previous round, so the count below belongs to this one.
    for (GameEntity* b : game().GetGroup(GameMatcher::Butterfly()).GetEntities<GameEntity>()) b->Destroy();
    Plant({0, -1});
    // One frame as long as the growing time. Plants of earlier rounds have lost plantProducing, so
    // only the new one ripens here.
    SetDelta(4);
    system.Execute();
    EXPECT_EQ(Butterflies(), c.butterflies) << c.what;
  }
}

}  // namespace
