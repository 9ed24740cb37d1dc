/*
 * Exercises the popup that asks whether the cloud or the device copy of a save is kept, and then
 * the recover popups, through their frames in the popup layer. A test shows a popup through
 * UIViews, lets it settle, fetches its frame by id and calls its methods, while callbacks append
 * to vectors that the expectations read. RecoverPopupsTest builds on SaveChoicePopupsTest and adds
 * the application and game services, which are created before its popups show and destroyed after
 * they are hidden. The shown-property lists belong to the shared UIViews entries, so each fixture
 * clears those it uses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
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
#include "screens/popups/RecoverPopup.h"
#include "screens/popups/RecoverResultPopup.h"
#include "screens/popups/SelectSavePopup.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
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
  // Settles before it looks up the frame, so callers get a popup that has finished opening, or a
  // null they must check. The outer lambda may borrow the arguments by reference because they live
  // until this method returns. onSelected is called later, from ConfirmSelection or the warning,
  // so it captures only the fixture.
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
    // The assertion leaves only this helper, not the test that called it, so a caller's later
    // expectations still run when the warning is missing.
    auto* warning = Frame<GenericPopup>("generic_popup");
    ASSERT_NE(warning, nullptr);
    for (size_t i = 0; i < warning->list->Length(); ++i) {
      engine::GameObject* item = warning->list->Item(i).SceneObject();
      if (item->GetComponentInChildren<ui::Text>(true)->text() != label) continue;
      item->GetComponentInChildren<ui::Button>(true)->Press();
      // Pressing may close the warning and change its list, hence the return straight after
      // settling instead of going on with the loop.
      Settle();
      return;
    }
    FAIL() << "no button " << label;
  }
  // The path starts at the popup frame's root, as in "Box/Cards/Cloud/Level", and must name an
  // object that has a Text, since no step of the lookup checks for null.
  std::string Drawn(const std::string& path) const {
    return layer->Find("select_save_popup")->Instance()->Find(path)->GetComponent<ui::Text>()->text();
  }

  // Answers in the order they arrived, added up over all showings in a test; clear it before
  // checking a further showing.
  std::vector<SaveSource> chosen;
};

// Walks both answers: the cloud, preselected, is confirmed directly, while the device goes through
// the warning twice, first refused with no and then accepted with yes.
TEST_F(SaveChoicePopupsTest, TheCloudIsTakenAtOnceAndTheDeviceOnlyAfterTheWarning) {
  SelectSavePopup* popup = ShowChoice();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->SelectedSource, SaveSource::Cloud);
  EXPECT_TRUE(layer->Find("select_save_popup")->Instance()->Find("Box/Cards/Cloud/Selected")->activeSelf());
  EXPECT_FALSE(layer->Find("select_save_popup")->Instance()->Find("Box/Cards/Local/Selected")->activeSelf());
  popup->ConfirmSelection();
  // Nothing settles between the tap and this check, so a callback put off to a later frame would
  // fail here.
  EXPECT_EQ(chosen, std::vector<SaveSource>{SaveSource::Cloud}) << "called back within the tap";
  popup->ConfirmSelection();
  EXPECT_EQ(chosen.size(), 1u) << "a second tap while it closes answers nothing";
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
  // Refers to an entry of the shown list, so it is read in full before a button press can close
  // the warning.
  const GenericPopupProperties& warning = UIViews::Popup::Generic.Shown().back();
  EXPECT_EQ(warning.priority, UIPopupPriority::Top);
  EXPECT_EQ(warning.title, UIHelper::Translate("UI/cloud_save/attention"));
  EXPECT_EQ(warning.text, UIHelper::Translate("UI/cloud_save/about_to_delete_cloud"));
  ASSERT_TRUE(warning.buttons.has_value());
  ASSERT_EQ(warning.buttons->size(), 2u);
  // The order matters as well as the colours: the destructive yes is at index 0 in red, and the
  // harmless no at index 1 in green.
  EXPECT_EQ((*warning.buttons)[0].text, UIHelper::Translate("UI/cloud_save/yes"));
  EXPECT_EQ((*warning.buttons)[0].color, GenericPopupProperties::ButtonData::ButtonColor::Red);
  EXPECT_EQ((*warning.buttons)[1].text, UIHelper::Translate("UI/cloud_save/no"));
  EXPECT_EQ((*warning.buttons)[1].color, GenericPopupProperties::ButtonData::ButtonColor::Green);
  EXPECT_TRUE(chosen.empty());

  PressWarningButton(UIHelper::Translate("UI/cloud_save/no"));
  EXPECT_TRUE(chosen.empty()) << "no calls nothing";
  EXPECT_FALSE(layer->IsActive("generic_popup")) << "the answered warning goes";
  EXPECT_TRUE(layer->IsActive("select_save_popup"));
  // Refusing keeps the device card selected, so the next confirmation raises the warning again
  // without another SelectLocal.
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
  // The test depends on starting without a level: it checks the fallback of 1 first and the
  // arrival of a real level afterwards.
  ASSERT_FALSE(meta.hasPlayerLevel());
  // 2027-01-15T08:00:00Z.
  SelectSavePopup* popup = ShowChoice(-1, DateTime::FromUnixSeconds(1'800'000'000));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->LocalPlayerLevel, 1) << "no level yet";
  EXPECT_EQ(Drawn("Box/Cards/Local/Level"), "Level 1");
  EXPECT_EQ(Drawn("Box/Cards/Cloud/Level"), "Level ?") << "a cloud copy without a readable level";
  EXPECT_EQ(popup->CloudSaveDateFormatted, SelectSavePopup::FormatLocalDate(DateTime::FromUnixSeconds(1'800'000'000)));
  EXPECT_EQ(Drawn("Box/Cards/Cloud/Date"), popup->CloudSaveDateFormatted);
  EXPECT_EQ(popup->LocalSaveDateFormatted, "-") << "no local record yet";

  // The level arrives while the popup is already open, and one frame is enough for both the
  // property and the drawn text to follow it.
  meta.SetPlayerLevel(12);
  RunFrames(1);
  EXPECT_EQ(popup->LocalPlayerLevel, 12);
  EXPECT_EQ(Drawn("Box/Cards/Local/Level"), "Level 12");
  // Once a level has been read, later changes are ignored until the next showing, so 13 must not
  // replace the 12 on the card.
  meta.ReplacePlayerLevel(13);
  RunFrames(2);
  EXPECT_EQ(popup->LocalPlayerLevel, 12) << "read once per showing";
}

// Formats instants under several zones. POSIX zone strings count hours west of Greenwich, so JST-9
// is nine hours ahead of UTC and EST5 five behind.
TEST_F(SaveChoicePopupsTest, DatesAreTheLocalCalendarDay) {
  struct Case {
    const char* tz;
    double utc;
    const char* shown;
  };
  const char* before = std::getenv("TZ");
  // Copied into a string because setenv may invalidate the pointer getenv returned. An empty
  // optional means TZ was not set at all, which differs from being set to an empty value.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  // 1'800'054'000 is 23:00 UTC on 15 January, already 08:00 on the 16th in JST. The first EST5
  // case is 23:59:59 UTC on the 14th, and second 0 falls at 19:00 on the previous day. The last is
  // the first instant of year 1: five hours earlier would leave the calendar, so the day is
  // expected to stay 0001-01-01.
  for (const Case& c : {Case{"UTC0", 1'800'000'000, "2027-01-15"}, Case{"JST-9", 1'800'054'000, "2027-01-16"},
                        Case{"EST5", 1'800'000'000 - 8 * 3600 - 1, "2027-01-14"}, Case{"EST5", 0, "1969-12-31"},
                        Case{"EST5", -62'135'596'800, "0001-01-01"}}) {
    setenv("TZ", c.tz, 1);
    // The C library keeps its own copy of the zone rules, so each change of TZ needs this call
    // before it is sure to take effect.
    tzset();
    EXPECT_EQ(SelectSavePopup::FormatLocalDate(DateTime::FromUnixSeconds(c.utc)), c.shown) << c.tz << " " << c.utc;
  }
  // The environment belongs to the whole process, so the earlier zone is put back, or the variable
  // removed if there was none, for the tests that run later.
  saved ? setenv("TZ", saved->c_str(), 1) : unsetenv("TZ");
  tzset();
}

// Blocks input and shows the tutorial panel first, so that both are visibly on before the choice
// hides them and their return afterwards means something.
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
  // Back has returned true and the popup still stays, so that result must not be read as having
  // closed it.
  Settle();
  EXPECT_TRUE(layer->IsActive("select_save_popup"));
  // The cloud is still the preselected answer, so this closes the choice without a warning and
  // both hidden objects come back.
  popup->ConfirmSelection();
  Settle();
  EXPECT_TRUE(blocker->inputBlocker->activeSelf());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // Gives back the one block taken above before the services are destroyed.
  blocker->SetInputBlocked(false);
  GameServices::Destroy();
  AppServices::Destroy();
}

// The platform recover popups over the real framework and game services,
// without a platform sign-in on this device.
class RecoverPopupsTest : public SaveChoicePopupsTest {
 protected:
  void SetUp() override {
    SaveChoicePopupsTest::SetUp();
    AppServices::Initialize();
    GameServices::Initialize();
    flying = UIManager::GetModule<FlyingObjectModule>();
    ASSERT_NE(flying, nullptr);
    flying->OnFlyingObjectCreated.Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler::From(
        [this](FlyingObjectModule*, const FlyingObjectEventArgs& args) {
          // Flying objects of other kinds fail the cast and are skipped, so flown holds only
          // floating texts, in the order they were created.
          if (auto* text = dynamic_cast<TextFlyingObjectData*>(args.data.get())) flown.push_back(text->text);
        },
        this));
  }
  void TearDown() override {
    // The handler captures the fixture, so it is removed before the cancelling and hiding below
    // can create or touch flying objects.
    flying->OnFlyingObjectCreated.Clear();
    flying->CancelAllFlyingObjects(true);
    // Hidden and settled while the services still exist, because the popups work over them; the
    // shown lists are cleared once the frames have gone.
    for (const char* id : {"recover_popup", "recover_result_popup"}) layer->Hide(id);
    Settle();
    UIViews::Popup::Recover.ClearShown();
    UIViews::Popup::RecoverResult.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    SaveChoicePopupsTest::TearDown();
  }
  // Only the status differs between calls. The button callback records the status of the data it
  // is handed rather than the one captured here, which shows that the popup passes on its own
  // data.
  RecoverResultPopup* ShowResult(RecoverStatus status) {
    UIViews::Popup::RecoverResult.Show([this, status](RecoverResultPopupProperties& p) {
      p.Data = RecoverData(status, 2.5F, DatabaseItems{}, "old", "new");
      p.OnRecoverBtn = [this](const RecoverData& data) { recovered.push_back(data.Status); };
    });
    Settle();
    return Frame<RecoverResultPopup>("recover_result_popup");
  }

  FlyingObjectModule* flying = nullptr;
  std::vector<std::string> flown;
  std::vector<RecoverStatus> recovered;
};

TEST_F(RecoverPopupsTest, TheRecoverButtonRefusesWithoutASaveToRecoverAndKeepsItsState) {
  UIViews::Popup::Recover.Show();
  Settle();
  auto* popup = Frame<RecoverPopup>("recover_popup");
  ASSERT_NE(popup, nullptr);
  // The two spaces before "has" are part of the text the popup produces, and the comparison is
  // exact.
  EXPECT_EQ(popup->SaveFoundInfoText, "A pre-existing Google Play save file  has been detected for your account.");
  EXPECT_EQ(layer->Find("recover_popup")->Instance()->Find("Box/Info")->GetComponent<ui::Text>()->text(),
            popup->SaveFoundInfoText);
  ASSERT_TRUE(popup->startRecoverBtn && popup->startRecoverTextContainer && popup->loadingIcon);
  ASSERT_FALSE(AppServices::SocialSave()->GetSaveSyncService()->CanRecover()) << "no platform player here";
  popup->StartRecover();
  // Checked before any frame runs: the refusal text is created inside StartRecover itself.
  EXPECT_EQ(flown, std::vector<std::string>{UIHelper::Translate("UI/general/floating_text/cannot_recover")});
  // A few frames give any delayed change time to show; the button must still be usable, its label
  // visible and the loading icon off.
  RunFrames(5);
  EXPECT_TRUE(popup->startRecoverBtn->interactable());
  EXPECT_TRUE(popup->startRecoverTextContainer->activeSelf());
  EXPECT_FALSE(popup->loadingIcon->activeSelf());
  EXPECT_TRUE(layer->IsActive("recover_popup"));
}

// Shows the result popup once for each status in the table and checks that exactly one of the
// three panels is active, with the matching text.
TEST_F(RecoverPopupsTest, EachDecisionShowsItsOwnPanelAndText) {
  const std::string downloaded =
      "Saved game data from your Google Play account has been successfully downloaded to your device.";
  const std::string switched =
      "It looks like you've logged into a different Google Play account. Its save data (if any) will be loaded "
      "shortly.";
  struct Case {
    RecoverStatus status;
    bool progress, accountSwitch, user;
    std::string switchText;
  };
  // switchText is compared in each case, even when the account switch panel is hidden, because the
  // popup fills all its texts whatever the status. Only AccountSwitchWithoutData adds the sentence
  // about replaced progress.
  const Case cases[] = {
      {RecoverStatus::ProgressRecover, true, false, false, switched},
      {RecoverStatus::AccountSwitchWithData, false, true, false, switched},
      {RecoverStatus::AccountSwitchWithoutData, false, true, false,
       switched + " Progress on this device will be replaced."},
      {RecoverStatus::UserRecover, false, false, true, switched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RecoverData::GetStatusString(c.status));
    recovered.clear();
    RecoverResultPopup* popup = ShowResult(c.status);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->progressRecoverPopup->activeSelf(), c.progress);
    EXPECT_EQ(popup->accountSwitchPopup->activeSelf(), c.accountSwitch);
    EXPECT_EQ(popup->userRecoverPopup->activeSelf(), c.user);
    EXPECT_EQ(popup->ProgressRecoverInfoText, downloaded);
    EXPECT_EQ(popup->UserRecoverInfoText, downloaded);
    EXPECT_EQ(popup->AccountSwitchInfoText, c.switchText);
    // Picks the one panel the case expects to be active; with neither progress nor user set, it is
    // the account switch panel.
    engine::GameObject* shown = c.progress ? popup->progressRecoverPopup.get()
                                : c.user   ? popup->userRecoverPopup.get()
                                           : popup->accountSwitchPopup.get();
    EXPECT_EQ(shown->Find("Info")->GetComponent<ui::Text>()->text(), c.accountSwitch ? c.switchText : downloaded);
    popup->RecoverButton();
    Settle();
    EXPECT_EQ(recovered, std::vector<RecoverStatus>{c.status}) << "called with its data";
    EXPECT_TRUE(layer->IsActive("recover_result_popup")) << "stays open";
    // The recover button leaves the popup open, so it is closed here to let the next case start
    // with a new showing.
    popup->Close();
    Settle();
  }
}

TEST_F(RecoverPopupsTest, TheConsoleTestShowsAProgressRecoverThatOnlyLogs) {
  Dbg::isLoggable = true;
  // Moves the clock on first, so a start time left at zero could not pass the comparison with now.
  RunFrames(60);
  const double now = engine().time().time;
  SaveSyncConsoleTests::ShowRecoverResultPopup();
  Settle();
  auto* popup = Frame<RecoverResultPopup>("recover_result_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->CurrentProperties());
  const RecoverData& data = popup->CurrentProperties()->Data;
  EXPECT_EQ(data.Status, RecoverStatus::ProgressRecover);
  EXPECT_NEAR(data.StartTime, now, 1e-3);
  // The database is present but empty, which is a different state from having none.
  ASSERT_TRUE(data.DbDict.has_value());
  EXPECT_TRUE(data.DbDict->empty());
  EXPECT_EQ(data.OldUserId, "id1");
  EXPECT_EQ(data.NewUserId, "id2");
  EXPECT_TRUE(popup->progressRecoverPopup->activeSelf());
  popup->RecoverButton();
  EXPECT_TRUE(log.Contains("Recover Button Clicked"));
  // The flag is static and would otherwise stay on for later tests in the same process.
  Dbg::isLoggable = false;
}

}  // namespace
