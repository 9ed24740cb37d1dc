/*
 * Opens the pause popup from the UI scene and checks that its two switches and the audio service
 * agree before and after each toggle.
 */
#include <gtest/gtest.h>

#include "app/ServicesTestFixture.h"
#include "ecs/Contexts.h"
#include "framework/services/IAudioService.h"
#include "screens/SceneTypes.h"
#include "screens/world/LevelPausePopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

class LevelPausePopupTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    AppServices::Initialize();
    // The frames run after the services start and before the scene is loaded on top of them.
    RunFrames(2);
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
  }
  void TearDown() override {
    AppServices::Destroy();
    Contexts::sharedInstance().Reset();
    ServicesTest::TearDown();
  }
  std::shared_ptr<engine::SceneFormat> format;
};

TEST_F(LevelPausePopupTest, EachSwitchFollowsTheAudioServiceAndTwoTogglesRestoreIt) {
  IAudioService* audio = AppServices::Audio();
  // Effects are switched off before the popup opens, so its first reading must be false and a
  // single ToggleSounds must give true.
  audio->EnableEffects(false);
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  control->ShowPopup("level_pause_popup", nullptr);
  RunFrames(30);
  auto* popup = dynamic_cast<LevelPausePopup*>(control->popupLayer->Find("level_pause_popup"));
  ASSERT_NE(popup, nullptr);
  // Music keeps whatever state it has, so the checks compare against this value and its negation
  // instead of a fixed one.
  const bool music = audio->IsMusicEnabled();
  EXPECT_EQ(popup->IsMusicEnabled, music);
  EXPECT_FALSE(popup->IsSoundEnabled);

  popup->ToggleMusic();
  EXPECT_EQ(audio->IsMusicEnabled(), !music);
  EXPECT_EQ(popup->IsMusicEnabled, !music);
  popup->ToggleMusic();
  EXPECT_EQ(audio->IsMusicEnabled(), music);
  EXPECT_EQ(popup->IsMusicEnabled, music);

  popup->ToggleSounds();
  EXPECT_TRUE(audio->IsEffectsEnabled());
  EXPECT_TRUE(popup->IsSoundEnabled);
  EXPECT_EQ(audio->IsMusicEnabled(), music) << "the switches are independent";
}

}  // namespace
