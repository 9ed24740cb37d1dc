#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/services/IService.h"
#include "services/engagement/ab_tests/ParticipantAbtest.h"

// A/B tests assigned by the panel server.
class ICrmService : public virtual IService {
 public:
  // Asks the server for this user's participations with `userData`; calls
  // exactly one of the two callbacks.
  virtual void SyncUsersAbtests(std::function<void(const Json& response)> onSuccess,
                                std::function<void(const std::string& error)> onFailure, const Json& userData,
                                const std::optional<std::string>& userId) = 0;
  // From test key to participation.
  virtual const std::map<std::string, ParticipantAbtest>& GetTests() = 0;
  // Whether this user takes part in the test with that variant; false when
  // no assignment is known.
  bool IsInThisVariant(const std::string& testKey, const std::string& variantKey) {
    const std::map<std::string, ParticipantAbtest>& tests = GetTests();
    auto it = tests.find(testKey);
    return it != tests.end() && it->second.variant.Key == variantKey;
  }
};
