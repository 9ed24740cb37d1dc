// The invite records over the wire: the invite adapter on a signed-in cloud
// account against the local cloud's realtime database, with other players
// as plain database clients of their own accounts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/cloud/CloudServiceFixture.h"
#include "app/cloud/InvitePlayers.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/Database.h"
#include "platform/engine/GameObject.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "services/engagement/invites/FirebaseInviteAdapter.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/invites/InviteService.h"
#include "support/AccountServices.h"

namespace {

using backend_base::InviteAcknowledgement;
using backend_base::InviteAcknowledgementCount;
using backend_base::InviteClaim;

using invite_testing::kAddress;

// What the adapter calls back on the service.
class ServiceCalls final : public IInviteService {
 public:
  void OnInit() override {}
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
  void RefreshInviteInfo(bool force) override { refreshes.push_back(force); }
  void OnProviderReady() override { ++providerReady; }

  // The `force` argument of each refresh asked for, in call order.
  std::vector<bool> refreshes;
  int providerReady = 0;
};

class InviteAdapterTest : public cloud_testing::CloudServiceTest {
 protected:
  // Builds its own client, Firebase service and accounts instead of calling the base's
  // StartServices, then returns once the adapter has its account. Tests can therefore use
  // GetProviderId right after it.
  void StartServices() override {
    cloud::CloudSettings settings{server.url(), server.key(), cloud_testing::ProjectFile(), main.poster()};
    settings.timeoutSeconds = 2;
    client = std::make_unique<cloud::CloudClient>(std::move(settings));
    firebase = std::make_unique<FirebaseService>(client.get());
    services =
        std::make_unique<testing_support::AccountServices>(mono.get(), firebase.get(), AnalyticsAdapterMap{}, false);
    auth = services->auth.get();
    adapter = std::make_unique<FirebaseInviteAdapter>(auth, services->time.get(), kAddress, services->dispatcher.get());
    // The adapter is given its service before auth->OnInit begins the sign-in, so the refresh and
    // the ready call that follow from the sign-in already have `calls` to go to.
    adapter->Initialize(&calls);
    auth->OnInit();
    ASSERT_TRUE(Until([&] { return adapter->IsInitialized(); }));
    // StartServices runs on the test's own thread, the one OnMain later expects the callbacks on.
    mainThread = std::this_thread::get_id();
  }
  // Takes things down in the reverse order of their making: the adapter was handed plain pointers
  // into `services`, so it goes first, and the base comes last. The check on `adapter` allows a
  // stop without a start.
  void StopServices() override {
    if (adapter) adapter->Destroy();
    adapter.reset();
    services.reset();
    CloudServiceTest::StopServices();
  }
  // Runs one engine frame before each look at the condition, so that work waiting for a frame can
  // finish while the test waits.
  bool Until(const std::function<bool()>& done) {
    return Settle([&] {
      RunFrames(1);
      return done();
    });
  }

  using Other = invite_testing::OtherPlayer;
  // Each call gives a player with a client of its own on the same server, so its writes do not
  // pass through the adapter under test.
  Other NewOther() {
    return invite_testing::NewOtherPlayer(cloud::CloudSettings{server.url(), server.key(), {}, main.poster()},
                                          [&](const std::function<bool()>& done) { return Settle(done); });
  }
  // `installer` installs through the adapter's player's link, as its own adapter would.
  void InstallFor(Other& installer, const std::string& device, const nlohmann::json& countText = nullptr) {
    invite_testing::InstallThrough(
        installer, adapter->GetProviderId(), device, [&](const std::function<bool()>& done) { return Settle(done); },
        countText);
  }
  void OnMain() { EXPECT_EQ(std::this_thread::get_id(), mainThread) << "callbacks run on the main thread"; }

