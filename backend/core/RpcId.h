/*
 * Turns a single X-macro list of procedure names into static factory functions on a small string
 * wrapper. ISLES_BACKEND_RPC_IDS takes another macro as its argument and applies it to each entry;
 * inside RpcId that macro defines a function named after the entry, whose id text comes from the
 * same token. Module code calls an accessor such as RpcId::GetAccount() and passes the result
 * along with its request. A new procedure therefore needs one new X line and nothing else here,
 * and renaming an entry changes the accessor and the id text together, so the server must know the
 * new name.
 */
#pragma once

#include <string>
#include <utility>

// Every remote procedure of the game server, once, grouped by the module
// that sends it. X(name) is called per id; the id text is the name itself.
#define ISLES_BACKEND_RPC_IDS(X)          \
  /* server */                            \
  X(HealthCheck)                          \
  X(GetForcedUpdate)                      \
  /* time */                              \
  X(GetCurrentTime)                       \
  /* account */                           \
  X(GetAccount)                           \
  X(GetAccountByUserId)                   \
  X(GetAccountByDeviceId)                 \
  X(ListAccounts)                         \
  X(ListAccountsByScore)                  \
  X(UpdateAccountLastOnlineTime)          \
  X(UpdateAccountCountryCode)             \
  X(SendAppData)                          \
  /* profile */                           \
  X(UpdateAccountScore)                   \
  X(UpdateAccountSubScore)                \
  X(UpdateDisplayName)                    \
  X(UpdateAvatarUrl)                      \
  X(SaveFacebookImage)                    \
  X(GetFacebookImage)                     \
  X(GetFacebookImages)                    \
  /* friends */                           \
  X(AddFriend)                            \
  X(SendFriendRequest)                    \
  X(AcceptFriendRequest)                  \
  X(RejectFriendRequest)                  \
  X(CancelFriendRequest)                  \
  X(RemoveFriends)                        \
  X(BlockFriend)                          \
  X(UnblockFriend)                        \
  X(ListFriends)                          \
  X(SearchFriends)                        \
  X(RecommendFriends)                     \
  X(AddRandomFriends)                     \
  X(ReceiveRandomFriendRequests)          \
  X(SendRandomFriendRequests)             \
  X(AcceptRandomFriendRequests)           \
  /* gift */                              \
  X(SendGifts)                            \
  X(ListReceivedGiftGroups)               \
  X(ListSentGiftGroups)                   \
  X(ClaimGifts)                           \
  X(RemoveReceivedGifts)                  \
  X(RemoveSentGifts)                      \
  X(RemoveGiftGroups)                     \
  X(ReceiveRandomGifts)                   \
  X(SendRandomGifts)                      \
  X(ClaimRandomGifts)                     \
  /* clan */                              \
  X(UpdateClanCountryCode)                \
  X(UpdateClanMinLevel)                   \
  X(CreateClan)                           \
  X(GetClan)                              \
  X(ListClans)                            \
  X(RecommendClans)                       \
  X(JoinClan)                             \
  X(AcceptClanMember)                     \
  /* leaderboard */                       \
  X(ListLeaderboardsForUser)              \
  X(ListLeaderboardInfosForUser)          \
  X(ListLeaderboardRecords)               \
  X(ListLeaderboardRecordsByUserIds)      \
  X(ListLeaderboardRecordsByFriends)      \
  X(CreateLeaderboardRecordsForUser)      \
  X(CreateLeaderboardRecordsForUsersClan) \
  X(CreateRandomLeaderboardRecords)       \
  X(ResetLeaderboard)                     \
  /* message */                           \
  X(ReadMessages)                         \
  X(ClaimMessages)                        \
  X(DeleteMessages)                       \
  X(ReceiveRandomInGameMails)             \
  /* tournament */                        \
  X(ListTournamentsForUser)               \
  X(ListTournamentInfosForUser)           \
  X(ResetTournament)                      \
  X(ListTournamentWinners)                \
  X(ListUsersTournamentResults)           \
  X(CreateTournamentRecordsForUser)       \
  X(ListTournamentRecords)                \
  X(ListTournamentRecordsByUserIds)       \
  X(ListTournamentRecordsByFriends)       \
  X(ListTournamentRecordsByGroupId)       \
  X(ListTournamentRecordsByClanId)        \
  X(ListTournamentRecordsByClan)          \
  X(GetTournamentGroup)                   \
  X(CreateRandomTournamentRecords)        \
  /* storage */                           \
  X(SaveGameData)                         \
  X(SaveGameDataWithMeta)                 \
  X(HasGameData)                          \
  X(GetAllGameDataKeys)                   \
  X(LoadGameData)                         \
  X(LoadAllGameData)                      \
  X(RemoveGameData)                       \
  X(RemoveAllGameData)                    \
  /* chat */                              \
  X(RemoveChannelMessages)                \
  /* daily rewards */                     \
  X(CanClaimDailyReward)                  \
  X(ClaimDailyReward)                     \
  X(GetLastDailyReward)                   \
  X(GetDailyRewardHistory)                \
  /* live events */                       \
  X(GetLiveEvent)                         \
  X(ListLiveEvents)                       \
  X(IsUserJoinedLiveEvent)                \
  X(JoinLiveEvent)                        \
  X(GetUsersLastLiveEventCycle)           \
  X(GetUsersLiveEventData)                \
  X(CreateLiveEventClaim)                 \
  X(UpdateLiveEventClaimStatus)           \
  X(EndLiveEvent)                         \
  /* asset */                             \
  X(DownloadAsset)                        \
  X(DownloadAllAssets)                    \
  /* voucher */                           \
  X(CreateVoucher)                        \
  X(ListVouchers)                         \
  X(ClaimVoucher)                         \
  /* invite */                            \
  X(CreateInviteAcknowledgement)          \
  X(CreateInviteClaim)                    \
  X(ReadInviteAcknowledgement)            \
  X(GetInviteAcknowledgementCount)        \
  X(GetLastInviteClaim)                   \
  X(ListInviteAcknowledgements)           \
  X(ListInviteClaims)                     \
  X(ResetInviteClaims)                    \
  X(ResetInviteAcknowledgements)          \
  /* sent by no module */                 \
  X(UpdateAccountCompletedOrderCount)     \
  X(ClaimEnergy)                          \
  X(SendEnergy)                           \
  X(GetUsersNotifications)

