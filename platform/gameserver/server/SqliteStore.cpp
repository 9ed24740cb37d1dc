#include <sqlite3.h>

#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/gameserver/server/SqliteStatement.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using sqlite::Statement;

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS users (id VARCHAR(64) PRIMARY KEY, username VARCHAR(128) NOT NULL UNIQUE, "
    "created BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS credentials (kind VARCHAR(16) NOT NULL, subject VARCHAR(512) NOT NULL, "
    "user_id VARCHAR(64) NOT NULL, secret VARCHAR(128) NOT NULL, PRIMARY KEY (kind, subject))",
    "CREATE TABLE IF NOT EXISTS sessions (token_hash VARCHAR(64) PRIMARY KEY, refresh_hash VARCHAR(64) NOT NULL "
    "UNIQUE, user_id VARCHAR(64) NOT NULL, vars TEXT NOT NULL, created BIGINT NOT NULL, expires_at BIGINT NOT NULL, "
    "refresh_expires_at BIGINT NOT NULL, revoked INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS notifications (seq INTEGER PRIMARY KEY AUTOINCREMENT, id VARCHAR(64) NOT NULL "
    "UNIQUE, user_id VARCHAR(64) NOT NULL, subject TEXT NOT NULL, content TEXT NOT NULL, code INTEGER NOT NULL, "
    "sender_id VARCHAR(64) NOT NULL, create_time VARCHAR(32) NOT NULL)",
    "CREATE INDEX IF NOT EXISTS notifications_by_user ON notifications (user_id, seq)",
    "CREATE TABLE IF NOT EXISTS channel_messages (seq INTEGER PRIMARY KEY AUTOINCREMENT, id VARCHAR(64) NOT NULL "
    "UNIQUE, channel_id VARCHAR(256) NOT NULL, code INTEGER NOT NULL, sender_id VARCHAR(64) NOT NULL, username "
    "VARCHAR(128) NOT NULL, content TEXT NOT NULL, create_time VARCHAR(32) NOT NULL, update_time VARCHAR(32) NOT "
    "NULL, room_name TEXT NOT NULL, group_id VARCHAR(64) NOT NULL, user_id_one VARCHAR(64) NOT NULL, user_id_two "
    "VARCHAR(64) NOT NULL)",
    "CREATE INDEX IF NOT EXISTS channel_messages_by_channel ON channel_messages (channel_id, seq)",
    "CREATE TABLE IF NOT EXISTS groups_ (id VARCHAR(64) PRIMARY KEY, name VARCHAR(128) NOT NULL)",
    "CREATE TABLE IF NOT EXISTS group_members (group_id VARCHAR(64) NOT NULL, user_id VARCHAR(64) NOT NULL, "
    "PRIMARY KEY (group_id, user_id))",
    "CREATE TABLE IF NOT EXISTS friends (user_id VARCHAR(64) NOT NULL, friend_id VARCHAR(64) NOT NULL, PRIMARY KEY "
    "(user_id, friend_id))",
};

constexpr const char* kMessageColumns =
    "SELECT seq, id, channel_id, code, sender_id, username, content, create_time, update_time, room_name, group_id, "
    "user_id_one, user_id_two FROM channel_messages ";

constexpr const char* kSessionColumns =
    "SELECT token_hash, refresh_hash, user_id, vars, created, expires_at, refresh_expires_at, revoked FROM sessions ";

