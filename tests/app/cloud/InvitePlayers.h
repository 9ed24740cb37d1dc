/*
 * Plays further players against the cloud a test runs on. One helper signs a player in on a client
 * of its own and opens a database for it; the other takes that player and records an install under
 * a referrer's node. Both start an asynchronous call and then wait on a local flag through the
 * caller's `settle`, which has to deliver callbacks for the flag to change.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/utils/DateTime.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/Database.h"
#include "services/backend_base/InviteRecords.h"

namespace invite_testing {

constexpr const char* kAddress = "isles-local.database";

// Another player: an account and a database client of its own.
struct OtherPlayer {
  // The later members are built from raw pointers to the earlier ones. Members are destroyed last
  // to first, so the client outlives both.
  std::unique_ptr<cloud::CloudClient> client;
  std::unique_ptr<cloud::AuthClient> auth;
  std::unique_ptr<cloud::Database> database;
  std::string uid;
};

// Signs a new player in anonymously; `settle` runs the callbacks until its
// condition holds.
inline OtherPlayer NewOtherPlayer(cloud::CloudSettings settings,
                                  const std::function<bool(std::function<bool()>)>& settle) {
  OtherPlayer other;
  other.client = std::make_unique<cloud::CloudClient>(std::move(settings));
  other.auth = std::make_unique<cloud::AuthClient>(other.client.get(), std::filesystem::path());
  bool done = false;
  other.auth->SignInAnonymously([&](const cloud::TaskResult&) { done = true; });
  // EXPECT, because a function that returns a value can't use ASSERT; the uid read below still
  // relies on a signed-in user.
  EXPECT_TRUE(settle([&] { return done; }));
  other.uid = other.auth->CurrentUser()->uid;
  other.database = std::make_unique<cloud::Database>(other.client.get(), other.auth.get(), kAddress);
  return other;
}

// `installer` installs through `referrer`'s link as its own adapter would;
// `countText` replaces the count it writes when given.
inline void InstallThrough(OtherPlayer& installer, const std::string& referrer, const std::string& device,
                           const std::function<bool(std::function<bool()>)>& settle,
                           const nlohmann::json& countText = nullptr) {
  using backend_base::InviteAcknowledgement;
  using backend_base::InviteAcknowledgementCount;
  const std::string text =
      InviteAcknowledgement(device, "velk", installer.uid, DateTime::FromUnixSeconds(1)).ToJson().dump();
  bool done = false;
  installer.database->Child("invite_acknowledgements/" + referrer)
      .RunTransaction(
          [&](cloud::MutableData& node) {
            // Without a "from" entry the lookup gives null, which becomes an object at the first
            // assignment.
            nlohmann::json from = node.value.is_object() ? node.value["from"] : nlohmann::json::object();
            from[device] = text;
            // The count is taken after the insert: a second device makes it 2, while the same
            // device again overwrites its entry and leaves it unchanged.
            node.value = {{"from", from},
                          {"count", countText.is_null()
                                        ? nlohmann::json(InviteAcknowledgementCount(static_cast<int64_t>(from.size()),
                                                                                    DateTime::FromUnixSeconds(1))
                                                             .ToJson()
                                                             .dump())
                                        : countText}};
            return cloud::TransactionStep::Commit;
          },
          [&](const cloud::TaskResult& result, bool committed, const cloud::DataSnapshot&) {
            EXPECT_TRUE(result.IsCompleted() && committed);
            done = true;
          });
  ASSERT_TRUE(settle([&] { return done; }));
}

}  // namespace invite_testing
