#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/lists/ListController.h"
#include "game/tasks/tutorial/TutorialPanel.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/SelectSavePopup.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/SelectSavePopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

class SaveChoicePopupsTest : public ScreensTest {
 protected:
  void TearDown() override {
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::SelectSave.ClearShown();
    ScreensTest::TearDown();
  }
  SelectSavePopup* ShowChoice(int32_t cloudLevel = 7, DateTime cloudDate = DateTime::FromUnixSeconds(1'800'000'000)) {
    UIViews::Popup::SelectSave.Show([&](SelectSavePopupProperties& p) {
      p.cloudPlayerLevel = cloudLevel;
      p.cloudSaveDate = cloudDate;
      p.onSelected = [this](SaveSource source) { chosen.push_back(source); };
    });
    Settle();
    return Frame<SelectSavePopup>("select_save_popup");
  }
  // The warning's button with that label, pressed as a tap does.
  void PressWarningButton(const std::string& label) {
    auto* warning = Frame<GenericPopup>("generic_popup");
    ASSERT_NE(warning, nullptr);
    for (size_t i = 0; i < warning->list->Length(); ++i) {
      engine::GameObject* item = warning->list->Item(i).SceneObject();
      if (item->GetComponentInChildren<ui::Text>(true)->text() != label) continue;
      item->GetComponentInChildren<ui::Button>(true)->Press();
      Settle();
      return;
    }
    FAIL() << "no button " << label;
  }
  std::string Drawn(const std::string& path) const {
    return layer->Find("select_save_popup")->Instance()->Find(path)->GetComponent<ui::Text>()->text();
  }

  std::vector<SaveSource> chosen;
};

TEST_F(SaveChoicePopupsTest, TheCloudIsTakenAtOnceAndTheDeviceOnlyAfterTheWarning) {
  SelectSavePopup* popup = ShowChoice();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->SelectedSource, SaveSource::Cloud);
  EXPECT_TRUE(layer->Find("select_save_popup")->Instance()->Find("Box/Cards/Cloud/Selected")->activeSelf());
  EXPECT_FALSE(layer->Find("select_save_popup")->Instance()->Find("Box/Cards/Local/Selected")->activeSelf());
  popup->ConfirmSelection();
  EXPECT_EQ(chosen, std::vector<SaveSource>{SaveSource::Cloud}) << "called back within the tap";
  Settle();
  EXPECT_TRUE(UIViews::Popup::Generic.Shown().empty()) << "no warning for the cloud";
  EXPECT_FALSE(layer->IsActive("select_save_popup"));

  // The device's progress: the warning, above the choice.
  chosen.clear();
  popup = ShowChoice();
  popup->SelectLocal();
  EXPECT_TRUE(layer->Find("select_save_popup")->Instance()->Find("Box/Cards/Local/Selected")->activeSelf());
  popup->ConfirmSelection();
  Settle();
  ASSERT_EQ(UIViews::Popup::Generic.Shown().size(), 1u);
  const GenericPopupProperties& warning = UIViews::Popup::Generic.Shown().back();
  EXPECT_EQ(warning.priority, UIPopupPriority::Top);
  EXPECT_EQ(warning.title, UIHelper::Translate("UI/cloud_save/attention"));
  EXPECT_EQ(warning.text, UIHelper::Translate("UI/cloud_save/about_to_delete_cloud"));
  ASSERT_TRUE(warning.buttons.has_value());
  ASSERT_EQ(warning.buttons->size(), 2u);
  EXPECT_EQ((*warning.buttons)[0].text, UIHelper::Translate("UI/cloud_save/yes"));
  EXPECT_EQ((*warning.buttons)[0].color, GenericPopupProperties::ButtonData::ButtonColor::Red);
  EXPECT_EQ((*warning.buttons)[1].text, UIHelper::Translate("UI/cloud_save/no"));
  EXPECT_EQ((*warning.buttons)[1].color, GenericPopupProperties::ButtonData::ButtonColor::Green);
  EXPECT_TRUE(chosen.empty());

  PressWarningButton(UIHelper::Translate("UI/cloud_save/no"));
  EXPECT_TRUE(chosen.empty()) << "no calls nothing";
  EXPECT_FALSE(layer->IsActive("generic_popup")) << "the answered warning goes";
  EXPECT_TRUE(layer->IsActive("select_save_popup"));
  EXPECT_EQ(popup->SelectedSource, SaveSource::Local);

