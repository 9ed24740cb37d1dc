/*
 * Checks the decisions the HUD panels make, such as which counters, badges and buttons are
 * available, without loading their prefabs. Each test fills the shared contexts first, then adds a
 * panel class to a bare object, shows it with typed properties and asks it questions through its
 * methods. No event systems run here, so a later change reaches a panel only when the test shows
 * it again, calls its handler or raises the popup event. The last test needs no panel and works on
 * popup properties alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/panels/CenterPanel.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/world/LevelBottomPanel.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/popups/UIPopupProperties.h"

namespace {

// Keeps no state of its own. The contexts are a singleton, so the reset in TearDown is what lets
// each test set its level, stats and world from nothing.
class HudPanelsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  static Contexts& contexts() { return Contexts::sharedInstance(); }
  // Built from a constant, so dates set relative to it are the same on every run.
  DateTime Now() const { return DateTime::FromUnixSeconds(kStartClock); }

  // A panel of class P on a fresh object, shown with `properties`.
  template <class P, class Props>
  P* Show(const Props& properties, const std::function<void(P&)>& wire = {}) {
    engine::GameObject* object = engine::GameObject::Create("Panel");
    auto* panel = object->AddComponent<P>();
    // Runs after the component exists and before Show, so the references it sets are in place when
    // the panel applies its properties. An empty function is skipped.
    if (wire) wire(*panel);
    // The panel gets its own copy of the properties, so later edits to the caller's object do not
    // reach it.
    panel->Show(std::make_shared<Props>(properties), {});
    return panel;
  }
  // Edits a copy and puts it back with ReplaceStats, so the change goes through the component.
  // Without stats it starts from defaults, so even an empty edit makes them exist.
  void Stats(const std::function<void(StatsData&)>& edit) {
    StatsData stats = contexts().meta().hasStats() ? contexts().meta().stats().data : StatsData{};
    edit(stats);
    contexts().meta().ReplaceStats(stats);
  }
};

TEST_F(HudPanelsTest, TheCurrencyPanelShowsItsFlagsCountersAndDollarsOnlyWithAWorker) {
  contexts().meta().SetPlayerLevel(1);
  std::vector<engine::GameObject*> counters;
  auto wire = [&counters](CurrencyPanel& panel) {
    // This order is the order of the counters vector and so of the expected lists below: dollar is
    // the sixth entry.
    engine::Ref<engine::GameObject>* fields[] = {&panel.energy,    &panel.gold,   &panel.diamond,    &panel.level,
                                                 &panel.eventName, &panel.dollar, &panel.magicalKey, &panel.fireball};
    for (auto* field : fields) {
      counters.push_back(engine::GameObject::Create("Counter", panel.gameObject()));
      *field = engine::Ref<engine::GameObject>(counters.back());
    }
  };
  CurrencyPanelProperties properties;
  // 39 is 32 + 4 + 2 + 1, one bit for each of the four currencies.
  properties.currencies = static_cast<Currency>(39);  // energy, gold, diamond, dollar
  Show<CurrencyPanel>(properties, std::function<void(CurrencyPanel&)>(wire));
  auto active = [&counters] {
    std::vector<bool> out;
    for (engine::GameObject* c : counters) out.push_back(c->activeSelf());
    return out;
  };
  // The dollar flag is set, yet its counter stays hidden because no worker exists.
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true, false, false, false, false, false}));
  contexts().game().CreateEntity()->isWorker(true);
  // Shows the same panel a second time. The Show helper would build a new panel and append eight
  // more counters to the vector.
  auto* panel = counters[0]->parent()->GetComponent<CurrencyPanel>();
  panel->Show(std::make_shared<CurrencyPanelProperties>(properties), {});
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true, false, false, true, false, false}));
}

TEST_F(HudPanelsTest, TheShopButtonNeedsTheShopUnlockedAndUsableButtons) {
  contexts().meta().SetPlayerLevel(1);
  struct Case {
    bool unlocked;
    bool interactable;
    bool available;
  };
  // The locked case has to come first: the unlock is not undone between cases, so from the second
  // on the shop stays unlocked.
  const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    if (c.unlocked) MetaFeatures::SHOP.Unlock();
    CurrencyPanelProperties properties;
    properties.isButtonsInteractable = c.interactable;
    auto* panel = Show<CurrencyPanel>(properties);
    EXPECT_EQ(panel->IsShopButtonAvailable(), c.available) << c.unlocked << c.interactable;
  }
}

TEST_F(HudPanelsTest, TheLoginBadgeShowsFromLevelTenUntilTheLoginPopupOpened) {
  // One level short of the badge, so the step to 10 is the only thing that can turn it on.
  contexts().meta().SetPlayerLevel(9);
  Stats([](StatsData&) {});
  auto* panel = Show<CurrencyPanel>(CurrencyPanelProperties{});
  EXPECT_FALSE(panel->LoginPopupNotification());
  contexts().meta().ReplacePlayerLevel(10);
  // The level change is handed to the panel by hand, since nothing here delivers context events.
  panel->OnAnyPlayerLevel(contexts().meta().playerLevelEntity(), 10);
  EXPECT_TRUE(panel->LoginPopupNotification());
  // Setting the flag alone does not clear the badge. The panel looks again when the login popup's
  // own opening is raised, which is why the settings popup leaves the badge on.
  Stats([](StatsData& s) { s.openedLoginPopup = true; });
  UIPopupLayer::OnPopupOpened.Raise(nullptr, PopupEventArgs{"settings_popup"});
  EXPECT_TRUE(panel->LoginPopupNotification()) << "another popup checks nothing";
  UIPopupLayer::OnPopupOpened.Raise(nullptr, PopupEventArgs{"login_popup"});
  EXPECT_FALSE(panel->LoginPopupNotification());
  panel->Hide({});
}

TEST_F(HudPanelsTest, TheBottomPanelsItemLevelAndIslandBadge) {
  // Must exist before the island cases, which look the currency up by its id and replace its
  // amount.
  testing_support::MakeCurrency(contexts(), "energy", 0);
  struct Level {
    int32_t level;
    int32_t itemsUnlockLevel;
  };
  for (const Level& c : {Level{3, 7}, Level{9, 10}}) {
    // The first pass adds the player level; afterwards the component exists and is replaced.
    if (contexts().meta().hasPlayerLevel())
      contexts().meta().ReplacePlayerLevel(c.level);
    else
      contexts().meta().SetPlayerLevel(c.level);
    auto* panel = Show<LevelBottomPanel>(LevelBottomPanelProperties{});
    EXPECT_EQ(panel->ItemsUnlockLevel(), c.itemsUnlockLevel) << c.level;
    EXPECT_FALSE(panel->HasAnyItems());
  }
  struct Island {
    double availableInSeconds;
    double energy;
    bool badge;
  };
  // The badge needs both a date that has passed and enough energy. An hour ahead, 20 energy does
  // not help; one second past, 9 is too little and 10 suffices.
  const Island islands[] = {{3600, 20, false}, {-1, 9, false}, {-1, 10, true}};
  for (const Island& c : islands) {
    Stats([&](StatsData& s) { s.availableIslandDate = Now().AddSeconds(c.availableInSeconds); });
    ContextsExtensions::GetEntityWithUniqueId(contexts().meta(), "energy")->ReplaceCurrency(c.energy);
    auto* panel = Show<LevelBottomPanel>(LevelBottomPanelProperties{});
    EXPECT_EQ(panel->HasAvailableIsland(), c.badge) << c.availableInSeconds << " " << c.energy;
  }
}

TEST_F(HudPanelsTest, InAnEventWorldTheCenterPanelListsNothingAndGoesBackOnce) {
  ConfigManager::LoadJsonData(R"({"dv_world_event": {"WorldConfig": {"transitionId": "default"}}})");
  // The world's config is loaded just above, before the world is set and the panel asks about it.
  contexts().game().SetWorld("dv_world_event");
  auto* panel = Show<CenterPanel>(CenterPanelProperties{});
  EXPECT_TRUE(panel->IsEventWorld());
  EXPECT_TRUE(panel->LiveEvents().empty());
  EXPECT_TRUE(panel->MiniGameEvents().empty());
  EXPECT_FALSE(panel->HasDailyLiveEvent());
  // Called twice on purpose, as a double tap would: the group below must still hold a single load
  // request.
  panel->ExitEventWorld();
  panel->ExitEventWorld();
  std::vector<GameEntity*> requests;
  contexts().game().GetGroup(GameMatcher::LoadWorld()).GetEntities(requests);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->loadWorld().worldId, "dv_world_main");
  EXPECT_TRUE(requests[0]->isLevelGameState());
}

TEST_F(HudPanelsTest, APopupsCurrencyPanelIsChangedOnItsOwnCopy) {
  auto defaults = std::make_shared<PopupPanelData>();
  defaults->panels.push_back({"currency_panel", std::make_shared<CurrencyPanelProperties>()});
  UIPopupProperties shop;
  // Both sides now share one panel data object, so an edit made in place would also change the
  // defaults.
  shop.panelData = defaults;
  EXPECT_TRUE(CurrencyPanelLayout::SetCurrencies(shop, Currency::Diamond));
  // Read only after the call, because shop.panelData then points to the popup's own copy.
  auto* own = dynamic_cast<CurrencyPanelProperties*>(shop.panelData->panels[0].properties.get());
  auto* original = dynamic_cast<CurrencyPanelProperties*>(defaults->panels[0].properties.get());
  EXPECT_EQ(own->currencies, Currency::Diamond);
  EXPECT_EQ(original->currencies, Currency::Energy | Currency::Gold | Currency::Diamond);
  // Adds to the flags already set instead of replacing them: Diamond and Level together give 4 + 8
  // = 12.
  EXPECT_TRUE(CurrencyPanelLayout::SetCurrencyFlag(shop, Currency::Level, true));
  EXPECT_EQ(static_cast<int32_t>(
                dynamic_cast<CurrencyPanelProperties*>(shop.panelData->panels[0].properties.get())->currencies),
            12);
  // With no panel data there is nothing to change, which is reported as false.
  UIPopupProperties bare;
  EXPECT_FALSE(CurrencyPanelLayout::SetCurrencies(bare, Currency::Diamond));
}

}  // namespace
