#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "framework/services/IService.h"
#include "framework/utils/Json.h"
#include "services/engagement/ab_tests/ParticipantAbtest.h"

// A/B tests assigned by the panel server, kept on the device for good.
class ICrmService : public virtual IService {
 public:
  using SyncSuccessCallback = std::function<void(const ListAbtestsByParticipantRes& response)>;
  using SyncFailureCallBack = std::function<void(const std::exception& error)>;
  using ListSuccessCallback = std::function<void(const ListAbtestsRes& response)>;

  // Lists the panel's tests (the developer console's view); exactly one
  // callback runs, on the main thread.
  virtual void ListAbtests(ListSuccessCallback onSuccess, SyncFailureCallBack onFailure,
                           std::optional<AbtestStatus> minStatus, std::optional<AbtestStatus> maxStatus,
                           std::optional<std::string> bundleId, int pageSize, int pageNumber) = 0;
  // Registers this user with the panel's tests, `userData` telling of the
  // install; exactly one callback runs, on the main thread.
  virtual void SyncUsersAbtests(SyncSuccessCallback onSuccess, SyncFailureCallBack onFailure,
                                std::optional<Json> userData, std::optional<std::string> userId) = 0;
  // Whether any test, or the one with that key, is stored.
  virtual bool HasAbtest() = 0;
  virtual bool HasAbtest(const std::string& testKey) = 0;
  // Puts this user into that variant here, for this run only.
  virtual void ForceAbtest(const std::string& testKey, const std::string& variantKey) = 0;
  // From test key to participation, in the order they were stored.
  virtual const ParticipationMap& GetTests() = 0;

  // Whether this user takes part in the test with exactly that variant key.
  bool IsInThisVariant(const std::string& testKey, const std::string& variantKey) {
    const ParticipationMap& tests = GetTests();
    const auto it = tests.find(testKey);
    return it != tests.end() && it->second.variant && it->second.variant->Key == variantKey;
  }
};