  // The acknowledged total, or nullopt when the failure callback ran. Zero is a real answer and
  // differs from nullopt. The callbacks write to locals of this call, so it waits for one of them
  // before it returns; the other readers below do the same.
  std::optional<int64_t> ReadCount() {
    std::optional<int64_t> total;
    bool failed = false;
    adapter->GetInviteAcknowledgementCount(
        [&](const InviteAcknowledgementCount& count) {
          OnMain();
          total = count.TotalCount;
        },
        [&] { failed = true; });
    EXPECT_TRUE(Until([&] { return total || failed; }));
    return total;
  }
  // Holds either the claim made or the reason it was refused, depending on which callback ran.
  struct ClaimOutcome {
    std::optional<InviteClaim> claim;
    std::optional<CreateInviteClaimFailReason> failure;
  };
  ClaimOutcome Claim(int64_t count) {
    ClaimOutcome outcome;
    adapter->CreateInviteClaim(
        count,
        [&](const InviteClaim& claim) {
          OnMain();
          outcome.claim = claim;
        },
        [&](CreateInviteClaimFailReason reason) { outcome.failure = reason; });
    EXPECT_TRUE(Until([&] { return outcome.claim || outcome.failure; }));
    return outcome;
  }
  // Returns nullopt on success, so EXPECT_FALSE on the result means the claims were read. `claims`
  // is filled only in that case and keeps its old content on a failure.
  std::optional<GetInviteClaimsFailReason> ClaimsFailure(std::vector<InviteClaim>* claims = nullptr) {
    std::optional<GetInviteClaimsFailReason> failure;
    bool succeeded = false;
    adapter->GetInviteClaims(
        [&](const std::vector<InviteClaim>& list) {
          if (claims) *claims = list;
          succeeded = true;
        },
        [&](GetInviteClaimsFailReason reason) { failure = reason; });
    EXPECT_TRUE(Until([&] { return succeeded || failure; }));
    return failure;
  }
  // Works as ClaimsFailure does, for the one claim the adapter reports as the last: nullopt is
  // success, and `last` is written only then.
  std::optional<GetLastInviteClaimFailReason> LastClaimFailure(std::optional<InviteClaim>* last = nullptr) {
    std::optional<GetLastInviteClaimFailReason> failure;
    bool succeeded = false;
    adapter->GetLastInviteClaim(
        [&](const InviteClaim& claim) {
          if (last) *last = claim;
          succeeded = true;
        },
        [&](GetLastInviteClaimFailReason reason) { failure = reason; });
    EXPECT_TRUE(Until([&] { return succeeded || failure; }));
    return failure;
  }
  // Looks straight into the server's database, so a test can check what was stored without relying
  // on the adapter's own reading. A path with nothing under it gives a null value.
  nlohmann::json Node(const std::string& path) { return server->DatabaseNode(kAddress, path); }

