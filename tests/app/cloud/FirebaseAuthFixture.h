#pragma once

// The cloud account service over the real cloud server on loopback, as the
// start-up builds it, with every "firebase_auth" event it sends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/cloud/CloudServiceFixture.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/engagement/privacy/GdprService.h"
#include "support/AccountServices.h"

namespace {

using Error = FirebaseAuthError;
constexpr const char* kFlag = FirebaseAuthService::FirebaseAuthIsLoggedOutKey;

struct AuthEvent {
  Json data;
  bool serviceInitialized = false;  // when it was sent
};

// The analytics destination of the test: every "firebase_auth" event as sent,
// with whether the account service had reported itself initialised.
class AuthEvents final : public AbstractAnalyticsAdapter {
 public:
  AuthEvents(std::vector<AuthEvent>* into, FirebaseAuthService** auth)
      : AbstractAnalyticsAdapter(AnalyticsEventType::Framework), into(into), auth(auth) {}
  void TrackCustomEvent(const std::string& name, const Json& data, const PayloadRegistry&,
                        const PayloadRegistry&) override {
    if (name != "firebase_auth") return;
    into->push_back({data, *auth != nullptr && (*auth)->GetStatus() == ServiceStatus::INITIALIZED});
  }

 private:
  std::vector<AuthEvent>* into;
  FirebaseAuthService** auth;
};

class FirebaseAuthServiceTest : public cloud_testing::CloudServiceTest {
 protected:
  void SetUp() override {
    CloudServiceTest::SetUp();
    server->EnableTestHooks(true);
  }

  cloud::CloudSettings Settings() {
    cloud::CloudSettings settings{server.url(), server.key(), cloud_testing::ProjectFile(), main.poster()};
    settings.timeoutSeconds = 2;
    return settings;
  }
  // One launch over the client (none: no cloud address), as the start-up builds it.
  void Launch(std::unique_ptr<cloud::CloudClient> cloudClient, bool verbose = true) {
    client = std::move(cloudClient);
    firebase = std::make_unique<FirebaseService>(client.get());
    AnalyticsAdapterMap adapters;
    adapters.Add(std::make_unique<AuthEvents>(&events, &authPointer));
    services =
        std::make_unique<testing_support::AccountServices>(mono.get(), firebase.get(), std::move(adapters), verbose);
    auth = authPointer = services->auth.get();
    persistence = services->persistence.get();
    user = services->user.get();
    auth->SetPlatform(platformName);
    if (!assetsFolder.empty()) auth->SetAssetsFolder(assetsFolder);
    auth->OnInit();
  }
  void StartServices() override { Launch(std::make_unique<cloud::CloudClient>(Settings())); }
  void StopServices() override {
    authPointer = auth = nullptr;
    services.reset();  // the save on quit
    CloudServiceTest::StopServices();
  }
  void Restart() {
    StopServices();
    events.clear();
    StartServices();
  }

  // Frames and client completions until the condition holds.
  bool Until(const std::function<bool()>& done) {
    return Settle([&] {
      RunFrames(1);
      return done();
    });
  }
  void Quiet() {
    for (int i = 0; i < 3; ++i) {
      SettleQuiet();
      RunFrames(2);
    }
  }
  void StartAndSettle() {
    StartServices();
    ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
    Quiet();
  }
  // The player accepted consent: later launches are not new installs.
  void AcceptConsent() {
    persistence->Set(GdprService::PERSISTENCY__IS_ACCEPTED, true);
    persistence->Set(UserService::INSTALL_RECORDED, true);
  }
  void Resume(double afterSeconds = 1) {
    engine().SendPause(true);
    engine().wallClock().Advance(afterSeconds);
    engine().SendPause(false);
  }
  // Gives the signed-in user an e-mail sign-in and lets a resume's reload see it.
  void AttachEmail(bool verified, const std::string& email = "pat@example.test") {
    ASSERT_EQ(server->AttachEmail(auth->GetUserId(), email, "pat-password", verified), 0);
    const int refreshed = refreshes;
    auth->OnUserRefreshed.Subscribe(Event<>::Handler(this, &FirebaseAuthServiceTest::Refreshed));
    Resume();
    ASSERT_TRUE(Until([&] { return refreshes > refreshed; }));
    auth->OnUserRefreshed.Unsubscribe(Event<>::Handler(this, &FirebaseAuthServiceTest::Refreshed));
    ASSERT_TRUE(auth->IsEmailLoggedIn());
  }

 public:
  // Bound as handlers, from the tests' bodies too.
  void Refreshed() { ++refreshes; }
  void Initialized() { initializedCalls.push_back(auth->GetUserId()); }

 protected:
  std::optional<std::string> FlagText() {
    if (!persistence->Has(kFlag)) return std::nullopt;
    return persistence->GetValue(kFlag, Json()).dump();
  }

  struct Outcome {
    std::optional<Error> error;
    std::string message;
    bool succeeded = false;
    bool done() const { return succeeded || error.has_value(); }
  };
  FirebaseAuthService::SuccessCallback Success(Outcome& o) {
    return [&o] { o.succeeded = true; };
  }
  FirebaseAuthService::FailureCallback Failure(Outcome& o) {
    return [&o](Error e, const std::string& m) {
      o.error = e;
      o.message = m;
    };
  }
  // Runs an operation and checks that nothing answers inside the call.
  Outcome Run(const std::function<void(Outcome&)>& operation) {
    Outcome o;
    operation(o);
    EXPECT_FALSE(o.done()) << "a callback ran inside the call";
    EXPECT_TRUE(Until([&] { return o.done(); }));
    return o;
  }

  std::unique_ptr<testing_support::AccountServices> services;
  FirebaseAuthService* auth = nullptr;
  FirebaseAuthService* authPointer = nullptr;
  CorePersistenceService* persistence = nullptr;
  UserService* user = nullptr;
  std::vector<AuthEvent> events;
  std::vector<std::string> initializedCalls;
  int refreshes = 0;
  // What the next launch runs as, and where it reads the cloud's file.
  std::string platformName = "Linux";
  std::filesystem::path assetsFolder;
};

}  // namespace
