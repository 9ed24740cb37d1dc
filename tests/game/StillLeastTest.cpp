#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gamestates/EnteringTransitionGameStateSystem.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/views/ViewServiceWithPool.h"
#include "devtools/console/VelkConsoleLogger.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/tasks/tutorial/TutorialConditions.h"
#include "generated/EffectContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/entities/Group.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "save/GameSaveData.h"
#include "save/ShopData.h"
#include "support/EngineFixture.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/ItemFlyingObject.h"
#include "ui/frames/UIBase.h"

// What stands in for a feature that is not built yet. Each case pins the
// stand-in's behaviour; when the feature lands its case goes, so this list
// only shrinks.
namespace {

class StillLeast : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
};

TEST_F(StillLeast, StandInsKeepTheirPlaceholderBehaviour) {
  // The developer console: nothing runs a typed line yet; its log only keeps the text.
  VelkConsole::Logger().Clear();
  VelkConsole::Logger().Log("line");
  EXPECT_EQ(VelkConsole::Logger().Content(), "line\n");
  VelkConsole::Logger().Clear();

  // The skeletal animation runtime: a skeleton is only its dress.
  anim::Skeleton skeleton;
  skeleton.skins = {"red"};
  EXPECT_FALSE(skeleton.SetSkin("blue"));
  EXPECT_TRUE(skeleton.SetSkin("red"));
  skeleton.SetAttachment("hat", "cap");
  EXPECT_EQ(skeleton.GetAttachment("hat"), "cap");
}

TEST_F(StillLeast, TransitionsFindNoScreenOutsideTheGame) {
  // The main loop's transitions have no screen: each takes no time.
  Contexts& contexts = Contexts::sharedInstance();
  EnteringTransitionGameStateSystem entering(contexts);
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(contexts.game(), "default");
  GameEntity* transition = contexts.game().changeGameStateEntity();
  ASSERT_NE(transition, nullptr);
  transition->isOnEnteringGameState(true);
  entering.Execute();
  EXPECT_FALSE(transition->isGameStateTransition());
  EXPECT_NE(next, transition);
  entering.Deactivate();
}

// The bazaar's offers are text lines without the reward's picture.
TEST_F(StillLeast, TheBazaarShowsNoPictures) {
  const std::optional<std::string> offer = engine().resources().LoadText("Templates/UI/Popups/BazaarOffer");
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->find("UIImageSpriteBinder"), std::string::npos);
}

// The side column's tasks button draws its clipboard from plain panels, and
// tells a task waiting to be claimed by the task's own count against its
// goal rather than through the tasks' rules.
TEST_F(StillLeast, TheTasksButtonDrawsItsOwnPicture) {
  const std::optional<std::string> button = engine().resources().LoadText("Templates/UI/TasksButton");
  ASSERT_TRUE(button.has_value());
  EXPECT_EQ(button->find("Features#"), std::string::npos);
}

// The balloon popup sells its offer through one claim button: offers have
// no button groups of their own yet, and no spawner launches balloons.
TEST_F(StillLeast, TheBalloonPopupsOfferIsOneClaimButton) {
  const std::optional<std::string> popup = engine().resources().LoadText("Templates/UI/Popups/BalloonPopup");
  ASSERT_TRUE(popup.has_value());
  EXPECT_NE(popup->find("\"Claim\""), std::string::npos);
  EXPECT_EQ(popup->find("IAPViewModel"), std::string::npos);
}

}  // namespace
