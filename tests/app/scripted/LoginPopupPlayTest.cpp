// The account screen as a new player reaches it on the main island, with the
// tutorial on and the local cloud on loopback: the taps of the play script
// login.json open the HUD's menu and then its account entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LocalServices.h"
#include "app/scripted/IslandGameFixture.h"
#include "framework/services/GameServices.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Text.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "support/LocalServer.h"

#ifndef ISLES_PLAY_DIR
#error "ISLES_PLAY_DIR names the play scripts' folder"
#endif

namespace {

class LoginPopupPlay : public IslandGameTest {
 protected:
  void TearDown() override {
    IslandGameTest::TearDown();
    LocalServices::Shutdown();
    LocalServices::Configure({});
  }
  void PrepareData(const std::filesystem::path&) override {
    const std::filesystem::path file = dir / "services.json";
    std::ofstream(file) << R"({"cloud": {"url": ")" << cloud.url() << R"(", "api_key": ")" << cloud.key() << R"("}})";
    LocalServices::Shutdown();
    LocalServices::Configure(file);
  }
  // The script's frames count from the start, as the game's --input does.
  void BeforeInit() override {
    std::vector<engine::ScriptedInput> steps;
    std::string error;
    ASSERT_TRUE(engine::LoadInputScript(std::filesystem::path(ISLES_PLAY_DIR) / "login.json",
                                        engine->application().screenHeight, steps, error))
        << error;
    engine->input().SetScript(std::move(steps));
  }

  LocalServer<cloud_server::CloudServer> cloud;
};

TEST_F(LoginPopupPlay, TheMenusAccountEntryShowsTheAnonymousUid) {
  while (engine->time().frameCount < 200) engine->Frame();
  const std::string uid = GameServices::FirebaseAuth()->GetUserId();
  ASSERT_FALSE(uid.empty()) << "signed in anonymously at the first start";
  engine::GameObject* popup = engine->Find("login_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->activeInHierarchy()) << "the taps opened the account screen";
  engine::GameObject* line = popup->Find("Box/UserId");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->activeInHierarchy());
  const auto* text = line->GetComponent<ui::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "User: " + uid);
  const Box box = ScreenRect(line);
  EXPECT_GT(box.right - box.left, 0);
  EXPECT_GE(box.top, 0);
  EXPECT_LE(box.bottom, 960);
}

}  // namespace