  ServiceCalls calls;
  std::unique_ptr<testing_support::AccountServices> services;
  // Owned by `services` and set again by each StartServices.
  FirebaseAuthService* auth = nullptr;
  std::unique_ptr<FirebaseInviteAdapter> adapter;
  std::thread::id mainThread;
};

TEST_F(InviteAdapterTest, StartsWithTheSignedInAccountAndAsksForAForcedRefresh) {
  StartServices();
  EXPECT_FALSE(adapter->GetProviderId().empty());
  // Compares the whole list, so a second refresh fails the test just as an unforced one would.
  EXPECT_EQ(calls.refreshes, std::vector<bool>{true});
  EXPECT_EQ(calls.providerReady, 1);
  // A referrer nobody installed through.
  EXPECT_EQ(ReadCount(), 0);
  // A missing count is a success with 0, not a failure; the log line shows that the 0 came from
  // this path and not from a stored record.
  EXPECT_TRUE(log.Contains("GetInviteAcknowledgementCount snapshot is null or not exist. Returning 0."));
}

TEST_F(InviteAdapterTest, EachDeviceIsAcknowledgedOnceUnderItsReferrer) {
  StartServices();
  Other referrer = NewOther();
  const std::string me = adapter->GetProviderId();
  const std::string node = "invite_acknowledgements/" + referrer.uid;
  // This player installs on one device through two links of the referrer, then on another device.
  for (const char* device : {"device-1", "device-1", "device-2"}) {
    adapter->CreateInviteAcknowledgement(referrer.uid, device, "velk-b", me);
    // On the second pass "device-1" is already there and this wait ends at once. Only the
    // SettleQuiet after it gives the repeated request time to finish before the next one and
    // before the checks.
    ASSERT_TRUE(Until([&] { return Node(node + "/from").contains(device); }));
    SettleQuiet();
  }
  const nlohmann::json from = Node(node + "/from");
  ASSERT_EQ(from.size(), 2u);
  // Each entry is stored as a string that holds JSON, not as a nested object, so it is taken out
  // as text and parsed a second time. The count below is stored the same way.
  const InviteAcknowledgement first = InviteAcknowledgement::FromJson(Json::parse(from["device-1"].get<std::string>()));
  EXPECT_EQ(first.InstalledUserId, me);
  EXPECT_EQ(first.InstalledVelkId, "velk-b");
  EXPECT_FALSE(first.IsRead);
  const auto count = InviteAcknowledgementCount::FromJson(Json::parse(Node(node + "/count").get<std::string>()));
  // Three calls, two devices: the repeat for "device-1" must not raise the total to 3.
  EXPECT_EQ(count.TotalCount, 2);
  EXPECT_TRUE(log.Contains("CreateInviteAcknowledgement createdInviteAck is already created"));
}

TEST_F(InviteAdapterTest, ClaimsAreKeptOncePerCountAndReadBackInOrder) {
  StartServices();
  // NotFound is the answer of a working server with nothing stored. A server that cannot be
  // reached gives Unknown, as the failure test below shows.
  EXPECT_EQ(ClaimsFailure(), GetInviteClaimsFailReason::NotFound) << "a player who never claimed";
  EXPECT_EQ(LastClaimFailure(), GetLastInviteClaimFailReason::NotFound);

  std::vector<Other> installers;
  for (int i = 0; i < 3; ++i) {
    installers.push_back(NewOther());
    InstallFor(installers.back(), "device-" + std::to_string(i));
  }
  EXPECT_EQ(ReadCount(), 3);

  // The claims are made as 3 and then 1, against the order of their counts, so the checks below
  // can tell sorting by count from the order of creation.
  ClaimOutcome first = Claim(3);
  ASSERT_TRUE(first.claim);
  EXPECT_EQ(first.claim->InviteAcknowledgementCount, 3);
  // The count identifies the claim: a second claim for 3 is refused, while one for 1 still goes
  // through although it is smaller than the one before.
  EXPECT_EQ(Claim(3).failure, CreateInviteClaimFailReason::AlreadyReferenced);
  EXPECT_TRUE(Claim(1).claim);
  EXPECT_EQ(Claim(5).failure, CreateInviteClaimFailReason::Unknown) << "the server refuses more than was acknowledged";

  std::vector<InviteClaim> claims;
  EXPECT_FALSE(ClaimsFailure(&claims));
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[0].InviteAcknowledgementCount, 1);  // "_1" before "_3"
  EXPECT_EQ(claims[1].InviteAcknowledgementCount, 3);
  std::optional<InviteClaim> last;
  EXPECT_FALSE(LastClaimFailure(&last));
  ASSERT_TRUE(last);
  // The last claim is the one made latest, not the one with the highest count: 1 was claimed after
  // 3.
  EXPECT_EQ(last->InviteAcknowledgementCount, 1);

  // Removing the claims and removing the acknowledgements are separate requests. Each is followed
  // by a read that must give the same answer as for a new player: NotFound for the claims, 0 for
  // the count.
  bool removed = false;
  adapter->RemoveInviteClaims([&] { removed = true; }, [] { ADD_FAILURE() << "the removal failed"; });
  ASSERT_TRUE(Until([&] { return removed; }));
  EXPECT_EQ(ClaimsFailure(), GetInviteClaimsFailReason::NotFound);
  removed = false;
  adapter->RemoveInviteAcknowledgements([&] { removed = true; }, [] { ADD_FAILURE() << "the removal failed"; });
  ASSERT_TRUE(Until([&] { return removed; }));
  EXPECT_EQ(ReadCount(), 0);
}

TEST_F(InviteAdapterTest, FailuresReachTheirCallbacksWithTheirLogLines) {
  StartServices();
  Other installer = NewOther();
  // A count whose text is JSON with the right total but not the record.
  InstallFor(installer, "device-1", nlohmann::json{{"total_count", 1}}.dump());
  EXPECT_EQ(ReadCount(), std::nullopt);
  EXPECT_TRUE(log.Contains("GetInviteAcknowledgementCount encountered an error: "));

  // From here on nothing answers, and every call still has to end in its failure callback; one
  // that called neither would run into the time limit of Until.
  server.Stop();
  EXPECT_EQ(ReadCount(), std::nullopt);
  EXPECT_EQ(ClaimsFailure(), GetInviteClaimsFailReason::Unknown);
  EXPECT_EQ(LastClaimFailure(), GetLastInviteClaimFailReason::Unknown);
  EXPECT_TRUE(log.Contains("GetInviteClaims encountered an error: "));
  EXPECT_TRUE(log.Contains("GetLastInviteClaim encountered an error: "));
  EXPECT_EQ(Claim(1).failure, CreateInviteClaimFailReason::Unknown);
  bool failed = false;
  adapter->RemoveInviteClaims([] { ADD_FAILURE() << "no server, no removal"; }, [&] { failed = true; });
  EXPECT_TRUE(Until([&] { return failed; }));
  server.Start();
}

