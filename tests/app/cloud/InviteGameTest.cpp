// Invites as the game runs them: both composition roots over the local
// cloud, the attribution server and the collector on loopback, the UI scene
// from its file, and other players as database clients of their own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CollectorEvents.h"
#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/cloud/GameBinary.h"
#include "app/cloud/GameOverCloudFixture.h"
#include "app/cloud/InvitePlayers.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Share.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Selectable.h"
#include "save/SaveService.h"
#include "screens/SceneTypes.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/InvitePopup.h"
#include "screens/popups/InviteRewardViewModel.h"
#include "screens/popups/InviteViewModel.h"
#include "services/SdkTestSupport.h"
#include "services/engagement/invites/IInviteAdapter.h"
#include "services/engagement/invites/InviteHelper.h"
#include "services/engagement/invites/InviteService.h"
#include "support/LocalServer.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

using cloud_testing::ReadAll;
using cloud_testing::RunGame;

// Runs the invite feature end to end: installs are recorded in the cloud, the player's service
// reads them back, and the results are checked on the UI, in the database and at the collector.
// SetUp waits for sign-in and stores the player's id in `me`, which installs, database paths and
// event checks are all keyed by. A test makes installs first and then calls Refresh, because the
// expected total only appears after the service has read the records. Popups are opened and closed
// through the UI layer, with frames run in between so that the change takes effect. A second
// fixture starts the same services with an empty configuration to cover sharing without a database
// id.
class InviteGameTest : public cloud_testing::GameOverCloudTest {
 protected:
  // The popups to open are named before the base set-up runs. A fatal assertion in the base only
  // returns from the base's own function, so HasFatalFailure is checked before anything here
  // touches services that may not exist.
  void SetUp() override {
    openable = {"invite_popup", "generic_popup", "reward_popup"};
    GameOverCloudTest::SetUp();
    if (HasFatalFailure()) return;
    invites = dynamic_cast<InviteService*>(InviteHelper::Service());
    ASSERT_NE(invites, nullptr);
    // The provider id is read only after the adapter reports itself initialized; every path under
    // invite_acknowledgements and invite_claims in the tests is built from it.
    ASSERT_TRUE(Until([&] { return invites->GetAdapter<IInviteAdapter>()->IsInitialized(); }))
        << "the game signs in and its invite records become known";
    me = invites->GetAdapter<IInviteAdapter>()->GetProviderId();
  }
  // Both servers are fixture members, so they are constructed before SetUp and their loopback urls
  // and keys can be put into the configuration here.
  Json Services() override {
    return {{"analytics", {{"url", collector.url()}, {"sdk_key", collector.key()}}},
            {"attribution", {{"url", attribution.url()}, {"dev_key", attribution.key()}}}};
  }
  void BeforeScene() override {
    // The shipped rewards: at 1, 3 (two alternatives) and 5.
    const std::optional<std::string> player = engine().resources().LoadText("Data/Player");
    ASSERT_TRUE(player.has_value());
    // Only the invite_rewards section is taken from the shipped player data and wrapped again
    // under its own key, so the rest of that file has no effect on these tests. Changing the
    // shipped rewards changes what the tests expect.
    ASSERT_TRUE(ConfigManager::LoadJsonData(Json{{"invite_rewards", Json::parse(*player)["invite_rewards"]}}.dump()));
    ASSERT_TRUE(contexts.config().hasInviteRewardConfig());
  }
  // Resets the shown state of the same three popups that SetUp lists, and drops the other players'
  // clients before the fixture goes on to tear down.
  void BeforeDestroy() override {
    UIViews::Popup::Invite.ClearShown();
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::Reward.ClearShown();
    others.clear();
  }

