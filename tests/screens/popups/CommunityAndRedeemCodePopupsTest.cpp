/*
 * Drives the Discord and redeem-code popups over live services, contexts and the UI layer, and
 * checks what the player gets out of them. A join runs from the popup to the opened address, the
 * claimed flag in the stats, the diamond balance, the reward popup and the analytics log, so one
 * press is checked at several ends. The redeem-code tests follow a reward list from its sorting to
 * the flights that start on closing. Balance and flag live in the shared contexts singleton, which
 * is therefore reset around a test, and Settle runs before the layer's state is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "screens/ScreensFixture.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/popups/DiscordPopup.h"
#include "screens/popups/RedeemCodeRewardsPopup.h"
#include "screens/popups/RewardPopup.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

// The order test depends on these kinds: totem_owl is an item, while blueprint_common is
// configured as a currency yet has to sort ahead of gold and diamond. An id that has no entry
// here, such as "mystery", falls into the last group.
constexpr const char* kConfig = R"json({
  "gold": {"CurrencyConfig": {}},
  "diamond": {"CurrencyConfig": {"textSprite": "SpriteAtlases/Currencies#diamond"}},
  "blueprint_common": {"CurrencyConfig": {}},
  "totem_owl": {"ItemConfig": {"type": "Totem"}}
})json";

// Keeps one known player state for the tests: three diamonds and default stats, in which the
// Discord reward is still unclaimed.
class CommunityAndRedeemCodePopups : public ScreensTest {
 protected:
  // The contexts are emptied before the services start, so nothing left by an earlier test is
  // picked up, and the config is loaded before a popup asks for it.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    contexts.meta().SetStats(StatsData{});
    MetaEntity* diamonds = contexts.meta().CreateEntity();
    diamonds->AddUniqueId("diamond");
    // A start that is not zero lets a payment be told from an overwrite: a paid join must give 53,
    // not 50.
    diamonds->AddCurrency(3);
    // The tests count analytics lines in the log, and those are written only while this flag is
    // on.
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    // The popups are hidden and settled while the services still exist, since closing a popup
    // still runs code that may need them. The services then go down in the reverse order of SetUp.
    for (const char* id : {"discord_popup", "redeem_code_rewards_popup", "reward_popup"}) layer->Hide(id);
    Settle();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  double Diamonds() { return CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"); }
  DiscordPopup* OpenDiscord() {
    UIViews::Popup::Discord.Show();
    Settle();
    return Frame<DiscordPopup>("discord_popup");
  }
  // The list is captured by reference, which holds because the parameter lives until Settle has
  // returned.
  RedeemCodeRewardsPopup* OpenRewards(std::vector<std::pair<std::string, RewardEntry>> rewards) {
    UIViews::Popup::RedeemCodeRewards.Show(
        [&rewards](RedeemCodeRewardsPopupProperties& p) { p.RewardData.allRewards = rewards; });
    Settle();
    return Frame<RedeemCodeRewardsPopup>("redeem_code_rewards_popup");
  }
  // An ASSERT inside this helper ends only the helper, not the calling test, though the test is
  // still marked as failed. The extra copy is made only when ISLES_SHOTS names a folder, and it
  // replaces an older picture of the same name.
  void Screenshot(const std::string& name) {
    const auto file = dataDir() / name;
    std::string error;
    ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
    if (const char* shots = std::getenv("ISLES_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(shots) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  Contexts& contexts = Contexts::sharedInstance();
};

// Joins twice with the same stats. The first press pays, shows the reward and closes the popup;
// the second must open the page again but leave the balance at 53.
TEST_F(CommunityAndRedeemCodePopups, TheFirstJoinPaysFiftyDiamondsOnceAndEveryJoinOpensThePage) {
  DiscordPopup* popup = OpenDiscord();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsClaimed());
  EXPECT_EQ(popup->Reward(), UIHelper::FormatCurrency("diamond", 50));
  Screenshot("discord_popup.png");
  const double before = Diamonds();
  ASSERT_EQ(before, 3);
  UIViews::Panel::Currency.Show();
  Settle();
  // A panel that is missing or of another type gives null from the cast, so the assertion below
  // covers both cases.
  auto* currencies = dynamic_cast<CurrencyPanel*>(control->panelLayer->Find("currency_panel"));
  ASSERT_NE(currencies, nullptr);
  EXPECT_TRUE(currencies->HasDiscordReward()) << "the dot shows before the join";
  popup->Join();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, "https://isles.example/community");
  EXPECT_EQ(Diamonds(), before + 50);
  EXPECT_TRUE(contexts.meta().stats().data.claimedDiscordReward);
  EXPECT_FALSE(layer->IsActive("discord_popup"));
  ASSERT_TRUE(layer->IsActive("reward_popup"));
  const auto& shown = Frame<RewardPopup>("reward_popup")->CurrentProperties();
  EXPECT_TRUE(shown->autoOpen);
  ASSERT_EQ(shown->currencies.size(), 1u);
  EXPECT_EQ(shown->currencies.begin()->first, "diamond");
  EXPECT_EQ(log.Count(R"(Send Event => ui_click {"type":"discord_join"})"), 1u);
  // The reward popup is closed here so that finding it inactive after the second join proves that
  // it was not shown again.
  layer->Hide("reward_popup");
  Settle();
  UIViews::Panel::Currency.Show();  // as the island shows it again once the popups close
  Settle();
  EXPECT_FALSE(currencies->HasDiscordReward()) << "the dot is out";

  // Cleared so that the address found after the second join can only come from that join.
  engine().application().lastOpenedUrl.clear();
  popup = OpenDiscord();
  EXPECT_TRUE(popup->IsClaimed());
  popup->Join();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, "https://isles.example/community");
  EXPECT_EQ(Diamonds(), before + 50);
  EXPECT_FALSE(layer->IsActive("reward_popup"));
  EXPECT_FALSE(layer->IsActive("discord_popup"));
  // The log is never cleared in between, so the count covers both presses: two clicks, but a
  // single earning of 50.
  EXPECT_EQ(log.Count(R"(Send Event => ui_click {"type":"discord_join"})"), 2u) << "every join";
  EXPECT_EQ(log.Count(R"(econ_earn {"currency":"diamond","type":"discord_join","item_id":"","amount":50})"), 1u)
      << "one currency change, of the join";
  // The shorter text matches an earning of whatever currency or type, so a count of one rules out
  // a second payment logged under another name.
  EXPECT_EQ(log.Count("econ_earn"), 1u);
}

// The input order differs from the wanted one, so the popup has to sort. Gold and diamond belong
// to the same group and keep the order they were given in, gold first.
TEST_F(CommunityAndRedeemCodePopups, RewardsShowItemsThenBlueprintsThenCurrenciesThenTheRestInAStableOrder) {
  RedeemCodeRewardsPopup* popup = OpenRewards({{"gold", RewardViewModel::FromAmount(500)},
                                               {"mystery", RewardViewModel::FromAmount(1)},
                                               {"blueprint_common", RewardViewModel::FromAmount(2)},
                                               {"diamond", RewardViewModel::FromAmount(5)},
                                               {"totem_owl", RewardViewModel::FromAmount(1)}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->RewardIds(),
            (std::vector<std::string>{"totem_owl", "blueprint_common", "gold", "diamond", "mystery"}));
  EXPECT_EQ(popup->Rewards().size(), 5u) << "bound by the template's list";
  Screenshot("redeem_code_rewards_popup.png");
  popup->OnClose();
  Settle();
  EXPECT_FALSE(layer->IsActive("redeem_code_rewards_popup"));
  // Closing also empties the list. The frame can still be read here because hiding the popup does
  // not destroy it.
  EXPECT_TRUE(popup->RewardIds().empty());
}

// The community address as the deployment gives it: the resources seen
// through a folder of links, with its own deployment settings.
TEST_F(CommunityAndRedeemCodePopups, AnAddressThatIsNoWebPageOpensNothingYetTheJoinPaysOnce) {
  const std::filesystem::path shipped = engine().resources().root();
  const std::filesystem::path overlay = dataDir() / "resources";
  std::filesystem::create_directories(overlay);
  // The settings file is left out of the links because the test writes its own; writing through a
  // link would change the shipped file.
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    if (entry.path().filename() != "DeploymentSettings.json")
      std::filesystem::create_symlink(entry.path(), overlay / entry.path().filename());
  const Json deployment = Json::parse(std::ifstream(shipped / "DeploymentSettings.json"));
  engine().resources().SetRoot(overlay);
  // Five forms in turn: no key, an empty text, an address without a scheme, and two schemes that
  // are not web pages.
  for (const std::optional<std::string>& link :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("isles.example/community"), std::optional<std::string>("file:///etc/passwd"),
        std::optional<std::string>("javascript:alert(1)")}) {
    SCOPED_TRACE(link.value_or("(none)"));
    Json settings = deployment;
    if (link)
      settings["discordLink"] = *link;
    else
      settings.erase("discordLink");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the popup reads it.
    std::ofstream(overlay / "DeploymentSettings.json", std::ios::trunc) << settings.dump();
    // Fresh stats clear the claimed flag, so each address can pay again. The diamonds are not
    // reset and grow by 50 a pass, 3 then 53 then 103, which is why the balance is read anew
    // below.
    contexts.meta().ReplaceStats(StatsData{});
    engine().application().lastOpenedUrl.clear();
    const size_t errors = log.Count("The community address");
    const double before = Diamonds();

    OpenDiscord()->Join();
    Settle();
    EXPECT_EQ(Diamonds(), before + 50);
    EXPECT_TRUE(contexts.meta().stats().data.claimedDiscordReward);
    EXPECT_TRUE(layer->IsActive("reward_popup"));
    layer->Hide("reward_popup");
    Settle();
    OpenDiscord()->Join();
    Settle();
    EXPECT_EQ(Diamonds(), before + 50) << "paid once";
    EXPECT_FALSE(layer->IsActive("reward_popup"));
    EXPECT_EQ(engine().application().lastOpenedUrl, "") << "nothing opened";
    // The baseline is taken inside the loop because the log keeps growing; the two joins of a pass
    // add two lines, also when the second one pays nothing.
    EXPECT_EQ(log.Count("The community address"), errors + 2) << "one error line a press";
  }
  // The shipped root is put back before the temporary folder goes out of use.
  engine().resources().SetRoot(shipped);
}

// More rewards than the box shows: the cells past its edge fly as well.
TEST_F(CommunityAndRedeemCodePopups, ClosingFliesEveryListedRewardTheOnesPastTheBoxToo) {
  Json coins = Json::object();
  std::vector<std::pair<std::string, RewardEntry>> rewards;
  for (int i = 0; i < 9; ++i) {
    const std::string id = "coin_" + std::to_string(i);
    coins[id] = {
        {"CurrencyConfig", {{"floatingImageAsset", "Templates/Flying_gold"}, {"floatingImageTarget", "HUD/gold"}}}};
    rewards.emplace_back(id, RewardViewModel::FromAmount(3));
  }
  ASSERT_TRUE(ConfigManager::LoadJsonData(coins.dump()));
  // The flights are made before the popup opens and wait inside the reward entries. The list is
  // copied on its way to the popup, yet the entries still lead to the same flights, so the loops
  // below can watch them from here.
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  RedeemCodeRewardsPopup* popup = OpenRewards(rewards);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Rewards().size(), 9u) << "a 3 by 2 box shows six";
  for (const auto& [id, entry] : rewards) {
    ASSERT_FALSE(entry->flyingObjects.empty()) << id;
    // A flight has no game object until it starts, so a null one means it is still waiting.
    for (const auto& flight : entry->flyingObjects) EXPECT_FALSE(flight->gameObject) << id << " paused while shown";
  }
  popup->OnClose();
  // Checked before another frame runs, so the flights must have been started by OnClose itself and
  // cannot have landed yet.
  for (const auto& [id, entry] : rewards)
    for (const auto& flight : entry->flyingObjects) EXPECT_TRUE(flight->gameObject) << id << " flying once it closes";
  Settle();
  EXPECT_FALSE(layer->IsActive("redeem_code_rewards_popup"));
  // Ends flights that may still be under way, so that none of them outlives the test into
  // TearDown.
  UIManager::GetModule<FlyingObjectModule>()->CancelAllFlyingObjects(true);
}

}  // namespace
