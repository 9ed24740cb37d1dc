#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/cloud/CloudServiceFixture.h"
#include "services/accounts/firebase/FirebaseStorageService.h"
#include "support/AccountServices.h"

namespace cloud_testing {

// The cloud account and the file storage over the real cloud server on
// loopback, as the game builds them; a test's own services come in
// StartMore and go in StopMore.
class StorageServiceTest : public CloudServiceTest {
 protected:
  void SetUp() override {
    CloudServiceTest::SetUp();
    server->EnableTestHooks(true);
  }
  void StartServices() override {
    cloud::CloudSettings settings{server.url(), server.key(), ProjectFile(), main.poster()};
    settings.timeoutSeconds = 2;
    client = std::make_unique<cloud::CloudClient>(std::move(settings));
    firebase = std::make_unique<FirebaseService>(client.get());
    services =
        std::make_unique<testing_support::AccountServices>(mono.get(), firebase.get(), AnalyticsAdapterMap(), false);
    auth = services->auth.get();
    storage = NewStorage();
    StartMore();
    auth->OnInit();
    storage->OnInit();
  }
  void StopServices() override {
    StopMore();
    if (storage) storage->OnDestroy();
    storage.reset();
    auth = nullptr;
    services.reset();
    CloudServiceTest::StopServices();
  }
  virtual void StartMore() {}
  virtual void StopMore() {}
  std::unique_ptr<FirebaseStorageService> NewStorage(bool verbose = true) {
    return std::make_unique<FirebaseStorageService>(auth, services->dispatcher.get(), CompressionType::SevenZip,
                                                    "isles-local.storage", verbose);
  }

  // Frames and client completions until the condition holds.
  bool Until(const std::function<bool()>& done) {
    return Settle([&] {
      RunFrames(1);
      return done();
    });
  }
  // The storage ready, and the signed-in uid known.
  void StartReady() {
    StartServices();
    ASSERT_TRUE(Until([&] { return storage->IsInitialized(); }));
    uid = auth->GetUserId();
    ASSERT_FALSE(uid.empty());
  }

  std::unique_ptr<testing_support::AccountServices> services;
  FirebaseAuthService* auth = nullptr;
  std::unique_ptr<FirebaseStorageService> storage;
  std::string uid;
};

}  // namespace cloud_testing
