#include <sqlite3.h>

#include "platform/gameserver/server/SocialStore.h"
#include "platform/gameserver/server/SqliteStatement.h"

namespace gameserver {
namespace {

class SqliteSocialStore final : public SocialStore {
 public:
  explicit SqliteSocialStore(sqlite3* db) : db_(db) {
    sqlite::Statement(db_,
                      "CREATE TABLE IF NOT EXISTS friend_edges (seq INTEGER PRIMARY KEY AUTOINCREMENT, user_id "
                      "VARCHAR(64) NOT NULL, other_id VARCHAR(64) NOT NULL, state INTEGER NOT NULL, update_time "
                      "VARCHAR(32) NOT NULL, UNIQUE (user_id, other_id))")
        .Step();
  }

  std::optional<FriendEdgeRow> FindEdge(const std::string& userId, const std::string& otherId) override {
    sqlite::Statement s(db_, "SELECT seq, state, update_time FROM friend_edges WHERE user_id = ? AND other_id = ?");
    s.Bind(userId).Bind(otherId);
    if (!s.Step()) return std::nullopt;
    return FriendEdgeRow{userId, otherId, static_cast<int32_t>(s.Int(1)), s.Text(2), s.Int(0)};
  }

  void PutEdge(const FriendEdgeRow& row) override {
    sqlite::Statement s(db_,
                        "INSERT INTO friend_edges (user_id, other_id, state, update_time) VALUES (?, ?, ?, ?) ON "
                        "CONFLICT (user_id, other_id) DO UPDATE SET state = excluded.state, update_time = "
                        "excluded.update_time");
    s.Bind(row.userId).Bind(row.otherId).Bind(int64_t{row.state}).Bind(row.updateTime).Step();
    // The mutual list follows the friends' state of this side.
    sqlite::Statement mutual(db_, row.state == 0 ? "INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?, ?)"
                                                 : "DELETE FROM friends WHERE user_id = ? AND friend_id = ?");
    mutual.Bind(row.userId).Bind(row.otherId).Step();
  }

  void RemoveEdge(const std::string& userId, const std::string& otherId) override {
    for (const char* sql : {"DELETE FROM friend_edges WHERE user_id = ? AND other_id = ?",
                            "DELETE FROM friends WHERE user_id = ? AND friend_id = ?"}) {
      sqlite::Statement s(db_, sql);
      s.Bind(userId).Bind(otherId).Step();
    }
  }

  std::vector<FriendEdgeRow> ListEdges(const std::string& userId, int64_t afterSeq, int limit) override {
    sqlite::Statement s(db_,
                        "SELECT seq, other_id, state, update_time FROM friend_edges WHERE user_id = ? AND seq > ? "
                        "ORDER BY seq LIMIT ?");
    s.Bind(userId).Bind(afterSeq).Bind(int64_t{limit});
    std::vector<FriendEdgeRow> rows;
    while (s.Step()) rows.push_back({userId, s.Text(1), static_cast<int32_t>(s.Int(2)), s.Text(3), s.Int(0)});
    return rows;
  }

  int64_t CountFriends(const std::string& userId) override {
    sqlite::Statement s(db_, "SELECT COUNT(*) FROM friend_edges WHERE user_id = ? AND state = 0");
    s.Bind(userId);
    s.Step();
    return s.Int(0);
  }

 private:
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<SocialStore> OpenSqliteSocialStore(sqlite3* db) { return std::make_unique<SqliteSocialStore>(db); }

}  // namespace gameserver
