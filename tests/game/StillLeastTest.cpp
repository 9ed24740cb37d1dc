#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/console/VelkConsoleLogger.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "platform/anim/Skeleton.h"
#include "ui/registry/UIViews.h"

// What stands in for a feature that is not built yet. Each case pins the
// stand-in's behaviour; when the feature lands its case goes, so this list
// only shrinks.
namespace {

TEST(StillLeast, StandInsKeepTheirPlaceholderBehaviour) {
  // Offline catch-up of timers: nothing happens yet.
  OfflineTimeExtensions::MetaOfflineTime(DateTime{});
  OfflineTimeExtensions::WorldOfflineTime("dv_world_main", DateTime{});
  OfflineTimeExtensions::MapOfflineTime(DateTime{});

  // The popup registry: a shortcut only keeps what it was asked to show.
  UIViews::Popup::Generic.ClearShown();
  UIViews::Popup::Generic.Show([](GenericPopupProperties& properties) { properties.title = "Title"; });
  ASSERT_EQ(UIViews::Popup::Generic.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Generic.Shown().front().title, "Title");
  UIViews::Popup::Generic.ClearShown();

  // The developer console: its log only keeps the lines.
  VelkConsole::Logger().Clear();
  VelkConsole::Logger().Log("line");
  EXPECT_EQ(VelkConsole::Logger().lines(), std::vector<std::string>{"line"});
  VelkConsole::Logger().Clear();

  // The skeletal animation runtime: a skeleton is only its dress.
  anim::Skeleton skeleton;
  skeleton.skins = {"red"};
  EXPECT_FALSE(skeleton.SetSkin("blue"));
  EXPECT_TRUE(skeleton.SetSkin("red"));
  skeleton.SetAttachment("hat", "cap");
  EXPECT_EQ(skeleton.GetAttachment("hat"), "cap");
}

}  // namespace