// The service over the same adapter: the refresh rule and the claims.
class InviteServiceTest : public InviteAdapterTest {
 protected:
  // The adapter became ready during StartServices and reported that to `calls`, before this
  // service existed. The service is therefore made on a ready adapter, and its first refresh is
  // asked for by hand.
  void StartService() {
    StartServices();
    host = engine::GameObject::Create(AppsflyerMono::kObjectName)->AddComponent<AppsflyerMono>();
    host->Init(services->persistence.get(), nullptr);
    invites = std::make_unique<InviteService>(mono.get(), services->user.get(), services->persistence.get(),
                                              services->analytics.get(), host, services->time.get(), adapter.get());
    invites->OnInit();
    // As the adapter does when it becomes ready.
    invites->RefreshInviteInfo(true);
    SettleQuiet();
    RunFrames(2);
  }
  // The service was given plain pointers to the adapter and to the account services, so it is
  // destroyed before the base class releases them.
  void StopServices() override {
    if (invites) invites->OnDestroy();
    invites.reset();
    InviteAdapterTest::StopServices();
  }
  // Moves the engine's wall clock forward between the pause and the resume, so a long absence
  // costs the test no real time.
  void Resume(double afterSeconds) {
    engine().SendPause(true);
    engine().wallClock().Advance(afterSeconds);
    engine().SendPause(false);
    SettleQuiet();
    RunFrames(2);
  }
  // Counts the reads by every client since the server began counting, so tests compare it with a
  // number taken earlier and not with a fixed one.
  int Reads() { return server->CallCount("database/GET"); }
  // A link as the attribution SDK hands it to its host.
  void Link(bool deferred, const std::string& key, const std::map<std::string, std::string>& parameters) {
    // The link goes to the host component and not to the service, so the tests cover the way from
    // one to the other. Once this returns, requests caused by the link have had time to end, and a
    // test may check that nothing was written.
    attribution::DeepLink link;
    link.status = "found";
    link.isDeferred = deferred;
    link.deepLinkValue = key;
    for (const auto& [name, value] : parameters) link.parameters[name] = value;
    host->HandleDeepLink(&link);
    SettleQuiet();
    RunFrames(2);
  }
  // Null while no install through this referrer was acknowledged, otherwise an object with one
  // entry for each device.
  nlohmann::json FromEntries(const std::string& referrer) {
    return Node("invite_acknowledgements/" + referrer + "/from");
  }

  AppsflyerMono* host = nullptr;
  std::unique_ptr<InviteService> invites;
};

TEST_F(InviteServiceTest, AResumeRefreshesOnlyAfterTheInterval) {
  StartService();
  const int reads = Reads();
  // The two resumes add up: 599 s is too early, and 1 s more makes 600 s since the refresh in
  // StartService. A skipped refresh must not restart the interval, or the second resume would be
  // too early as well.
  Resume(599);
  EXPECT_EQ(Reads(), reads) << "599 s after the last refresh";
  EXPECT_TRUE(log.Contains("RefreshInviteInfo: No need to refresh."));
  Resume(1);
  EXPECT_EQ(Reads(), reads + 3) << "the count, the claims and the last claim";
}