namespace backend {

// The name of one remote procedure, so that modules never spell ids
// themselves. Each accessor makes a fresh id; the text is read via Value.
class RpcId {
 public:
  // Being explicit, it keeps a plain string from turning into an id by accident where an RpcId
  // parameter is expected. The text is taken as it comes and is not compared with the list, so it
  // is the accessors that tie ids to listed names. Taking it by value and moving it spares a copy
  // for temporaries.
  explicit RpcId(std::string value) : value_(std::move(value)) {}
  // Returns a reference into this object, so it is valid only while the id lives.
  // RpcId::GetClan().Value() may be used within the same full expression, but a reference kept
  // from it would dangle; hold the RpcId or copy the string instead.
  const std::string& Value() const { return value_; }

// Uses the entry twice: as the function's name and, through the # operator, as its text with
// spelling and case kept. X(GetClan) becomes static RpcId GetClan() { return RpcId("GetClan"); }.
// The # form takes the token unexpanded, while the function name is macro-expanded first, so a
// macro elsewhere with the same name as an entry would make the accessor and the id text differ.
#define ISLES_BACKEND_RPC_ACCESSOR(name) \
  static RpcId name() { return RpcId(#name); }
  // Expands to one accessor per entry. An entry must be a valid identifier, must appear once,
  // since a second one would redeclare the same function, and can't be Value, which is taken by
  // the getter. In the list, every line but the last needs its trailing backslash, and comments
  // must be of the block kind: lines are joined before comments are removed, so a // comment would
  // swallow the entries after it. The helper macro is undefined right after use, to stay out of
  // including files.
  ISLES_BACKEND_RPC_IDS(ISLES_BACKEND_RPC_ACCESSOR)
#undef ISLES_BACKEND_RPC_ACCESSOR

 private:
  // Set at construction, with no setter. It isn't const, so an id can be moved cheaply, as
  // AccountModule does when it moves one into a lambda that sends later.
  std::string value_;
};

}  // namespace backend
