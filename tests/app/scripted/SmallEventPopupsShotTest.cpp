#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "game/events/balloon/BalloonPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "platform/engine/ImageCodec.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// Small event popups opened over the main island, and their pictures read
// back.
namespace {

class SmallEventPopupsShot : public IslandGameTest {};

TEST_F(SmallEventPopupsShot, ADiamondOfferDrawsInItsBlueOverTheIsland) {
  GameEntity* balloon = Contexts::sharedInstance().game().CreateEntity();
  balloon->AddUniqueId("balloon_shot");
  balloon->AddBalloon("balloon_gift", engine::Vec3{}, engine::Vec3{2, 0, 0}, BalloonComponent_OfferType::Diamond);
  UIViews::Popup::Balloon.Show(
      [balloon](BalloonPopupProperties& p) { p.balloonEntity = entities::EntityHandle<GameEntity>(balloon); });
  Frames(40);
  auto* control = UIManager::GetModule<UIControlModule>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->popupLayer->IsActive("balloon_popup"));

  Screenshot("balloon_popup_over_island.png");
  std::string error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(std::filesystem::absolute("balloon_popup_over_island.png").string(), image, error))
      << error;
  ASSERT_EQ(image.width, 540);
  const size_t at = (static_cast<size_t>(600) * static_cast<size_t>(image.width) + 90u) * 4;
  EXPECT_GT(image.pixels[at + 2], image.pixels[at] + 40) << "the box's lower half is blue";
  UIViews::Popup::Balloon.ClearShown();
}

TEST_F(SmallEventPopupsShot, TheButterflyPopupShowsTheEventsState) {
  UIViews::Popup::ButterflyEvent.Show();
  Frames(40);
  Screenshot("butterfly_popup_over_island.png");
  UIViews::Popup::ButterflyEvent.ClearShown();
}

}  // namespace