TEST_F(InviteServiceTest, ClaimsCountOnlyWhatWasAcknowledged) {
  StartService();
  std::vector<Other> installers;
  for (int i = 0; i < 3; ++i) {
    installers.push_back(NewOther());
    InstallFor(installers.back(), "device-" + std::to_string(i));
  }
  int installs = 0;
  int claimsUpdated = 0;
  const auto installHandler = [&] { ++installs; };
  const auto claimHandler = [&] { ++claimsUpdated; };
  // The handlers are kept in named variables because the same ones are needed again to unsubscribe
  // at the end.
  const Event<>::Handler onInstall = Event<>::Handler::From(installHandler);
  const Event<>::Handler onClaim = Event<>::Handler::From(claimHandler);
  invites->OnInviteInstallReceived.Subscribe(onInstall);
  invites->OnClaimRewardUpdated.Subscribe(onClaim);
  invites->RefreshInviteInfo(true);
  ASSERT_TRUE(Until([&] { return invites->TotalInviteCount() == 3; }));
  // One refresh that finds three new installs raises one event, not three.
  EXPECT_EQ(installs, 1);
  EXPECT_TRUE(invites->ClaimedInviteCounts().empty());

  // The number of writes before the claim. The installers have written too, so only the difference
  // says something about this claim.
  const int writes = server->CallCount("database/PUT");
  std::optional<CreateInviteClaimFailReason> refused;
  invites->ClaimInviteReward(
      5, [](const InviteClaim&) { ADD_FAILURE(); }, [&](auto reason) { refused = reason; });
  // Read without waiting: 5 is more than the 3 acknowledged, and the service has to answer before
  // ClaimInviteReward returns.
  EXPECT_EQ(refused, CreateInviteClaimFailReason::Unknown) << "refused at once";
  SettleQuiet();
  EXPECT_EQ(server->CallCount("database/PUT"), writes) << "without a request";

  std::optional<int64_t> claimed;
  invites->ClaimInviteReward(
      3, [&](const InviteClaim& claim) { claimed = claim.InviteAcknowledgementCount; }, [](auto) { ADD_FAILURE(); });
  ASSERT_TRUE(Until([&] { return claimed.has_value(); }));
  EXPECT_EQ(claimsUpdated, 1);
  EXPECT_TRUE(invites->IsRewardClaimed(3));
  EXPECT_EQ(invites->LastClaimedInviteCount(), 3);

  // 3 is within the acknowledged total, so the limit that stopped 5 does not apply, and the
  // refusal comes from the claim that already exists.
  std::optional<CreateInviteClaimFailReason> again;
  invites->ClaimInviteReward(
      3, [](const InviteClaim&) { ADD_FAILURE(); }, [&](auto reason) { again = reason; });
  ASSERT_TRUE(Until([&] { return again.has_value(); }));
  EXPECT_EQ(again, CreateInviteClaimFailReason::AlreadyReferenced);

  // A restart reads the claims back.
  invites->RefreshInviteInfo(true);
  SettleQuiet();
  RunFrames(2);
  // The list still has a single 3: a refresh replaces the claims known so far with those it read
  // and does not append to them.
  EXPECT_EQ(invites->ClaimedInviteCounts(), std::vector<int64_t>{3});

  server.Stop();
  invites->RefreshInviteInfo(true);
  SettleQuiet();
  RunFrames(2);
  EXPECT_EQ(invites->TotalInviteCount(), 3) << "the counts keep their last values";
  EXPECT_EQ(invites->ClaimedInviteCounts(), std::vector<int64_t>{3});
  EXPECT_TRUE(log.Contains("GetInviteAcknowledgementCount Failed"));
  server.Start();
  // The handlers refer to counters that live in this test's body, while the service lives on until
  // StopServices, so they are taken off before the body ends.
  invites->OnInviteInstallReceived.Unsubscribe(onInstall);
  invites->OnClaimRewardUpdated.Unsubscribe(onClaim);
}

TEST_F(InviteServiceTest, OnlyADeferredInviteLinkIsAcknowledgedAndEachReferrerOnce) {
  StartService();
  Other a = NewOther();
  Other c = NewOther();
  // An invite link carries the referrer's provider id in deep_link_sub1 and a second id in
  // deep_link_sub2; a deferred link is acknowledged only with both.
  const std::map<std::string, std::string> fromA = {{"deep_link_sub1", a.uid}, {"deep_link_sub2", "velk-a"}};
  Link(false, "invite", fromA);
  EXPECT_TRUE(FromEntries(a.uid).is_null()) << "a direct link is ignored";

  Link(true, "invite", fromA);
  ASSERT_TRUE(Until([&] { return FromEntries(a.uid).is_object(); }));
  EXPECT_EQ(FromEntries(a.uid).size(), 1u);
  ASSERT_TRUE(invites->InviteDeepLinkDataMap().contains(a.uid));
  EXPECT_TRUE(invites->InviteDeepLinkDataMap().at(a.uid).IsValidated);
  const nlohmann::json entries = FromEntries(a.uid);
  // The entry's key is this device's identifier, which is what limits a device to one
  // acknowledgement under a referrer.
  EXPECT_EQ(entries.begin().key(), engine().application().deviceUniqueIdentifier);

  Link(true, "invite", fromA);
  EXPECT_TRUE(log.Contains("Invite Deep Link is already called before"));

  // Only the referrer's provider id: recorded as invalid, and it blocks later links from it.
  Link(true, "invite", {{"deep_link_sub1", c.uid}});
  ASSERT_TRUE(invites->InviteDeepLinkDataMap().contains(c.uid));
  EXPECT_FALSE(invites->InviteDeepLinkDataMap().at(c.uid).IsDeepLinkDataValid);
  // This link is complete, but the earlier one already left an entry for the same referrer in the
  // map. It is therefore treated as a repeat and nothing is written for `c`.
  Link(true, "invite", {{"deep_link_sub1", c.uid}, {"deep_link_sub2", "velk-c"}});
  EXPECT_TRUE(FromEntries(c.uid).is_null());
  EXPECT_FALSE(log.Contains(a.uid)) << "invite parameters are never logged by value";
}

