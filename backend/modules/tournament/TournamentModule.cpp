/*
 * Turns each tournament operation into one backend call. Where an operation has inputs, the method
 * moves them into a request struct, then gives Call the RPC id, that struct and the two callbacks,
 * with the reply type as the template argument. None of these methods is a coroutine: each returns
 * the task it gets from Call or CallDroppingData, so everything after the request is built happens
 * behind those helpers. The structs are filled by position, so the values in the braces must
 * follow the member order in TournamentRequests.h, which in places differs from the order of the
 * method's parameters.
 */
#include "backend/modules/tournament/TournamentModule.h"

#include <utility>

namespace backend::tournament {

async::Task<void> TournamentModule::ListTournamentsForUser(OnSuccess<TournamentList> handleOnSuccess,
                                                           OnFailure handleOnFailure, bool isSilent) {
  // No request struct goes with this call, because the operation has no inputs: the user is not
  // named here but is the session's own. The template argument fixes the type the success callback
  // receives, so it has to match the OnSuccess type in the signature.
  return Call<TournamentList>(RpcId::ListTournamentsForUser(), std::move(handleOnSuccess), std::move(handleOnFailure),
                              isSilent);
}

async::Task<void> TournamentModule::ListTournamentInfosForUser(OnSuccess<std::vector<TournamentInfo>> handleOnSuccess,
                                                               OnFailure handleOnFailure, bool isSilent) {
  // The reply type is a plain vector here, not a list model as in the method above, so the
  // callback gets the infos directly.
  return Call<std::vector<TournamentInfo>>(RpcId::ListTournamentInfosForUser(), std::move(handleOnSuccess),
                                           std::move(handleOnFailure), isSilent);
}

async::Task<void> TournamentModule::ListTournamentWinners(
    std::string tournamentId, std::optional<DateTime> tournamentEndTime, std::optional<int64_t> rankLimit,
    OnSuccess<TournamentWinnersList> handleOnSuccess, OnFailure handleOnFailure, bool isSilent,
    std::optional<int32_t> limit, std::optional<std::string> cursor) {
  // End time, rank limit and page limit are handed on exactly as they came, so an absent one stays
  // absent in the request. RankLimit and Limit are separate values: a call with rankLimit 10 and
  // the default limit sends rank_limit 10 and limit 100.
  return Call<TournamentWinnersList>(
      RpcId::ListTournamentWinners(),
      ListTournamentWinnersReq{std::move(tournamentId), tournamentEndTime, rankLimit, limit, std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> TournamentModule::ListUsersTournamentResults(
    std::string tournamentId, std::optional<int64_t> rankLimit, OnSuccess<TournamentWinnersList> handleOnSuccess,
    OnFailure handleOnFailure, bool isSilent, std::optional<int32_t> limit, std::optional<std::string> cursor) {
  // The reply type is the same as for the winners, but this request has no end time, so the rank
  // limit comes straight after the id. Keep rankLimit before limit: an optional of one integer
  // width converts implicitly to the other, so swapping them would still compile and send each
  // under the other's name.
  return Call<TournamentWinnersList>(
      RpcId::ListUsersTournamentResults(),
      ListUsersTournamentResultsReq{std::move(tournamentId), rankLimit, limit, std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> TournamentModule::CreateTournamentRecordsForUser(
    std::vector<std::string> tournamentIds, int64_t score, int64_t subScore,
    OnSuccess<std::vector<TournamentRecord>> handleOnSuccess, OnFailure handleOnFailure) {
  // One score and one sub-score cover the whole list of ids, and the reply is a vector of records.
  // No silent flag is offered to the caller, so Call is left to its own default for it.
  return Call<std::vector<TournamentRecord>>(
      RpcId::CreateTournamentRecordsForUser(),
      CreateTournamentRecordsForUserReq{std::move(tournamentIds), score, subScore}, std::move(handleOnSuccess),
      std::move(handleOnFailure));
}

async::Task<void> TournamentModule::CreateRandomTournamentRecords(
    int32_t count, OnSuccess<std::vector<TournamentRecord>> handleOnSuccess, OnFailure handleOnFailure) {
  // The count is widened from 32 to 64 bits to fit the request's member, which cannot lose a
  // value. That member is called Score but is written as "count", so a count of 5 is sent as count
  // 5 and no score is involved.
  return Call<std::vector<TournamentRecord>>(RpcId::CreateRandomTournamentRecords(),
                                             CreateRandomTournamentRecordsReq{int64_t{count}},
                                             std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> TournamentModule::ListTournamentRecords(std::string tournamentId,
                                                          OnSuccess<TournamentRecordsList> handleOnSuccess,
                                                          OnFailure handleOnFailure,
                                                          std::optional<DateTime> tournamentEndTime, int32_t limit,
                                                          std::optional<std::string> cursor) {
  // The limit is a plain int32_t going into an optional member, so it is present in every request
  // made here; a caller who leaves it out sends 100. The end time and cursor can still be absent.
  return Call<TournamentRecordsList>(
      RpcId::ListTournamentRecords(),
      ListTournamentRecordsReq{std::move(tournamentId), tournamentEndTime, limit, std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> TournamentModule::ListTournamentRecordsByUserIds(std::string tournamentId,
                                                                   std::vector<std::string> userIds,
                                                                   OnSuccess<TournamentRecordsList> handleOnSuccess,
                                                                   OnFailure handleOnFailure,
                                                                   std::optional<DateTime> tournamentEndTime,
                                                                   int32_t limit, std::optional<std::string> cursor) {
  // The end time goes ahead of the user ids to match the struct, although the method takes it
  // after the callbacks. The ids are moved, so a long list is not copied on its way into the
  // request.
  return Call<TournamentRecordsList>(RpcId::ListTournamentRecordsByUserIds(),
                                     ListTournamentRecordsByUserIdsReq{std::move(tournamentId), tournamentEndTime,
                                                                       std::move(userIds), limit, std::move(cursor)},
                                     std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> TournamentModule::ListTournamentRecordsByFriends(std::string tournamentId,
                                                                   OnSuccess<TournamentRecordsList> handleOnSuccess,
                                                                   OnFailure handleOnFailure,
                                                                   std::optional<DateTime> tournamentEndTime,
                                                                   int32_t limit, std::optional<std::string> cursor) {
  // No user ids are sent: which friends count is left to the server, and the request carries the
  // same four values as ListTournamentRecords. Only the RPC id and the struct's type set the two
  // calls apart.
  return Call<TournamentRecordsList>(
      RpcId::ListTournamentRecordsByFriends(),
      ListTournamentRecordsByFriendsReq{std::move(tournamentId), tournamentEndTime, limit, std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> TournamentModule::ListTournamentRecordsByGroupId(std::string tournamentId, DateTime tournamentEndTime,
                                                                   std::string tournamentGroupId,
                                                                   OnSuccess<TournamentRecordsList> handleOnSuccess,
                                                                   OnFailure handleOnFailure, int32_t limit,
                                                                   std::optional<std::string> cursor) {
  // A group is addressed by tournament id, end time and group id together, so the end time is a
  // plain DateTime that the caller must supply. GetTournamentGroup takes the same three values.
  return Call<TournamentRecordsList>(
      RpcId::ListTournamentRecordsByGroupId(),
      ListTournamentRecordsByGroupIdReq{std::move(tournamentId), tournamentEndTime, std::move(tournamentGroupId), limit,
                                        std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> TournamentModule::ListTournamentRecordsByClanId(std::string tournamentId, std::string clanId,
                                                                  OnSuccess<TournamentRecordsList> handleOnSuccess,
                                                                  OnFailure handleOnFailure,
                                                                  std::optional<DateTime> tournamentEndTime,
                                                                  int32_t limit, std::optional<std::string> cursor) {
  // The end time sits between the two ids in the struct, whereas the method takes the ids side by
  // side. Both ids are strings, so exchanging them here or at a call site would compile and ask
  // for the wrong records.
  return Call<TournamentRecordsList>(RpcId::ListTournamentRecordsByClanId(),
                                     ListTournamentRecordsByClanIdReq{std::move(tournamentId), tournamentEndTime,
                                                                      std::move(clanId), limit, std::move(cursor)},
                                     std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> TournamentModule::ListTournamentRecordsByClan(std::string tournamentId,
                                                                OnSuccess<TournamentRecordsList> handleOnSuccess,
                                                                OnFailure handleOnFailure,
                                                                std::optional<DateTime> tournamentEndTime,
                                                                int32_t limit, std::optional<std::string> cursor) {
  // Unlike the call by clan id, nothing in this request names a clan, so there is no clan id to
  // fill in or check before calling.
  return Call<TournamentRecordsList>(
      RpcId::ListTournamentRecordsByClan(),
      ListTournamentRecordsByClanReq{std::move(tournamentId), tournamentEndTime, limit, std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> TournamentModule::GetTournamentGroup(std::string tournamentId, DateTime tournamentEndTime,
                                                       std::string tournamentGroupId,
                                                       OnSuccess<TournamentGroup> handleOnSuccess,
                                                       OnFailure handleOnFailure, bool isSilent) {
  // The same key as the records by group, without limit or cursor, since the reply is a single
  // group and not a page.
  return Call<TournamentGroup>(
      RpcId::GetTournamentGroup(),
      GetTournamentGroupReq{std::move(tournamentId), tournamentEndTime, std::move(tournamentGroupId)},
      std::move(handleOnSuccess), std::move(handleOnFailure), isSilent);
}

async::Task<void> TournamentModule::ResetTournament(std::string tournamentIdPrefix, OnDone handleOnSuccess,
                                                    OnFailure handleOnFailure) {
  // CallDroppingData takes no reply type, which is why the success callback is an OnDone without a
  // value. The argument is a prefix and not a full id, so it may stand for more than one
  // tournament.
  return CallDroppingData(RpcId::ResetTournament(), ResetTournamentReq{std::move(tournamentIdPrefix)},
                          std::move(handleOnSuccess), std::move(handleOnFailure));
}

}  // namespace backend::tournament
