/*
 * Opens small popups over the running island, lets 40 frames pass and saves a screenshot of each.
 * The balloon and egg hunt tests first make or find the entity their popup reads, hand it over
 * through the popup's properties, then decode the saved picture and check single pixels. The
 * butterfly test only saves its picture. Each test clears its popup's shown state as its last
 * step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "game/events/balloon/BalloonPopupProperties.h"
#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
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
  // A failed decode must end the test here, since the lines below index into the pixel data.
  ASSERT_TRUE(
      engine::DecodeImageFile(std::filesystem::absolute("balloon_popup_over_island.png").string(), image, error))
      << error;
  ASSERT_EQ(image.width, 540);
  // Four bytes per pixel, row by row: row 600, column 90 at width 540 gives (600 * 540 + 90) * 4 =
  // 1296360. Red lies at that offset, blue two bytes on.
  const size_t at = (static_cast<size_t>(600) * static_cast<size_t>(image.width) + 90u) * 4;
  // Grey and white have equal red and blue, so the margin of 40 rejects them.
  EXPECT_GT(image.pixels[at + 2], image.pixels[at] + 40) << "the box's lower half is blue";
  UIViews::Popup::Balloon.ClearShown();
}

TEST_F(SmallEventPopupsShot, TheButterflyPopupShowsTheEventsState) {
  UIViews::Popup::ButterflyEvent.Show();
  Frames(40);
  Screenshot("butterfly_popup_over_island.png");
  UIViews::Popup::ButterflyEvent.ClearShown();
}

TEST_F(SmallEventPopupsShot, TheCollectEventsExchangesShowWhatTheyPay) {
  // The egg hunt as it runs from level 2; the fixture's player is new.
  MetaEntity* event = nullptr;
  // An entity that already has the id is reused, so no second one is made; among several matches
  // the last wins.
  for (MetaEntity* e : Contexts::sharedInstance().meta().GetEntities<MetaEntity>())
    if (e->hasUniqueId() && e->uniqueId().id == "dv_collect_event") event = e;
  if (event == nullptr) {
    event = Contexts::sharedInstance().meta().CreateEntity();
    event->AddUniqueId("dv_collect_event");
  }
  // Progress already on the entity is kept; only a missing component is filled with zeros.
  if (!event->hasCollectEvent()) event->AddCollectEvent(std::vector<int32_t>{0, 0, 0}, 0);
  entities::EntityHandle<MetaEntity> handle(event);
  UIViews::Popup::CollectEventExchange.Show(
      [handle](CollectEventExchangePopupProperties& p) { p.eventEntity = handle; });
  Frames(40);
  Screenshot("collect_exchange_popup_over_island.png");
  std::string error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(std::filesystem::absolute("collect_exchange_popup_over_island.png").string(),
                                      image, error))
      << error;
  // The first trade pays gold: its coin shows above the price.
  const size_t coin = (static_cast<size_t>(444) * static_cast<size_t>(image.width) + 106u) * 4;
  // Strong red with weak blue tells gold from white, which would pass the red check alone.
  EXPECT_GT(image.pixels[coin], 200);
  EXPECT_LT(image.pixels[coin + 2], 100);
  UIViews::Popup::CollectEventExchange.ClearShown();
}

}  // namespace