TEST_F(InviteServiceTest, ALinkFromBeforeTheAccountWasReadyIsAcknowledgedAtTheReplay) {
  StartServices();
  host = engine::GameObject::Create(AppsflyerMono::kObjectName)->AddComponent<AppsflyerMono>();
  host->Init(services->persistence.get(), nullptr);
  Other a = NewOther();
  // The host keeps the link while the service has no ready adapter.
  FirebaseInviteAdapter idle(nullptr, services->time.get(), kAddress, services->dispatcher.get());
  invites = std::make_unique<InviteService>(mono.get(), services->user.get(), services->persistence.get(),
                                            services->analytics.get(), host, services->time.get(), &idle);
  invites->OnInit();
  Link(true, "invite", {{"deep_link_sub1", a.uid}, {"deep_link_sub2", "velk-a"}});
  // The link must not be entered in the map yet. An entry would make the later replay look like a
  // repeat, and the install would never be acknowledged.
  EXPECT_TRUE(invites->InviteDeepLinkDataMap().empty());
  invites->OnDestroy();

  invites = std::make_unique<InviteService>(mono.get(), services->user.get(), services->persistence.get(),
                                            services->analytics.get(), host, services->time.get(), adapter.get());
  invites->OnInit();
  // Called by hand because the adapter reported its readiness to `calls` long before. This is the
  // step at which the service picks up the link the host kept.
  invites->OnProviderReady();
  ASSERT_TRUE(Until([&] { return FromEntries(a.uid).is_object(); }));
  EXPECT_EQ(FromEntries(a.uid).size(), 1u);
}

TEST_F(InviteServiceTest, AStoredLinkMapThatDoesNotReadIsKeptAsideAndStartsEmpty) {
  StartServices();
  // An object whose value is a plain string where a link record belongs, so the JSON itself is
  // valid and only the reading of the record fails.
  services->persistence->SetValue(InviteService::InviteDeepLinkDataMapKey, Json{{"someone", "not a record"}});
  invites = std::make_unique<InviteService>(mono.get(), services->user.get(), services->persistence.get(),
                                            services->analytics.get(), nullptr, services->time.get(), adapter.get());
  invites->OnInit();
  invites->OnProviderReady();
  EXPECT_TRUE(invites->InviteDeepLinkDataMap().empty());
  EXPECT_EQ(log.Count("invite_deep_link_data_map.corrupt"), 1u);
  // The copy is the old value dumped to text, which is why it is compared with a string and not
  // with the object itself.
  EXPECT_EQ(services->persistence->GetValue("invite_deep_link_data_map.corrupt", nullptr),
            Json(Json{{"someone", "not a record"}}.dump()));
  // The original key now holds an empty object, so the bad value is not met again at the next
  // start.
  EXPECT_EQ(services->persistence->GetValue(InviteService::InviteDeepLinkDataMapKey, nullptr), Json::object());
}

TEST_F(InviteServiceTest, SharingBeforeTheAccountHasAnIdFails) {
  StartServices();
  FirebaseInviteAdapter idle(nullptr, services->time.get(), kAddress, services->dispatcher.get());
  invites = std::make_unique<InviteService>(mono.get(), services->user.get(), services->persistence.get(),
                                            services->analytics.get(), nullptr, services->time.get(), &idle);
  invites->OnInit();
  std::optional<GenerateLinkFailReason> reason;
  // An adapter without an auth service has no provider id to put in a link. The failure arrives
  // during the call, so `reason` is checked without waiting, and neither of the other two
  // callbacks may run.
  invites->GenerateAndShareLink([](const std::string&) { ADD_FAILURE(); }, [](const std::string&) { ADD_FAILURE(); },
                                [&](GenerateLinkFailReason r, const std::string&) { reason = r; });
  EXPECT_EQ(reason, GenerateLinkFailReason::ProviderIdNotFound);
  // `idle` is a local of this test and is gone before the fixture's StopServices runs, so the
  // service that points to it has to be destroyed here.
  invites->OnDestroy();
  invites.reset();
}

}  // namespace
