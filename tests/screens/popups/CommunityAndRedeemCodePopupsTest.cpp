#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/DiscordPopup.h"
#include "screens/popups/RedeemCodeRewardsPopup.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kConfig = R"json({
  "gold": {"CurrencyConfig": {}},
  "diamond": {"CurrencyConfig": {"textSprite": "SpriteAtlases/Currencies#diamond"}},
  "blueprint_common": {"CurrencyConfig": {}},
  "totem_owl": {"ItemConfig": {"type": "Totem"}}
})json";

class CommunityAndRedeemCodePopups : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    contexts.meta().SetStats(StatsData{});
    MetaEntity* diamonds = contexts.meta().CreateEntity();
    diamonds->AddUniqueId("diamond");
    diamonds->AddCurrency(3);
    Dbg::isLoggable = true;
  }
  void TearDown() override {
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
  RedeemCodeRewardsPopup* OpenRewards(std::vector<std::pair<std::string, RewardEntry>> rewards) {
    UIViews::Popup::RedeemCodeRewards.Show(
        [&rewards](RedeemCodeRewardsPopupProperties& p) { p.RewardData.allRewards = rewards; });
    Settle();
    return Frame<RedeemCodeRewardsPopup>("redeem_code_rewards_popup");
  }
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

TEST_F(CommunityAndRedeemCodePopups, TheFirstJoinPaysFiftyDiamondsOnceAndEveryJoinOpensThePage) {
  DiscordPopup* popup = OpenDiscord();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsClaimed());
  EXPECT_EQ(popup->Reward(), UIHelper::FormatCurrency("diamond", 50));
  Screenshot("discord_popup.png");
  const double before = Diamonds();
  ASSERT_EQ(before, 3);
  popup->Join();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, "https://isles.example/community");
  EXPECT_EQ(Diamonds(), before + 50);
  EXPECT_TRUE(contexts.meta().stats().data.claimedDiscordReward);
  EXPECT_FALSE(layer->IsActive("discord_popup"));
  ASSERT_TRUE(layer->IsActive("reward_popup"));
  layer->Hide("reward_popup");
  Settle();

  engine().application().lastOpenedUrl.clear();
  popup = OpenDiscord();
  EXPECT_TRUE(popup->IsClaimed());
  popup->Join();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, "https://isles.example/community");
  EXPECT_EQ(Diamonds(), before + 50);
  EXPECT_FALSE(layer->IsActive("reward_popup"));
  EXPECT_FALSE(layer->IsActive("discord_popup"));
}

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
  EXPECT_TRUE(popup->RewardIds().empty());
}

}  // namespace