class SqliteStore final : public Store {
 public:
  explicit SqliteStore(const std::string& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("storage: cannot open " + file + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    for (const char* sql : kSchema) Run(sql);
    competitions_ = OpenSqliteCompetitionStore(db_);
    accountData_ = OpenSqliteAccountDataStore(db_);
    social_ = OpenSqliteSocialStore(db_);
    clans_ = OpenSqliteClanStore(db_);
  }
  ~SqliteStore() override {
    competitions_.reset();
    accountData_.reset();
    social_.reset();
    clans_.reset();
    sqlite3_close(db_);
  }

  void Begin() override { Run("BEGIN"); }
  void Commit() override { Run("COMMIT"); }
  void Rollback() override { Run("ROLLBACK"); }

  std::optional<UserRow> FindUser(const std::string& id) override {
    Statement s(db_, "SELECT id, username, created FROM users WHERE id = ?");
    s.Bind(id);
    if (!s.Step()) return std::nullopt;
    return UserRow{s.Text(0), s.Text(1), s.Int(2)};
  }
  bool UsernameTaken(const std::string& username) override {
    Statement s(db_, "SELECT id FROM users WHERE username = ?");
    s.Bind(username);
    return s.Step();
  }
  void AddUser(const UserRow& user) override {
    Statement s(db_, "INSERT INTO users (id, username, created) VALUES (?, ?, ?)");
    s.Bind(user.id).Bind(user.username).Bind(user.created).Step();
  }

  std::optional<Credential> FindCredential(const std::string& kind, const std::string& subject) override {
    Statement s(db_, "SELECT user_id, secret FROM credentials WHERE kind = ? AND subject = ?");
    s.Bind(kind).Bind(subject);
    if (!s.Step()) return std::nullopt;
    return Credential{s.Text(0), s.Text(1)};
  }
  void AddCredential(const std::string& kind, const std::string& subject, const std::string& userId,
                     const std::string& secret) override {
    Statement s(db_, "INSERT INTO credentials (kind, subject, user_id, secret) VALUES (?, ?, ?, ?)");
    s.Bind(kind).Bind(subject).Bind(userId).Bind(secret).Step();
  }
  bool RemoveCredential(const std::string& kind, const std::string& subject, const std::string& userId) override {
    Statement s(db_, "DELETE FROM credentials WHERE kind = ? AND subject = ? AND user_id = ?");
    s.Bind(kind).Bind(subject).Bind(userId).Step();
    return s.Changes() > 0;
  }

  void AddSession(const SessionRow& r) override {
    Statement s(db_,
                "INSERT INTO sessions (token_hash, refresh_hash, user_id, vars, created, expires_at, "
                "refresh_expires_at, revoked) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(r.tokenHash).Bind(r.refreshHash).Bind(r.userId).Bind(r.vars).Bind(r.created).Bind(r.expiresAt);
    s.Bind(r.refreshExpiresAt).Bind(int64_t{r.revoked ? 1 : 0}).Step();
  }
  std::optional<SessionRow> FindSessionByToken(const std::string& tokenHash) override {
    return FindSession(std::string(kSessionColumns) + "WHERE token_hash = ?", tokenHash);
  }
  std::optional<SessionRow> FindSessionByRefresh(const std::string& refreshHash) override {
    return FindSession(std::string(kSessionColumns) + "WHERE refresh_hash = ?", refreshHash);
  }
  void RevokeSession(const std::string& tokenHash) override {
    Statement s(db_, "UPDATE sessions SET revoked = 1 WHERE token_hash = ?");
    s.Bind(tokenHash).Step();
  }
  void ExpireSessions(const std::string& userId, int64_t now) override {
    Statement s(db_, "UPDATE sessions SET expires_at = ?, refresh_expires_at = ? WHERE user_id = ?");
    s.Bind(now).Bind(now).Bind(userId).Step();
  }

  int64_t AddNotification(const NotificationRow& r) override {
    Statement s(db_,
                "INSERT INTO notifications (id, user_id, subject, content, code, sender_id, create_time) VALUES "
                "(?, ?, ?, ?, ?, ?, ?)");
    s.Bind(r.id).Bind(r.userId).Bind(r.subject).Bind(r.content).Bind(int64_t{r.code}).Bind(r.senderId);
    s.Bind(r.createTime).Step();
    return sqlite3_last_insert_rowid(db_);
  }
  std::vector<NotificationRow> ListNotifications(const std::string& userId, int64_t afterSeq, int limit) override {
    Statement s(db_,
                "SELECT seq, id, user_id, subject, content, code, sender_id, create_time FROM notifications WHERE "
                "user_id = ? AND seq > ? ORDER BY seq LIMIT ?");
    s.Bind(userId).Bind(afterSeq).Bind(int64_t{limit});
    std::vector<NotificationRow> rows;
    while (s.Step())
      rows.push_back(
          {s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), static_cast<int32_t>(s.Int(5)), s.Text(6), s.Text(7)});
    return rows;
  }
  int64_t DeleteNotifications(const std::string& userId, const std::vector<std::string>& ids) override {
    int64_t deleted = 0;
    for (const std::string& id : ids) {
      Statement s(db_, "DELETE FROM notifications WHERE user_id = ? AND id = ?");
      s.Bind(userId).Bind(id).Step();
      deleted += s.Changes();
    }
    return deleted;
  }

  std::optional<NotificationRow> FindNotification(const std::string& userId, const std::string& id) override {
    Statement s(db_,
                "SELECT seq, id, user_id, subject, content, code, sender_id, create_time FROM notifications WHERE "
                "user_id = ? AND id = ?");
    s.Bind(userId).Bind(id);
    if (!s.Step()) return std::nullopt;
    return NotificationRow{s.Int(0),  s.Text(1), s.Text(2), s.Text(3), s.Text(4), static_cast<int32_t>(s.Int(5)),
                           s.Text(6), s.Text(7)};
  }
  void UpdateNotificationContent(const std::string& userId, const std::string& id,
                                 const std::string& content) override {
    Statement s(db_, "UPDATE notifications SET content = ? WHERE user_id = ? AND id = ?");
    s.Bind(content).Bind(userId).Bind(id).Step();
  }

  int64_t AddMessage(const MessageRow& r) override {
    Statement s(db_,
                "INSERT INTO channel_messages (id, channel_id, code, sender_id, username, content, create_time, "
                "update_time, room_name, group_id, user_id_one, user_id_two) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)");
    s.Bind(r.id).Bind(r.channelId).Bind(int64_t{r.code}).Bind(r.senderId).Bind(r.username).Bind(r.content);
    s.Bind(r.createTime).Bind(r.updateTime).Bind(r.roomName).Bind(r.groupId).Bind(r.userIdOne).Bind(r.userIdTwo);
    s.Step();
    return sqlite3_last_insert_rowid(db_);
  }
  std::optional<MessageRow> FindMessage(const std::string& channelId, const std::string& messageId) override {
    Statement s(db_, (std::string(kMessageColumns) + "WHERE channel_id = ? AND id = ?").c_str());
    s.Bind(channelId).Bind(messageId);
    if (!s.Step()) return std::nullopt;
    return ReadMessage(s);
  }
  void RemoveMessage(const std::string& messageId) override {
    Statement s(db_, "DELETE FROM channel_messages WHERE id = ?");
    s.Bind(messageId).Step();
  }
  std::optional<MessageRow> FindMessageById(const std::string& messageId) override {
    Statement s(db_, (std::string(kMessageColumns) + "WHERE id = ?").c_str());
    s.Bind(messageId);
    if (!s.Step()) return std::nullopt;
    return ReadMessage(s);
  }
  std::vector<MessageRow> ListMessages(const std::string& channelId, int64_t fromSeq, bool forward,
                                       int limit) override {
    const std::string sql =
        std::string(kMessageColumns) + (forward ? "WHERE channel_id = ? AND seq > ? ORDER BY seq ASC LIMIT ?"
                                                : "WHERE channel_id = ? AND seq < ? ORDER BY seq DESC LIMIT ?");
    Statement s(db_, sql.c_str());
    s.Bind(channelId).Bind(forward || fromSeq > 0 ? fromSeq : INT64_MAX).Bind(int64_t{limit});
    std::vector<MessageRow> rows;
    while (s.Step()) rows.push_back(ReadMessage(s));
    return rows;
  }

  void AddGroup(const std::string& id, const std::string& name) override {
    Statement s(db_, "INSERT INTO groups_ (id, name) VALUES (?, ?)");
    s.Bind(id).Bind(name).Step();
  }
  bool GroupExists(const std::string& id) override {
    Statement s(db_, "SELECT id FROM groups_ WHERE id = ?");
    s.Bind(id);
    return s.Step();
  }
  void AddGroupMember(const std::string& groupId, const std::string& userId) override {
    Statement s(db_, "INSERT OR IGNORE INTO group_members (group_id, user_id) VALUES (?, ?)");
    s.Bind(groupId).Bind(userId).Step();
  }
  bool IsGroupMember(const std::string& groupId, const std::string& userId) override {
    Statement s(db_, "SELECT user_id FROM group_members WHERE group_id = ? AND user_id = ?");
    s.Bind(groupId).Bind(userId);
    return s.Step();
  }

  std::optional<std::string> FindGroupName(const std::string& id) override {
    Statement s(db_, "SELECT name FROM groups_ WHERE id = ?");
    s.Bind(id);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }
  std::vector<std::string> ListGroupsOfUser(const std::string& userId) override {
    Statement s(db_, "SELECT group_id FROM group_members WHERE user_id = ? ORDER BY rowid");
    s.Bind(userId);
    return Texts(s);
  }
  std::vector<std::string> ListGroupMembers(const std::string& groupId) override {
    Statement s(db_, "SELECT user_id FROM group_members WHERE group_id = ? ORDER BY rowid");
    s.Bind(groupId);
    return Texts(s);
  }

  void AddFriend(const std::string& userId, const std::string& friendId) override {
    for (const auto& [a, b] : {std::pair(userId, friendId), std::pair(friendId, userId)}) {
      Statement s(db_, "INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?, ?)");
      s.Bind(a).Bind(b).Step();
    }
  }
  std::vector<std::string> ListFriends(const std::string& userId) override {
    Statement s(db_, "SELECT friend_id FROM friends WHERE user_id = ? ORDER BY rowid");
    s.Bind(userId);
    return Texts(s);
  }

  CompetitionStore& Competitions() override { return *competitions_; }
  AccountDataStore& AccountData() override { return *accountData_; }
  SocialStore& Social() override { return *social_; }
  ClanStore& Clans() override { return *clans_; }

  Counts Count() override {
    Counts c;
    c.users = Scalar("SELECT COUNT(*) FROM users");
    c.credentials = Scalar("SELECT COUNT(*) FROM credentials");
    c.sessions = Scalar("SELECT COUNT(*) FROM sessions");
    c.revoked = Scalar("SELECT COUNT(*) FROM sessions WHERE revoked = 1");
    c.notifications = Scalar("SELECT COUNT(*) FROM notifications");
    c.messages = Scalar("SELECT COUNT(*) FROM channel_messages");
    return c;
  }

 private:
  void Run(const char* sql) { Statement(db_, sql).Step(); }
  int64_t Scalar(const char* sql) {
    Statement s(db_, sql);
    return s.Step() ? s.Int(0) : 0;
  }
  std::optional<SessionRow> FindSession(const std::string& sql, const std::string& key) {
    Statement s(db_, sql.c_str());
    s.Bind(key);
    if (!s.Step()) return std::nullopt;
    return SessionRow{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4), s.Int(5), s.Int(6), s.Int(7) != 0};
  }

  static MessageRow ReadMessage(const Statement& s) {
    return {s.Int(0),  s.Text(1), s.Text(2),  static_cast<int32_t>(s.Int(3)),
            s.Text(4), s.Text(5), s.Text(6),  s.Text(7),
            s.Text(8), s.Text(9), s.Text(10), s.Text(11),
            s.Text(12)};
  }

  static std::vector<std::string> Texts(Statement& s) {
    std::vector<std::string> out;
    while (s.Step()) out.push_back(s.Text(0));
    return out;
  }

  sqlite3* db_ = nullptr;
  std::unique_ptr<CompetitionStore> competitions_;
  std::unique_ptr<AccountDataStore> accountData_;
  std::unique_ptr<SocialStore> social_;
  std::unique_ptr<ClanStore> clans_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& file) { return std::make_unique<SqliteStore>(file); }

}  // namespace gameserver
