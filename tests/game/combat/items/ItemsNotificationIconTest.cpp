/*
 * Drives ItemsNotificationIcon through the two things that change its dot: item entities in the
 * meta context and the list of seen keys in the preferences. The fixture puts the icon on an
 * inactive holder with the dot as its child, and each test activates the holder once its starting
 * state is ready. Later changes to items reach the icon through MetaEventSystems, so
 * events->Execute() has to run before the dot is checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ecs/Contexts.h"
#include "game/combat/items/ItemsNotificationIcon.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "support/EngineFixture.h"

namespace {

class ItemsNotificationIconTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    holder = engine::GameObject::Create("Gear");
    dot = engine::GameObject::Create("Dot");
    dot->SetParent(holder);
    // Inactive before the component is added, so that notificationIcon is assigned before the icon
    // is first activated.
    holder->SetActive(false);
    icon = holder->AddComponent<ItemsNotificationIcon>();
    icon->notificationIcon = engine::Ref<engine::GameObject>(dot);
  }
  void TearDown() override {
    // The icon is switched off while the event systems and the contexts it works with still exist.
    holder->SetActive(false);
    events.reset();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  MetaEntity* NewItem(const char* uid) {
    MetaEntity* item = Contexts::sharedInstance().meta().CreateEntity();
    item->AddUniqueId(uid);
    item->AddItem(1, 1, ItemRarity::Common);
    item->isNewItem(true);
    return item;
  }
  engine::GameObject* holder = nullptr;
  engine::GameObject* dot = nullptr;
  ItemsNotificationIcon* icon = nullptr;
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
};

TEST_F(ItemsNotificationIconTest, ANewItemLightsTheDotUntilTheGearIsOpenedEvenAfterARestart) {
  holder->SetActive(true);
  EXPECT_FALSE(dot->activeSelf());
  MetaEntity* item = NewItem("rake");
  events->Execute();
  EXPECT_TRUE(dot->activeSelf());
  icon->Selected();
  EXPECT_FALSE(dot->activeSelf());
  // A seen key is the item's unique id plus "_new", kept in a JSON array.
  EXPECT_EQ(engine().prefs().GetString(ItemsNotificationIcon::kPreference), R"(["rake_new"])");

  // Shown again, as after a restart: the stored key keeps it dark.
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_FALSE(dot->activeSelf());

  // A level-up notification is news of its own, once per level.
  item->AddItemUpgradableNotification(2, false);
  events->Execute();
  EXPECT_TRUE(dot->activeSelf());
  icon->Selected();
  item->ReplaceItemUpgradableNotification(3, false);
  events->Execute();
  EXPECT_TRUE(dot->activeSelf()) << "a higher level lights it again";
}

TEST_F(ItemsNotificationIconTest, AStoredListThatDoesNotReadCountsAsEmpty) {
  // The unreadable text and the item both exist before the first activation, so the dot has to
  // light from that first read, with no events->Execute().
  engine().prefs().SetString(ItemsNotificationIcon::kPreference, "not json");
  NewItem("hat");
  holder->SetActive(true);
  EXPECT_TRUE(icon->shownItemList().empty());
  EXPECT_TRUE(dot->activeSelf());
}

}  // namespace