  popup->ConfirmSelection();
  Settle();
  PressWarningButton(UIHelper::Translate("UI/cloud_save/yes"));
  EXPECT_EQ(chosen, std::vector<SaveSource>{SaveSource::Local});
  EXPECT_FALSE(layer->IsActive("generic_popup"));
  EXPECT_FALSE(layer->IsActive("select_save_popup"));
}

TEST_F(SaveChoicePopupsTest, ShowsBothCopiesAndTheLocalLevelOnceTheMetaContextHasOne) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  ASSERT_FALSE(meta.hasPlayerLevel());
  // 2027-01-15T08:00:00Z.
  SelectSavePopup* popup = ShowChoice(-1, DateTime::FromUnixSeconds(1'800'000'000));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->LocalPlayerLevel, 1) << "no level yet";
  EXPECT_EQ(Drawn("Box/Cards/Local/Level"), "Level 1");
  EXPECT_EQ(Drawn("Box/Cards/Cloud/Level"), "Level ?") << "a cloud copy without a readable level";
  EXPECT_EQ(popup->CloudSaveDateFormatted, SelectSavePopup::FormatLocalDate(DateTime::FromUnixSeconds(1'800'000'000)));
  EXPECT_EQ(Drawn("Box/Cards/Cloud/Date"), popup->CloudSaveDateFormatted);
  EXPECT_EQ(popup->LocalSaveDateFormatted, "") << "no save service, no local record";

  meta.SetPlayerLevel(12);
  RunFrames(1);
  EXPECT_EQ(popup->LocalPlayerLevel, 12);
  EXPECT_EQ(Drawn("Box/Cards/Local/Level"), "Level 12");
  meta.ReplacePlayerLevel(13);
  RunFrames(2);
  EXPECT_EQ(popup->LocalPlayerLevel, 12) << "read once per showing";
}

TEST_F(SaveChoicePopupsTest, DatesAreTheLocalCalendarDay) {
  struct Case {
    const char* tz;
    double utc;
    const char* shown;
  };
  const char* before = std::getenv("TZ");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  for (const Case& c : {Case{"UTC0", 1'800'000'000, "2027-01-15"}, Case{"JST-9", 1'800'054'000, "2027-01-16"},
                        Case{"EST5", 1'800'000'000 - 8 * 3600 - 1, "2027-01-14"}, Case{"EST5", 0, "1969-12-31"},
                        Case{"EST5", -62'135'596'800, "0001-01-01"}}) {
    setenv("TZ", c.tz, 1);
    tzset();
    EXPECT_EQ(SelectSavePopup::FormatLocalDate(DateTime::FromUnixSeconds(c.utc)), c.shown) << c.tz << " " << c.utc;
  }
  saved ? setenv("TZ", saved->c_str(), 1) : unsetenv("TZ");
  tzset();
}

TEST_F(SaveChoicePopupsTest, TheTutorialAndTheInputBlockerHideWhileTheChoiceShows) {
  AppServices::Initialize();
  GameServices::Initialize();
  GameServices::Tutorial()->InitializePanel();
  TutorialPanel* panel = GameServices::Tutorial()->Panel();
  ASSERT_NE(panel, nullptr);
  auto* blocker = UIManager::GetModule<InputBlockerUIModule>();
  ASSERT_NE(blocker, nullptr);
  ASSERT_TRUE(blocker->inputBlocker);
  blocker->SetInputBlocked(true);
  ASSERT_TRUE(blocker->inputBlocker->activeSelf());
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  SelectSavePopup* popup = ShowChoice();
  EXPECT_FALSE(blocker->inputBlocker->activeSelf());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(blocker->inputBlock(), 1) << "the block is kept, only hidden";
  // The choice stays until it is answered: the run's uploads wait for it.
  EXPECT_TRUE(popup->Back());
  Settle();
  EXPECT_TRUE(layer->IsActive("select_save_popup"));
  popup->ConfirmSelection();
  Settle();
  EXPECT_TRUE(blocker->inputBlocker->activeSelf());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  blocker->SetInputBlocked(false);
  GameServices::Destroy();
  AppServices::Destroy();
}

}  // namespace
