#include <gtest/gtest.h>

#include <string>

#include "game/combat/items/ItemExtensions.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "generated/game/combat/items/items.ecs.h"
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

  // Item queries: every type follows the ItemRarity order; nothing is equipped.
  EXPECT_EQ(ItemExtensions::GetRarityIndex(ItemRarity::Epic, "weapon"), 3);
  EXPECT_EQ(ItemExtensions::GetItemRarities("weapon").size(), 14u);
}

}  // namespace
