#include <gtest/gtest.h>

#include "app/redeem_codes/RedeemCodeHandlerService.h"
#include "framework/utils/Dbg.h"
#include "services/engagement/redeem_codes/RedeemCodeDeepLinkData.h"
#include "support/EngineFixture.h"

namespace {

class RedeemCodeHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
};

TEST_F(RedeemCodeHandlerServiceTest, TheReceivedRecordIsLoggedWithoutItsCode) {
  RedeemCodeHandlerService handler(nullptr);
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    log.Clear();
    RedeemCodeDeepLinkData record;
    record.BundleId = "com.isles.game";
    record.RedeemCode = "GOLD2026XMAS";
    record.IsDirect = direct;
    record.IsDeepLinkDataValid = true;
    handler.OnRedeemCodeReceived(record);
    EXPECT_TRUE(log.Contains("Redeem Code Received: {"));
    EXPECT_TRUE(log.Contains("\"BundleId\":\"com.isles.game\""));
    EXPECT_TRUE(log.Contains(direct ? "\"IsDirect\":true" : "\"IsDirect\":false"));
    EXPECT_FALSE(log.Contains("GOLD2026XMAS"));
    EXPECT_FALSE(log.Contains("RedeemCode\""));
  }
}

}  // namespace
