/*
 * Offers the tournament operations as asynchronous methods of one shape: inputs by value, a
 * success and a failure callback that may both be left out, and a task that carries no value.
 * Results travel through the success callback alone, so code that only awaits the task learns
 * neither the data nor whether the call succeeded. The default arguments are part of each
 * request's meaning, because the page size of 100 set here is what gets sent when a caller names
 * none.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/QueuedCallbacks.h"
#include "backend/modules/tournament/TournamentModels.h"
#include "backend/modules/tournament/TournamentRequests.h"

namespace backend::tournament {

// The game server's tournaments for the session's user. Every operation is
// one call whose callback runs on the main thread at the dispatcher's next
// update; any failure reaches the failure callback, which gets nothing, and
// the operation's task completes normally either way. No state of its own.
class TournamentModule final : public CallbackModule {
 public:
  // Being static, the id can be used without an instance; GetModuleId returns the same text, so
  // the two cannot drift apart.
  static constexpr const char* ModuleId = "tournament";
  std::string GetModuleId() override { return ModuleId; }

  // Every parameter has a default, so this can be called with no arguments at all. The callbacks
  // come before isSilent, so changing the flag alone means passing {} for both callbacks first.
  async::Task<void> ListTournamentsForUser(OnSuccess<TournamentList> handleOnSuccess = {},
                                           OnFailure handleOnFailure = {}, bool isSilent = true);
  // Takes the same arguments as the method above but delivers a vector of TournamentInfo, so a
  // handler written for one does not fit the other.
  async::Task<void> ListTournamentInfosForUser(OnSuccess<std::vector<TournamentInfo>> handleOnSuccess = {},
                                               OnFailure handleOnFailure = {}, bool isSilent = true);
  // An absent limit is sent as null, unlike the record pages below.
  async::Task<void> ListTournamentWinners(std::string tournamentId,
                                          std::optional<DateTime> tournamentEndTime = std::nullopt,
                                          std::optional<int64_t> rankLimit = std::nullopt,
                                          OnSuccess<TournamentWinnersList> handleOnSuccess = {},
                                          OnFailure handleOnFailure = {}, bool isSilent = true,
                                          std::optional<int32_t> limit = 100,
                                          std::optional<std::string> cursor = std::nullopt);
  // There is no end time parameter, unlike the winners above. As there, the limit is optional:
  // leaving it out sends 100, while passing std::nullopt sends null.
  async::Task<void> ListUsersTournamentResults(std::string tournamentId,
                                               std::optional<int64_t> rankLimit = std::nullopt,
                                               OnSuccess<TournamentWinnersList> handleOnSuccess = {},
                                               OnFailure handleOnFailure = {}, bool isSilent = true,
                                               std::optional<int32_t> limit = 100,
                                               std::optional<std::string> cursor = std::nullopt);
  // The ids and both scores have no defaults and must be given. The scores are neighbouring
  // int64_t values, so swapping them compiles without a complaint; check the order at each call.
  async::Task<void> CreateTournamentRecordsForUser(std::vector<std::string> tournamentIds, int64_t score,
                                                   int64_t subScore,
                                                   OnSuccess<std::vector<TournamentRecord>> handleOnSuccess = {},
                                                   OnFailure handleOnFailure = {});
  // Served only to tests.
  async::Task<void> CreateRandomTournamentRecords(int32_t count,
                                                  OnSuccess<std::vector<TournamentRecord>> handleOnSuccess = {},
                                                  OnFailure handleOnFailure = {});
  // From here on the record pages take the end time after the callbacks, except for the one by
  // group. To ask for a past end time without callbacks, a caller writes {} twice before it. The
  // limit is a plain int32_t, so it cannot be left null.
  async::Task<void> ListTournamentRecords(std::string tournamentId,
                                          OnSuccess<TournamentRecordsList> handleOnSuccess = {},
                                          OnFailure handleOnFailure = {},
                                          std::optional<DateTime> tournamentEndTime = std::nullopt, int32_t limit = 100,
                                          std::optional<std::string> cursor = std::nullopt);
  // The user ids are required as an argument, but an empty vector is passed on as it is, with no
  // check before the call.
  async::Task<void> ListTournamentRecordsByUserIds(std::string tournamentId, std::vector<std::string> userIds,
                                                   OnSuccess<TournamentRecordsList> handleOnSuccess = {},
                                                   OnFailure handleOnFailure = {},
                                                   std::optional<DateTime> tournamentEndTime = std::nullopt,
                                                   int32_t limit = 100,
                                                   std::optional<std::string> cursor = std::nullopt);
  // Needs no list of users, in contrast to the method above; otherwise the parameters and their
  // defaults are the same.
  async::Task<void> ListTournamentRecordsByFriends(std::string tournamentId,
                                                   OnSuccess<TournamentRecordsList> handleOnSuccess = {},
                                                   OnFailure handleOnFailure = {},
                                                   std::optional<DateTime> tournamentEndTime = std::nullopt,
                                                   int32_t limit = 100,
                                                   std::optional<std::string> cursor = std::nullopt);
  // The end time is required and stands second, ahead of the callbacks, because a group is looked
  // up together with it. The limit then follows the callbacks directly, so argument positions do
  // not carry over from the other record pages.
  async::Task<void> ListTournamentRecordsByGroupId(std::string tournamentId, DateTime tournamentEndTime,
                                                   std::string tournamentGroupId,
                                                   OnSuccess<TournamentRecordsList> handleOnSuccess = {},
                                                   OnFailure handleOnFailure = {}, int32_t limit = 100,
                                                   std::optional<std::string> cursor = std::nullopt);
  // The tournament id comes first and the clan id second. Both are strings, so the compiler will
  // not notice a swap.
  async::Task<void> ListTournamentRecordsByClanId(std::string tournamentId, std::string clanId,
                                                  OnSuccess<TournamentRecordsList> handleOnSuccess = {},
                                                  OnFailure handleOnFailure = {},
                                                  std::optional<DateTime> tournamentEndTime = std::nullopt,
                                                  int32_t limit = 100,
                                                  std::optional<std::string> cursor = std::nullopt);
  // The records of the caller's own clan.
  async::Task<void> ListTournamentRecordsByClan(std::string tournamentId,
                                                OnSuccess<TournamentRecordsList> handleOnSuccess = {},
                                                OnFailure handleOnFailure = {},
                                                std::optional<DateTime> tournamentEndTime = std::nullopt,
                                                int32_t limit = 100, std::optional<std::string> cursor = std::nullopt);
  // Its three required values are the ones ListTournamentRecordsByGroupId starts with, so a caller
  // holding them can fetch both the group and its records.
  async::Task<void> GetTournamentGroup(std::string tournamentId, DateTime tournamentEndTime,
                                       std::string tournamentGroupId, OnSuccess<TournamentGroup> handleOnSuccess = {},
                                       OnFailure handleOnFailure = {}, bool isSilent = true);
  // Served only to tests; whatever the reply's data holds is dropped.
  async::Task<void> ResetTournament(std::string tournamentIdPrefix, OnDone handleOnSuccess = {},
                                    OnFailure handleOnFailure = {});
};

}  // namespace backend::tournament
