#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameserver/server/AccountDataStore.h"
#include "platform/gameserver/server/ClanStore.h"
#include "platform/gameserver/server/CompetitionStore.h"
#include "platform/gameserver/server/SocialStore.h"

namespace gameserver {

struct UserRow {
  std::string id;
  std::string username;
  int64_t created = 0;
};

struct SessionRow {
  std::string tokenHash;
  std::string refreshHash;
  std::string userId;
  std::string vars;  // JSON object text
  int64_t created = 0;
  int64_t expiresAt = 0;
  int64_t refreshExpiresAt = 0;
  bool revoked = false;
};

struct Counts {
  int64_t users = 0;
  int64_t credentials = 0;
  int64_t sessions = 0;
  int64_t revoked = 0;
  int64_t notifications = 0;
  int64_t messages = 0;
};

// One notification of a user; `seq` orders them, oldest first.
struct NotificationRow {
  int64_t seq = 0;
  std::string id;
  std::string userId;
  std::string subject;
  std::string content;  // JSON text
  int32_t code = 0;
  std::string senderId;
  std::string createTime;  // ISO 8601, UTC
};

// One stored message of a chat channel; `seq` orders them, oldest first.
struct MessageRow {
  int64_t seq = 0;
  std::string id;
  std::string channelId;
  int32_t code = 0;
  std::string senderId;
  std::string username;
  std::string content;  // JSON text
  std::string createTime;
  std::string updateTime;
  std::string roomName;
  std::string groupId;
  std::string userIdOne;
  std::string userIdTwo;
};

// The server's whole storage, kept narrow so another database can stand
// behind it. Every call runs inside the transaction Begin opened; the SQL is
// plain enough for any SQL database. Throws std::runtime_error on a failure
// of the database itself.
class Store {
 public:
  virtual ~Store() = default;

  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  virtual std::optional<UserRow> FindUser(const std::string& id) = 0;
  virtual bool UsernameTaken(const std::string& username) = 0;
  virtual void AddUser(const UserRow& user) = 0;

  // The user holding the credential, and its stored secret (a password hash
  // for e-mail, empty otherwise).
  struct Credential {
    std::string userId;
    std::string secret;
  };
  virtual std::optional<Credential> FindCredential(const std::string& kind, const std::string& subject) = 0;
  virtual void AddCredential(const std::string& kind, const std::string& subject, const std::string& userId,
                             const std::string& secret) = 0;
  // False when the user holds no such credential.
  virtual bool RemoveCredential(const std::string& kind, const std::string& subject, const std::string& userId) = 0;

  virtual void AddSession(const SessionRow& session) = 0;
  virtual std::optional<SessionRow> FindSessionByToken(const std::string& tokenHash) = 0;
  virtual std::optional<SessionRow> FindSessionByRefresh(const std::string& refreshHash) = 0;
  virtual void RevokeSession(const std::string& tokenHash) = 0;
  // Makes every session of the user expired, token and refresh, as of `now`.
  virtual void ExpireSessions(const std::string& userId, int64_t now) = 0;

  // Notifications, oldest first, after `afterSeq` (0: from the first).
  virtual int64_t AddNotification(const NotificationRow& row) = 0;
  virtual std::vector<NotificationRow> ListNotifications(const std::string& userId, int64_t afterSeq, int limit) = 0;
  // Only the user's own; the number deleted.
  virtual int64_t DeleteNotifications(const std::string& userId, const std::vector<std::string>& ids) = 0;
  // The user's own notification of that id, if any.
  virtual std::optional<NotificationRow> FindNotification(const std::string& userId, const std::string& id) = 0;
  // Replaces the content of the user's own notification of that id.
  virtual void UpdateNotificationContent(const std::string& userId, const std::string& id,
                                         const std::string& content) = 0;

  virtual int64_t AddMessage(const MessageRow& row) = 0;
  virtual std::optional<MessageRow> FindMessage(const std::string& channelId, const std::string& messageId) = 0;
  virtual void RemoveMessage(const std::string& messageId) = 0;
  // A stored message of any channel.
  virtual std::optional<MessageRow> FindMessageById(const std::string& messageId) = 0;
  // A page of the channel: forward, oldest first from after `fromSeq`; else
  // newest first from before `fromSeq` (0: from either end).
  virtual std::vector<MessageRow> ListMessages(const std::string& channelId, int64_t fromSeq, bool forward,
                                               int limit) = 0;

  virtual void AddGroup(const std::string& id, const std::string& name) = 0;
  virtual bool GroupExists(const std::string& id) = 0;
  virtual void AddGroupMember(const std::string& groupId, const std::string& userId) = 0;
  virtual bool IsGroupMember(const std::string& groupId, const std::string& userId) = 0;
  virtual std::optional<std::string> FindGroupName(const std::string& id) = 0;
  // The groups (clans) the user belongs to, first joined first.
  virtual std::vector<std::string> ListGroupsOfUser(const std::string& userId) = 0;
  virtual std::vector<std::string> ListGroupMembers(const std::string& groupId) = 0;

  // Friend edges go both ways.
  virtual void AddFriend(const std::string& userId, const std::string& friendId) = 0;
  virtual std::vector<std::string> ListFriends(const std::string& userId) = 0;

  // The leaderboards' and tournaments' scores.
  virtual CompetitionStore& Competitions() = 0;
  // The accounts' properties and the users' game data.
  virtual AccountDataStore& AccountData() = 0;
  // Friendships with their states from each side.
  virtual SocialStore& Social() = 0;
  // The clans' details and every user's place in a group.
  virtual ClanStore& Clans() = 0;

  virtual Counts Count() = 0;
};

// SQLite at `file`, or in memory for ":memory:". Makes the tables it lacks.
std::unique_ptr<Store> OpenSqliteStore(const std::string& file);

}  // namespace gameserver
