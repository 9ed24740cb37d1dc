/*
 * Checks the view models behind shop cards against a small JSON configuration, a manual clock and
 * running shop systems. A test prepares view models through Initialize and reads back what they
 * show: the product they settled on, the rewards in display order, or the time left. Live product
 * entities are made by the shop systems at the fixture's start, so tests look them up by id. Time
 * moves through Frame, which advances the clock, runs the systems and then delivers entity changes
 * to listeners; a test that changes an entity by hand runs the event systems itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/combat/items/AddItemVelkScriptFunction.h"
#include "game/shop/shop/RefreshingShopProductViewModel.h"
#include "game/shop/shop/ShopCategoryViewModel.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopProductData.h"
#include "game/shop/shop/ShopProductViewModel.h"
#include "game/shop/shop/ShopSystems.h"
#include "game/shop/shop/TimedShopProductViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "ui/binders/UIListBinder.h"
#include "ui/binding/EntityValue.h"
#include "ui/utils/TimeHelper.h"

using engine::GameObject;

namespace {

// A plain pack of four goods, a product on sale for 10.5 s, one that
// refreshes at midnight and an advert product with a cooldown.
constexpr const char* kShopCardsConfig = R"json({
  "plain": {"ShopProductConfig": {"purchaseAmount": -1, "content":
      "#AddCurrency(\"currency\":\"gold\",\"amount\":5)#AddCurrency(\"currency\":\"blueprint_sword\",\"amount\":2)#AddCurrency(\"currency\":\"diamond\",\"amount\":1)#AddItem(\"itemId\":\"sword\")"}},
  "lasting": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#AddCurrency(\"currency\":\"gold\",\"amount\":9)"},
              "TimedShopProductConfig": {"duration": 10.5}},
  "daily": {"ShopProductConfig": {"purchaseAmount": -1}, "TimedShopProductConfig": {"refreshCron": "0 0 * * *"},
            "FreeShopProductConfig": {"amount": 1}, "CurrencyShopProductConfig": {"cost": ["1: 0+diamond"]}},
  "advert": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 0+diamond"]},
             "RewardedShopProductConfig": {"rewardedVideo": 3, "rewardedVideoTime": 3600}},
  "packs": {"ShopCategory": {"bundles": ["plain", "lasting"]}},
  "gold": {"CurrencyConfig": {}},
  "diamond": {"CurrencyConfig": {}},
  "blueprint_sword": {"CurrencyConfig": {}},
  "sword": {"ItemConfig": {"type": "Weapon"}}
})json";

// Counts one view model's announcements of one name.
struct Announcements {
  std::string name;
  int count = 0;
  void OnChanged(AViewModel*, const PropertyChangedEventArgs& args) {
    if (args.propertyName == name) ++count;
  }
  // Call it before the model's Initialize to count the first announcement too. The handler is
  // bound to this object's address, so the object must stay in place while the model may still
  // announce.
  void Follow(AViewModel& model) { model.AddPropertyChanged({this, &Announcements::OnChanged}); }
};

// The members build on each other: services and configuration first, then the systems, then the
// view models under root. TearDown takes them apart starting with the view models.
class ShopProductViewModelsTest : public testing_support::ServicesTest {
 protected:
  // The script functions are registered before the configuration is loaded, as its content strings
  // name them, and the configuration is loaded before the systems are initialized, as they make
  // the live products from it.
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<AddItemVelkScriptFunction>("AddItem");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kShopCardsConfig));
    for (const char* id : {"gold", "diamond", "blueprint_sword"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0.0);
    }
    contexts.meta().SetPurchasedProducts({}, {});
    // With a manual clock the time moves by the deltas given to Frame, so the countdowns below
    // come out the same however fast the test runs.
    engine().wallClock().SetManual(engine::HeadlessBackend::kDefaultClockStart);
    systems = std::make_unique<ShopSystems>(contexts);
    systems->Initialize();
    events = std::make_unique<MetaEventSystems>(contexts);
    Frame(0);  // the live products made at the start are prepared
    root = GameObject::Create("Root");
  }
  // The view models go first, while the systems, services and entities they may still be listening
  // to exist.
  void TearDown() override {
    engine().DestroyImmediate(root);
    systems->TearDown();
    systems.reset();
    events.reset();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }
  template <class T>
  T* Make() {
    return GameObject::Create("Model", root)->AddComponent<T>();
  }
  // One frame of `delta` seconds (the clock goes on as far), then the
  // shop's systems.
  void Frame(double delta) {
    // The order matters: the clock moves first so that the systems see the new time, and the event
    // systems run last so that listeners hear of the changes made in this same frame.
    backend().SetFrameDelta(delta);
    RunFrames(1);
    systems->Execute();
    systems->Cleanup();
    events->Execute();
  }
  static std::vector<std::string> Ids(const std::vector<RewardViewModel::Reward>& rewards) {
    std::vector<std::string> ids;
    for (const auto& reward : rewards) ids.push_back(reward.first);
    return ids;
  }

  // Building the expected text with TimeHelper ties the tests to the seconds and the number of
  // units, not to the wording of the format.
  static std::string Clock(double seconds, int units) { return TimeHelper::FormatTimeChars(seconds, true, units); }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<ShopSystems> systems;
  std::unique_ptr<MetaEventSystems> events;
  GameObject* root = nullptr;
};

TEST_F(ShopProductViewModelsTest, ACategoryHandsATimedCardItsLiveEntityAndAPlainCardItsConfiguration) {
  MetaEntity* live = ShopExtensions::GetProductEntity("lasting");
  ASSERT_NE(live, nullptr) << "the shop's start made the timed product live";
  auto* category = Make<ShopCategoryViewModel>();
  ShopConfigValue packs(ConfigManager::GetConfig("packs"));
  category->Initialize(BindingValue(&packs));
  EXPECT_EQ(category->ID(), "packs");
  ASSERT_EQ(category->Elements().size(), 2u);

  // Each element's data goes to its card as the list binder hands it.
  std::vector<const BindingValue*> data;
  for (const BindingValue& item : category->Elements()) {
    const auto* element = dynamic_cast<const UIListBinder::ListBindingResourceData*>(item.object());
    ASSERT_NE(element, nullptr);
    data.push_back(&element->data);
  }
  // Elements keep the order of the category's bundles: index 0 is plain, handed over as its
  // configuration, and index 1 is lasting, handed over as its live entity.
  EXPECT_NE(dynamic_cast<const ShopConfigValue*>(data[0]->object()), nullptr);
  EXPECT_EQ(EntityValue::Of(*data[1]), live);
  auto* plain = Make<ShopProductViewModel>();
  plain->Initialize(*data[0]);
  EXPECT_EQ(plain->Id(), "plain");
  EXPECT_EQ(plain->ProductEntity(), nullptr);
  auto* timed = Make<ShopProductViewModel>();
  timed->Initialize(*data[1]);
  EXPECT_EQ(timed->Id(), "lasting");
  EXPECT_TRUE(timed->IsTimed());
  EXPECT_EQ(timed->ProductEntity(), live);
}

TEST_F(ShopProductViewModelsTest, ACardTakesItsProductInEveryFormAndTheOverrideWins) {
  MetaEntity* live = ShopExtensions::GetProductEntity("lasting");
  ASSERT_NE(live, nullptr);
  EntityValue entity(live);
  ShopConfigValue config(ConfigManager::GetConfig("plain"));
  SeededShopProductValue seeded("plain", 7);
  struct Case {
    const char* form;
    BindingValue data;
    const char* overrideId;
    const char* id;
    bool withEntity;
    std::optional<int32_t> seed;
  };
  // The override row pairs the entity of lasting with the id plain; the card must end with plain
  // and no entity, so nothing of the replaced product shows through. Only the seeded row expects a
  // seed.
  const Case cases[] = {
      {"id", BindingValue(std::string("plain")), "", "plain", false, std::nullopt},
      {"entity", BindingValue(&entity), "", "lasting", true, std::nullopt},
      {"configuration", BindingValue(&config), "", "plain", false, std::nullopt},
      {"id and seed", BindingValue(&seeded), "", "plain", false, 7},
      {"override", BindingValue(&entity), "plain", "plain", false, std::nullopt},
      {"nothing", BindingValue(), "", "", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    auto* card = Make<ShopProductViewModel>();
    card->overrideId = c.overrideId;
    card->Initialize(c.data);
    EXPECT_EQ(card->Id(), c.id);
    EXPECT_EQ(card->ProductEntity() != nullptr, c.withEntity);
    EXPECT_EQ(card->Seed(), c.seed);
  }
}

TEST_F(ShopProductViewModelsTest, RewardsShowItemsBlueprintsThenCurrenciesLessTheFilteredAndTheFirstIsBound) {
  auto* card = Make<ShopProductViewModel>();
  card->Initialize(std::string("plain"), std::nullopt);
  // The content lists gold, blueprint_sword, diamond and sword. The item moves to the front, the
  // blueprint comes next although it is granted through AddCurrency, and gold and diamond keep
  // their order.
  EXPECT_EQ(Ids(card->Rewards()), (std::vector<std::string>{"sword", "blueprint_sword", "gold", "diamond"}));
  EXPECT_EQ(card->FirstReward().first, "sword");
  ASSERT_NE(card->FirstRewardCell(), nullptr);
  EXPECT_EQ(card->FirstRewardCell()->reward.first, "sword");
  const BindingValue bound = ShopProductViewModel::Fields().Get(card, "FirstReward");
  EXPECT_EQ(bound.object(), card->FirstRewardCell()) << "a template binds the first reward by name";

  auto* filtered = Make<ShopProductViewModel>();
  // The filter removes the reward that would have come first, so the first reward has to be chosen
  // from what is left.
  filtered->filterOutRewards = {"sword", "diamond"};
  filtered->Initialize(BindingValue(std::string("plain")));
  EXPECT_EQ(Ids(filtered->Rewards()), (std::vector<std::string>{"blueprint_sword", "gold"}));
  EXPECT_EQ(filtered->FirstReward().first, "blueprint_sword");

  auto* empty = Make<ShopProductViewModel>();
  empty->filterOutRewards = {"sword", "blueprint_sword", "gold", "diamond"};
  empty->Initialize(BindingValue(std::string("plain")));
  EXPECT_TRUE(empty->Rewards().empty());
  EXPECT_TRUE(empty->FirstReward().first.empty());
  EXPECT_EQ(ShopProductViewModel::Fields().Get(empty, "FirstReward").object(), nullptr) << "no reward cell to prepare";
}

TEST_F(ShopProductViewModelsTest, ALifetimeClockAnnouncesOncePerWholeSecondNotPerFrame) {
  auto* timer = Make<TimedShopProductViewModel>();
  Announcements times{"RemainingTime"};
  times.Follow(*timer);
  timer->Initialize(BindingValue(std::string("lasting")));
  EXPECT_EQ(times.count, 1);
  EXPECT_EQ(timer->RemainingTime(), Clock(10.5, 4));
  // 10.5 s in quarter seconds: whole seconds change at 9.75, 8.75, ... 0.75.
  for (int frame = 0; frame < 39; ++frame) Frame(0.25);
  EXPECT_EQ(times.count, 1 + 10) << "39 frames, ten whole seconds";
  EXPECT_EQ(timer->RemainingTime(), Clock(0.75, 4));
  EXPECT_NE(ShopExtensions::GetProductEntity("lasting"), nullptr) << "0.75 s are left";

  // Prepared again with no id: the product it had.
  timer->Initialize(BindingValue(std::string()));
  EXPECT_EQ(times.count, 12);
  // Destroyed before the frames run, so the product's last second and its removal pass with the
  // count still at 12: eleven from before and one from the second Initialize.
  timer->Destroy();
  for (int frame = 0; frame < 4; ++frame) Frame(0.25);  // the last whole second goes, and the product with it
  EXPECT_EQ(ShopExtensions::GetProductEntity("lasting"), nullptr);
  EXPECT_EQ(times.count, 12) << "no listener after its view went";
}

TEST_F(ShopProductViewModelsTest, ARefreshClockFollowsTheNextRefreshOnWholeSecondsAndAnAdvertCooldownItsTime) {
  // Midnight in 30 s.
  const DateTime now = ShopExtensions::UtcNow();
  MetaEntity* daily = ShopExtensions::GetProductEntity("daily");
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(daily->hasRefreshingShopProduct());
  // Setting the refresh by hand makes the wait 30 s wherever the manual clock stands in its day.
  // The event systems then deliver the change before the view model is made.
  daily->ReplaceRefreshingShopProduct(30, now.AddSeconds(30));
  events->Execute();

  auto* refresh = Make<RefreshingShopProductViewModel>();
  Announcements times{"RemainingTime"};
  times.Follow(*refresh);
  refresh->Initialize(BindingValue(std::string("daily")));
  EXPECT_TRUE(refresh->HasTimer());
  EXPECT_EQ(refresh->RemainingTime(), Clock(30, 2));
  for (int frame = 0; frame < 40; ++frame) Frame(0.25);
  EXPECT_EQ(times.count, 1 + 10) << "40 frames, ten whole seconds";
  EXPECT_EQ(refresh->RemainingTime(), Clock(20, 2));

  MetaEntity* advert = ShopExtensions::GetProductEntity("advert");
  ASSERT_NE(advert, nullptr);
  auto* cooldown = Make<RefreshingShopProductViewModel>();
  cooldown->Initialize(BindingValue(std::string("advert")));
  EXPECT_FALSE(cooldown->HasTimer()) << "no advert watched yet";
  // No frame is run here: the event systems deliver the new component while no time passes, so the
  // full 2.5 s still show.
  advert->AddRewardedRefreshTime(2.5);  // as an advert purchase starts it
  events->Execute();
  EXPECT_TRUE(cooldown->HasTimer());
  EXPECT_EQ(cooldown->RemainingTime(), Clock(2.5, 2));
  // Nine quarters take 2.25 of the 2.5 s. The whole second is 0 both at 0.25 s and at 0 s, so a
  // change of the whole second alone cannot tell that the timer has ended.
  for (int frame = 0; frame < 9; ++frame) Frame(0.25);
  EXPECT_TRUE(cooldown->HasTimer()) << "a quarter second left";
  Frame(0.25);  // lands on 0 exactly, a whole second as before
  EXPECT_FALSE(cooldown->HasTimer()) << "the adverts are back";

  auto* none = Make<RefreshingShopProductViewModel>();
  none->Initialize(BindingValue(std::string("plain")));
  EXPECT_FALSE(none->HasTimer()) << "a plain product has no live entity";
}

}  // namespace