  // Players installing through this player's link.
  void Installs(int count) {
    for (int i = 0; i < count; ++i) {
      // Each player is a separate database client of the same cloud. The waiting lambda hands them
      // this fixture's Until, so the game keeps running while they sign in and write.
      others.push_back(invite_testing::NewOtherPlayer(cloud::CloudSettings{cloud.url(), cloud.key(), {}, main.poster()},
                                                      [&](const std::function<bool()>& done) { return Until(done); }));
      // The device id uses the list's size after the push, so ids continue across calls:
      // Installs(3) makes device-1 to device-3, and a following Installs(2) makes device-4 and
      // device-5.
      invite_testing::InstallThrough(others.back(), me, "device-" + std::to_string(others.size()),
                                     [&](const std::function<bool()>& done) { return Until(done); });
    }
  }
  // Forces a read and waits for the exact total, not the number added: after three installs and
  // two more, the argument is 5. A failed assertion here ends only this helper, and the calling
  // test continues with its own checks.
  void Refresh(int64_t expectedTotal) {
    invites->RefreshInviteInfo(true);
    ASSERT_TRUE(Until([&] { return invites->TotalInviteCount() == expectedTotal; }));
    RunFrames(30);  // the claims' reads end too
  }
  // The optional separates "no answer yet" from a refusal while waiting. The result is true only
  // for a granted claim; a refusal and a timeout both give false.
  bool ClaimThroughService(int64_t count) {
    std::optional<bool> claimed;
    invites->ClaimInviteReward(
        count, [&](const auto&) { claimed = true; }, [&](auto) { claimed = false; });
    return Until([&] { return claimed.has_value(); }) && *claimed;
  }
  // The HUD's currency panel of a player past the invite's unlock level.
  CurrencyPanel* ShowCurrencyPanel() {
    // Level 5 is past the level from which the panel shows its invite button, so the button is
    // active as soon as the panel appears.
    contexts.meta().SetPlayerLevel(5);
    UIViews::Panel::Currency.Show();
    RunFrames(30);
    UIBase* frame = control()->panelLayer->Find("currency_panel");
    return frame != nullptr ? dynamic_cast<CurrencyPanel*>(frame) : nullptr;
  }
  // Returns null when the popup did not open or the frame has another type, so callers assert on
  // the result before using it.
  InvitePopup* OpenPopup() {
    UIViews::Popup::Invite.Show();
    RunFrames(30);
    UIBase* frame = layer->Find("invite_popup");
    return frame != nullptr ? dynamic_cast<InvitePopup*>(frame) : nullptr;
  }
  // The track's entries, by invite count.
  std::map<int32_t, InviteRewardViewModel*> Entries(InvitePopup* popup) {
    // Keyed by invite count, so two entries bound to the same count would collapse into one and
    // show up as a wrong map size.
    std::map<int32_t, InviteRewardViewModel*> entries;
    for (InviteRewardViewModel* entry : popup->gameObject()->GetComponentsInChildren<InviteRewardViewModel>())
      entries[entry->InviteCount()] = entry;
    return entries;
  }
  InviteViewModel* Track(InvitePopup* popup) {
    const auto found = popup->gameObject()->GetComponentsInChildren<InviteViewModel>();
    return found.empty() ? nullptr : found.front();
  }
  // The tests wait for a message by polling until Message() is non-empty, so the previous one has
  // to be gone before the next action is checked.
  void CloseMessage() {
    layer->Hide("generic_popup");
    RunFrames(30);
  }
  // The game events of that name at the collector once everything was sent.
  std::vector<std::map<std::string, std::string>> AtCollector(const std::string& name) {
    return testing_support::AtCollector(collector, name);
  }
  // Reads the server's own copy of the data, independent of what the service has cached. A path
  // with nothing stored gives a null node.
  nlohmann::json Node(const std::string& path) { return cloud->DatabaseNode(invite_testing::kAddress, path); }
  // The player's purse of each currency, as a new player's data has it.
  void Purse(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      // An existing purse keeps its balance, and an id listed twice is created only once.
      if (ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id) != nullptr) continue;
      MetaEntity* entity = contexts.meta().CreateEntity();
      entity->AddUniqueId(id);
      entity->AddCurrency(0);
    }
  }
  double Currency(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  void Screenshot(const std::string& name) {
    const auto file = dataDir() / name;
    std::string error;
    ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
    // With ISLES_SHOTS set, the picture is also copied to that directory, replacing one from an
    // earlier run. The directory must exist, since copy_file throws when it cannot write.
    if (const char* shots = std::getenv("ISLES_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(shots) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }

  LocalServer<local_services::AnalyticsCollector> collector;
  LocalServer<local_services::AttributionServer> attribution;
  std::vector<invite_testing::OtherPlayer> others;
  static UIControlModule* control() { return UIManager::GetModule<UIControlModule>(); }
  InviteService* invites = nullptr;
  std::string me;
};

// Follows one track through all its states: a claim made before the screen opens, a claim made on
// the screen, a refused repeat, and new installs arriving while it is open.
TEST_F(InviteGameTest, TheTrackShowsEachCountAndClaimsGrantThePreviewOnce) {
  Installs(3);
  Refresh(3);
  ASSERT_TRUE(ClaimThroughService(1));

  InvitePopup* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  // Showing the popup stores the current total in the player's stats, here the 3 installs read by
  // Refresh.
  EXPECT_EQ(contexts.meta().stats().data.lastInvitePopupCount, 3) << "noted at showing";
  EXPECT_TRUE(contexts.meta().stats().data.lastInvitePopupDate.has_value());
  InviteViewModel* track = Track(popup);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->InviteCount(), 3);
  EXPECT_EQ(track->InviteCountMax(), 5);
  EXPECT_EQ(track->LastClaimedInviteCount(), 1);
  // One template index per count from 1 to 5: 0 for counts without a reward (2 and 4), 1 for the
  // rewards at 1 and 3, and 2 for the last one at 5.
  EXPECT_EQ(track->TemplateIndices(), (std::vector<int32_t>{1, 0, 1, 0, 2}));
  std::map<int32_t, InviteRewardViewModel*> entries = Entries(popup);
  ASSERT_EQ(entries.size(), 5u) << "one entry per count, bound by the template";
  // The state depends on the count alone, not on whether there is a reward: with 3 installs and 1
  // claimed, count 2 is claimable although it holds nothing, while 4 and 5 are still out of reach.
  const struct {
    int32_t count;
    InviteRewardState state;
    bool hasReward;
  } cases[] = {{1, InviteRewardState::CLAIMED, true},
               {2, InviteRewardState::CLAIMABLE, false},
               {3, InviteRewardState::CLAIMABLE, true},
               {4, InviteRewardState::NON_CLAIMABLE, false},
               {5, InviteRewardState::NON_CLAIMABLE, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(entries[c.count]->State(), c.state) << c.count;
    EXPECT_EQ(entries[c.count]->HasReward(), c.hasReward) << c.count;
    EXPECT_EQ(entries[c.count]->Rewards().empty(), !c.hasReward) << c.count;
  }
  Screenshot("invite_popup.png");

  // The preview is the alternative the claim grants.
  InviteRewardViewModel* third = entries[3];
  // Holds the balance each previewed currency must have after the claim, meaning the present
  // balance plus the previewed amount. It is taken before claiming, because afterwards the old
  // balance is gone.
  std::map<std::string, double> expected;
  for (const RewardValue* reward : third->Rewards())
    expected[reward->reward.first] = Currency(reward->reward.first) + reward->reward.second->amount;
  ASSERT_FALSE(expected.empty());
  // Diamond and gold are both included whichever alternative was previewed, because the check
  // after the claim compares the two. Ids repeated from the preview do no harm, as Purse skips
  // those that exist.
  std::vector<std::string> ids = {"diamond", "gold"};
  for (const auto& [id, amount] : expected) ids.push_back(id);
  Purse(ids);
  const double diamonds = Currency("diamond");
  const double gold = Currency("gold");
  third->ClaimRewards();
  // Read before any frame runs, so it shows that the entry changes state at the call itself and
  // not when the server answers.
  EXPECT_EQ(third->State(), InviteRewardState::CLAIMING) << "until the answer";
  // Ends on any outcome, granted or refused; the next line tells which one it was.
  ASSERT_TRUE(Until([&] { return third->State() != InviteRewardState::CLAIMING; }));
  EXPECT_EQ(third->State(), InviteRewardState::CLAIMED);
  for (const auto& [id, amount] : expected) EXPECT_EQ(Currency(id), amount) << id;
  // Only the previewed alternative: diamonds alone, or gold with blueprints.
  EXPECT_NE(Currency("diamond") > diamonds, Currency("gold") > gold);
  ASSERT_TRUE(Until([&] { return layer->IsActive("reward_popup"); }));
  layer->Hide("reward_popup");
  RunFrames(30);
  const auto rewards = AtCollector("invite_reward");
  // Exactly one event is expected although count 1 was claimed too: that claim went straight to
  // the service, and this one went through the screen's entry.
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].at("claimed_invite_count"), "3");
  // Other earnings may be reported under the same event name, so one with the invite type is
  // enough.
  bool earned = false;
  for (const auto& earn : AtCollector("econ_earn")) earned = earned || earn.at("type") == "invite_reward";
  EXPECT_TRUE(earned) << "granted with the invite source";
  EXPECT_TRUE(invites->IsRewardClaimed(3));

  // Claimed again (a stale screen): the server refuses, and the message says so.
  third->ClaimRewards();
  ASSERT_TRUE(Until([&] { return !Message().empty(); }));
  EXPECT_EQ(Message(), (std::vector<std::string>{"Error", "Could not claimed reward", "Ok"}));
  // A refused repeat must leave the entry claimed and not return it to claimable, or the player
  // would be offered the reward again.
  EXPECT_EQ(third->State(), InviteRewardState::CLAIMED);
  for (const auto& [id, amount] : expected) EXPECT_EQ(Currency(id), amount) << "nothing granted twice: " << id;
  CloseMessage();

  // More installs reach the open screen through the service's events.
  Installs(2);
  Refresh(5);
  EXPECT_EQ(track->InviteCount(), 5);
  // The entries are collected again instead of using the earlier map, so the check does not rely
  // on the old pointers still being the ones on the track.
  EXPECT_EQ(Entries(popup)[5]->State(), InviteRewardState::CLAIMABLE);
}

// Shares twice from the same popup, once completed and once cancelled, and compares the message
// and the clipboard each time.
TEST_F(InviteGameTest, SharingCopiesTheLinkTheAttributionServerMadeAndACancelFails) {
  InvitePopup* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  popup->OnShareLink();
  ASSERT_TRUE(Until([&] { return !Message().empty(); }));
  EXPECT_EQ(Message(), (std::vector<std::string>{"Success", "Link shared", "Ok"}));
  const std::string link = engine::ClipboardText(engine());
  // rfind with position 0 can match only at the start, so this tests that the link begins with the
  // attribution server's url and its link path.
  ASSERT_EQ(link.rfind(attribution.url() + "/l/", 0), 0u) << link;
  CloseMessage();

  // The attribution server made the link with this player's ids.
  http::HttpClient client;
  http::Request request;
  request.url = link;
  const auto transfer = client.Send(request);
  // The transfer finishes in the background, so the status and body are read only once it reports
  // done.
  ASSERT_TRUE(Until([&] { return transfer->isDone(); }));
  ASSERT_TRUE(transfer->succeeded()) << transfer->statusCode();
  const Json made = Json::parse(transfer->body());
  EXPECT_EQ(made["parameters"]["deep_link_value"], "invite");
  EXPECT_EQ(made["parameters"]["deep_link_sub1"], me);

  const auto social = AtCollector("social");
  ASSERT_FALSE(social.empty());
  // The newest event is the one checked, since earlier social events may precede it.
  EXPECT_EQ(social.back().at("type"), "generate_link");
  EXPECT_EQ(social.back().at("type_val"), link);
  EXPECT_EQ(social.back().at("provider_id"), me);
  EXPECT_EQ(social.back().at("status"), "True");

  engine().GetOrAddExtension<engine::ShareSheet>().cancelNext = true;
  // The clipboard still holds the link from the first share. A marker replaces it, so an unchanged
  // value proves that the cancelled share wrote nothing.
  engine::SetClipboardText(engine(), "before");
  popup->OnShareLink();
  ASSERT_TRUE(Until([&] { return !Message().empty(); }));
  EXPECT_EQ(Message(), (std::vector<std::string>{"Error", "Could not generate link", "Ok"}));
  EXPECT_EQ(engine::ClipboardText(engine()), "before") << "a cancelled sheet copies nothing";
}

// A shares; B, the game binary started as a new install through the link,
// is counted once under A, and A's next forced refresh lights the badge.
TEST_F(InviteGameTest, AFriendInstallingThroughTheSharedLinkIsCountedOnceUnderThePlayer) {
  InvitePopup* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  popup->OnShareLink();
  ASSERT_TRUE(Until([&] { return !Message().empty(); }));
  const std::string link = engine::ClipboardText(engine());
  ASSERT_FALSE(link.empty());
  CloseMessage();
  layer->Hide("invite_popup");
  RunFrames(30);

  // A data directory of its own gives the friend a separate save and identity, which makes the
  // first run a new install.
  const std::filesystem::path friendDir = dataDir() / "friend";
  const std::filesystem::path output = dataDir() / "friend.log";
  // The friend's process gets the same services file as this game, so both use the same loopback
  // servers, and the shared link is passed as its install referrer.
  const std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         "600",
                                         "--data-dir",
                                         friendDir.string(),
                                         "--services",
                                         (dataDir() / "services.json").string(),
                                         "--install-referrer",
                                         link};
  ASSERT_EQ(RunGame(args, output), 0) << ReadAll(output);
  const std::string friendLog = ReadAll(output);
  EXPECT_NE(friendLog.find("Invite Deep Link is valid"), std::string::npos) << friendLog;

  // At the server: one entry under A, from B's device.
  const nlohmann::json from = Node("invite_acknowledgements/" + me + "/from");
  ASSERT_TRUE(from.is_object()) << friendLog;
  // The size counts the installs recorded under this player, one child per installing device.
  EXPECT_EQ(from.size(), 1u);

  // B sent the accepted link with its fields.
  std::vector<std::map<std::string, std::string>> deepLinks;
  ASSERT_TRUE(Until([&] {
    // AtCollector returns all events each time it is called, so the list is emptied on every poll.
    // Otherwise the same event would be added repeatedly and the count of one below would fail.
    deepLinks.clear();
    for (const auto& fields : AtCollector("social"))
      if (fields.count("type") && fields.at("type") == "deep_link") deepLinks.push_back(fields);
    return !deepLinks.empty();
  }));
  ASSERT_EQ(deepLinks.size(), 1u);
  const auto& fields = deepLinks[0];
  EXPECT_EQ(fields.at("category"), "invite");
  EXPECT_EQ(fields.at("referenced_provider_id"), me);
  EXPECT_EQ(fields.at("referenced_velk_id"), AppServices::UserService()->GetUserId());
  EXPECT_EQ(fields.at("is_new_install"), "True");
  EXPECT_FALSE(fields.at("installed_device_id").empty());
  // The entry's key in the database is the installing device's id, which ties the stored record to
  // the event the friend sent.
  EXPECT_EQ(from.begin().key(), fields.at("installed_device_id"));
  EXPECT_FALSE(fields.at("installed_provider_id").empty());
  EXPECT_NE(fields.at("installed_provider_id"), me);

  // B keeps the link as validated, so a later start does not count it again.
  bool validated = false;
  // Searches every file the friend wrote, so the test does not depend on the name of the save
  // file. Both marks must be found in the same file.
  for (const auto& file : std::filesystem::recursive_directory_iterator(friendDir))
    if (file.is_regular_file()) {
      const std::string text = ReadAll(file.path());
      // The pattern allows any number of backslashes before the closing quote, so it matches plain
      // JSON such as "is_validated":true as well as the same field escaped inside a JSON string,
      // \"is_validated\":true.
      validated = validated || (text.find("invite_deep_link_data_map") != std::string::npos &&
                                std::regex_search(text, std::regex(R"(is_validated\\*"\s*:\s*true)")));
    }
  EXPECT_TRUE(validated);
  // The second start uses the same data directory and the same link, so the stored validation is
  // the only difference from the first run.
  ASSERT_EQ(RunGame({"--headless", "--frames", "300", "--data-dir", friendDir.string(), "--services",
                     (dataDir() / "services.json").string(), "--install-referrer", link},
                    output),
            0);
  EXPECT_EQ(Node("invite_acknowledgements/" + me + "/from").size(), 1u) << "counted once";

  CurrencyPanel* panel = ShowCurrencyPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->HasInviteReward()) << "not read yet";
  int installs = 0;
  const auto counted = [&] { ++installs; };
  // The handler is kept in a variable because the same one is needed to unsubscribe. It must be
  // removed before the test ends, as the lambda writes to a local counter.
  const Event<>::Handler onInstall = Event<>::Handler::From(counted);
  invites->OnInviteInstallReceived.Subscribe(onInstall);
  Refresh(1);
  // At least one call is required, not exactly one, so the test does not fix how often a refresh
  // may raise the event.
  EXPECT_GE(installs, 1);
  EXPECT_TRUE(panel->HasInviteReward());
  EXPECT_TRUE(panel->gameObject()->Find("InviteButton/Badge")->activeSelf());
  invites->OnInviteInstallReceived.Unsubscribe(onInstall);
  // BeforeDestroy resets only the popups, so the test that shows the panel also hides it.
  UIViews::Panel::Currency.Hide();
  RunFrames(30);
}

// The developer console's commands, as its lines would call them.
TEST_F(InviteGameTest, TheConsoleCommandsReachTheServiceAndTheServer) {
  Installs(1);
  Refresh(1);
  // With an install and a claim both stored, the reset at the end has a record of each kind to
  // remove.
  ASSERT_TRUE(ClaimThroughService(1));

  InviteHelper::OpenInvitePopup();
  RunFrames(30);
  ASSERT_TRUE(layer->IsActive("invite_popup"));
  InviteViewModel* track = Track(dynamic_cast<InvitePopup*>(layer->Find("invite_popup")));
  ASSERT_NE(track, nullptr);
  // Neither number matches the real state of 1 install and 1 claim, so seeing 4 and 2 on the track
  // shows that the command's values reached the open screen.
  InviteHelper::TestInvite(4, 2);
  EXPECT_EQ(track->InviteCount(), 4);
  EXPECT_EQ(track->LastClaimedInviteCount(), 2);

  InviteHelper::GenerateLink();
  ASSERT_TRUE(Until([&] { return log.Contains("Link Generated: " + attribution.url() + "/l/"); }));

  // Made-up installer ids are not the caller's: the rules refuse them.
  InviteHelper::FakeInviteInstall();
  ASSERT_TRUE(Until([&] { return log.Contains("CreateInviteAcknowledgement failed"); }));
  // The single entry is the one from Installs(1); the refused write added nothing.
  EXPECT_EQ(Node("invite_acknowledgements/" + me + "/from").size(), 1u);

  InviteHelper::ResetAll();
  ASSERT_TRUE(Until([&] {
    // Claims and acknowledgements report their resets separately, so both lines must be in the log
    // before the database is read.
    return log.Contains("InviteClaims Reset Successfully") && log.Contains("InviteAcknowledgements Reset Successfully");
  }));
  EXPECT_TRUE(Node("invite_acknowledgements/" + me).is_null());
  EXPECT_TRUE(Node("invite_claims/" + me).is_null());
  // After the server, the service's cached counts and the still open track must also be back at
  // zero, without a further Refresh.
  EXPECT_EQ(invites->TotalInviteCount(), 0);
  EXPECT_TRUE(invites->ClaimedInviteCounts().empty());
  EXPECT_EQ(track->InviteCount(), 0);
}

// The player reaches the popup from the currency panel's invite button,
// whose badge lights once an install through the link is read.
TEST_F(InviteGameTest, TheCurrencyPanelsBadgeLightsWhenAnInstallArrivesAndItsButtonOpensThePopup) {
  CurrencyPanel* panel = ShowCurrencyPanel();
  ASSERT_NE(panel, nullptr);
  engine::GameObject* button = panel->gameObject()->Find("InviteButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeSelf()) << "unlocked from level 4";
  engine::GameObject* badge = button->Find("Badge");
  // Unlit at first, so that the lit badge after the install can only come from the refresh.
  EXPECT_FALSE(badge->activeSelf());

  int installs = 0;
  const auto counted = [&] { ++installs; };
  const Event<>::Handler onInstall = Event<>::Handler::From(counted);
  invites->OnInviteInstallReceived.Subscribe(onInstall);
  Installs(1);
  Refresh(1);
  EXPECT_GE(installs, 1);
  EXPECT_TRUE(panel->HasInviteReward());
  EXPECT_TRUE(badge->activeSelf());
  invites->OnInviteInstallReceived.Unsubscribe(onInstall);

  // Presses the button component itself, so the whole path from the panel to the popup is
  // exercised and not just the helper that opens it.
  button->GetComponent<ui::Button>()->Press();
  RunFrames(30);
  EXPECT_TRUE(layer->IsActive("invite_popup"));
  UIViews::Panel::Currency.Hide();
  RunFrames(30);
}

// Without a cloud the player has no database id: the link cannot be made.
class InvitePopupOfflineTest : public testing_support::ServicesTest {
 protected:
  // The base's local services are shut down and configured as empty before AppServices starts,
  // because the services must come up without a cloud. Game services follow after two frames, and
  // the UI scene is loaded last.
  void SetUp() override {
    ServicesTest::SetUp();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    RunFrames(2);
    GameServices::Initialize();
    // Showing the invite popup writes its count and date into the player's stats, so the component
    // has to exist first.
    if (!Contexts::sharedInstance().meta().hasStats()) Contexts::sharedInstance().meta().SetStats(StatsData{});
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  }
  // Popups are hidden while the scene and services still run, with frames for the closing to
  // finish. The services then go down in the reverse order of SetUp, game services before app
  // services.
  void TearDown() override {
    for (const char* id : {"invite_popup", "generic_popup"}) layer->Hide(id);
    RunFrames(30);
    UIViews::Popup::Invite.ClearShown();
    UIViews::Popup::Generic.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    LocalServices::Shutdown();
    ServicesTest::TearDown();
  }
  std::shared_ptr<engine::SceneFormat> format;
  // A plain pointer to the layer owned by the UI module, set once the scene is loaded.
  UIPopupLayer* layer = nullptr;
};

// Without a database id the share must end in an error message of its own, different from the one
// for a cancelled sheet, and must leave the clipboard empty.
TEST_F(InvitePopupOfflineTest, SharingBeforeThePlayerHasADatabaseIdAsksForTheInternet) {
  UIViews::Popup::Invite.Show();
  RunFrames(30);
  auto* popup = dynamic_cast<InvitePopup*>(layer->Find("invite_popup"));
  ASSERT_NE(popup, nullptr);
  popup->OnShareLink();
  RunFrames(30);
  ASSERT_TRUE(layer->IsActive("generic_popup"));
  const auto shown = dynamic_cast<GenericPopup*>(layer->Find("generic_popup"))->CurrentProperties();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title, "Error");
  EXPECT_EQ(shown->text, "Could not generate link. Check your internet connection");
  // The button list is optional, so its presence is asserted before the first button is read.
  ASSERT_TRUE(shown->buttons.has_value());
  EXPECT_EQ(shown->buttons->at(0).text, "Ok");
  EXPECT_TRUE(engine::ClipboardText(engine()).empty());
}

}  // namespace
