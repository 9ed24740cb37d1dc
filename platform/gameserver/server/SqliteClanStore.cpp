/*
 * Stores clans and the standing of users in them. A group's id and name live in groups_ and its
 * other details in group_details; kGroupView joins the two for each read of a whole group. A
 * user's state lives in group_users, while group_members mirrors only those whose state makes them
 * members, so the two tables must change together. Lists page by seq: callers pass the last one
 * they saw and get the rows after it.
 */
#include <sqlite3.h>

#include "platform/gameserver/server/ClanStore.h"
#include "platform/gameserver/server/SqliteStatement.h"

namespace gameserver {
namespace {

using sqlite::Statement;

// groups_ and group_members belong to the main store; these add the clans'
// details and every user's state.
constexpr const char* kClanSchema[] = {
    "CREATE TABLE IF NOT EXISTS group_details (group_id VARCHAR(64) PRIMARY KEY, creator_id VARCHAR(64) NOT NULL, "
    "description TEXT NOT NULL, avatar_url TEXT NOT NULL, lang_tag VARCHAR(32) NOT NULL, metadata TEXT NOT NULL, "
    "open INTEGER NOT NULL, max_count INTEGER NOT NULL, create_time BIGINT NOT NULL, update_time BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS group_users (seq INTEGER PRIMARY KEY AUTOINCREMENT, group_id VARCHAR(64) NOT NULL, "
    "user_id VARCHAR(64) NOT NULL, state INTEGER NOT NULL, UNIQUE (group_id, user_id))",
    "CREATE INDEX IF NOT EXISTS group_users_by_user ON group_users (user_id)",
};

// The left join keeps a group that has no details row and gives it defaults: open, at most 50
// members, empty texts. The outer SELECT turns computed columns such as edge_count into plain
// names, so callers can append a WHERE on them. edge_count takes states up to 2 only, so other
// users do not fill a group.
constexpr const char* kGroupView =
    "SELECT * FROM (SELECT g.rowid AS seq, g.id AS id, g.name AS name, COALESCE(d.creator_id, '') AS creator_id, "
    "COALESCE(d.description, '') AS description, COALESCE(d.avatar_url, '') AS avatar_url, COALESCE(d.lang_tag, '') "
    "AS lang_tag, COALESCE(d.metadata, '{}') AS metadata, COALESCE(d.open, 1) AS open, COALESCE(d.max_count, 50) AS "
    "max_count, COALESCE(d.create_time, 0) AS create_time, COALESCE(d.update_time, 0) AS update_time, (SELECT "
    "COUNT(*) FROM group_users u WHERE u.group_id = g.id AND u.state <= 2) AS edge_count FROM groups_ g LEFT JOIN "
    "group_details d ON d.group_id = g.id) ";

class SqliteClanStore final : public ClanStore {
 public:
  explicit SqliteClanStore(sqlite3* db) : db_(db) {
    for (const char* sql : kClanSchema) Statement(db_, sql).Step();
  }

  std::optional<GroupRow> FindGroup(const std::string& id) override {
    Statement s(db_, (std::string(kGroupView) + "WHERE id = ?").c_str());
    s.Bind(id);
    if (!s.Step()) return std::nullopt;
    return ReadGroup(s);
  }

  // NOCASE folds ASCII letters, so "wolves" collides with "Wolves". exceptId leaves out the group
  // being renamed, which may therefore keep its name or change only its case.
  bool GroupNameTaken(const std::string& name, const std::string& exceptId) override {
    Statement s(db_, "SELECT 1 FROM groups_ WHERE name = ? COLLATE NOCASE AND id <> ?");
    s.Bind(name).Bind(exceptId);
    return s.Step();
  }

  // The name is upserted rather than replaced because kGroupView uses the rowid of groups_ as seq:
  // a replace would delete and reinsert the row and could move the group within search pages.
  // Replacing the details row is harmless to that order, and all its columns are supplied here.
  void PutGroup(const GroupRow& g) override {
    Statement a(db_,
                "INSERT INTO groups_ (id, name) VALUES (?, ?) ON CONFLICT (id) DO UPDATE SET name = excluded.name");
    a.Bind(g.id).Bind(g.name).Step();
    Statement b(db_,
                "INSERT OR REPLACE INTO group_details (group_id, creator_id, description, avatar_url, lang_tag, "
                "metadata, open, max_count, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    b.Bind(g.id).Bind(g.creatorId).Bind(g.description).Bind(g.avatarUrl).Bind(g.langTag).Bind(g.metadata);
    b.Bind(int64_t{g.open ? 1 : 0}).Bind(int64_t{g.maxCount}).Bind(g.createTime).Bind(g.updateTime).Step();
  }

  // The rows in group_users have to go too: ListGroupsOf reads that table without joining groups_,
  // so leftovers would keep showing the deleted group to its users.
  void DeleteGroup(const std::string& id) override {
    for (const char* sql :
         {"DELETE FROM groups_ WHERE id = ?", "DELETE FROM group_details WHERE group_id = ?",
          "DELETE FROM group_users WHERE group_id = ?", "DELETE FROM group_members WHERE group_id = ?"}) {
      Statement s(db_, sql);
      s.Bind(id).Step();
    }
  }

  // An empty result means no relation to the group at all, which differs from state 0, a real
  // value.
  std::optional<int32_t> FindState(const std::string& groupId, const std::string& userId) override {
    Statement s(db_, "SELECT state FROM group_users WHERE group_id = ? AND user_id = ?");
    s.Bind(groupId).Bind(userId);
    if (!s.Step()) return std::nullopt;
    return static_cast<int32_t>(s.Int(0));
  }

  // An existing user keeps their seq when the state changes, and so their place in the lists.
  // After RemoveUser a new row gets a higher seq and goes to the end.
  void SetState(const std::string& groupId, const std::string& userId, int32_t state) override {
    Statement s(db_,
                "INSERT INTO group_users (group_id, user_id, state) VALUES (?, ?, ?) ON CONFLICT (group_id, user_id) "
                "DO UPDATE SET state = excluded.state");
    s.Bind(groupId).Bind(userId).Bind(int64_t{state}).Step();
    // Lower numbers rank as members here, so the comparison decides between adding and deleting.
    // Both texts take group and user in the same order, which lets one bind line serve either; OR
    // IGNORE covers a user who is already listed.
    Statement m(db_, state <= group_state::kMember
                         ? "INSERT OR IGNORE INTO group_members (group_id, user_id) VALUES (?, ?)"
                         : "DELETE FROM group_members WHERE group_id = ? AND user_id = ?");
    m.Bind(groupId).Bind(userId).Step();
  }

  void RemoveUser(const std::string& groupId, const std::string& userId) override {
    for (const char* sql : {"DELETE FROM group_users WHERE group_id = ? AND user_id = ?",
                            "DELETE FROM group_members WHERE group_id = ? AND user_id = ?"}) {
      Statement s(db_, sql);
      s.Bind(groupId).Bind(userId).Step();
    }
  }

  // Applies the same limit of 2 as edge_count in kGroupView; the two must change together, or
  // searches and this count would disagree on how full a group is.
  int32_t CountMembers(const std::string& groupId) override {
    Statement s(db_, "SELECT COUNT(*) FROM group_users WHERE group_id = ? AND state <= 2");
    s.Bind(groupId);
    return s.Step() ? static_cast<int32_t>(s.Int(0)) : 0;
  }

  std::vector<GroupUserRow> ListUsers(const std::string& groupId, std::optional<int32_t> state, int64_t afterSeq,
                                      int limit) override {
    return Users("group_id", groupId, state, afterSeq, limit);
  }
  // Same query as ListUsers with the other column as key; the index on user_id serves it, since
  // the unique key starts with group_id.
  std::vector<GroupUserRow> ListGroupsOf(const std::string& userId, std::optional<int32_t> state, int64_t afterSeq,
                                         int limit) override {
    return Users("user_id", userId, state, afterSeq, limit);
  }

  // Each optional filter is bound as a switch and a value. Without maxMembers the switch is -1 and
  // its test passes every group; with maxMembers 10 the switch is 0 and edge_count <= 10 decides.
  // withRoom drops a group with 50 of 50 members. The first of each pair is the group's seq, the
  // cursor for the next page.
  std::vector<std::pair<int64_t, GroupRow>> SearchGroups(const Search& q, int64_t afterSeq, int limit) override {
    Statement s(db_, (std::string(kGroupView) +
                      "WHERE seq > ? AND (? = 0 OR instr(lower(name), lower(?)) > 0) AND (? < 0 OR edge_count <= ?) "
                      "AND (? < 0 OR open = ?) AND (? = 0 OR edge_count < max_count) ORDER BY seq LIMIT ?")
                         .c_str());
    s.Bind(afterSeq).Bind(int64_t{q.nameContains ? 1 : 0}).Bind(q.nameContains.value_or(""));
    s.Bind(int64_t{q.maxMembers ? 0 : -1}).Bind(int64_t{q.maxMembers.value_or(0)});
    s.Bind(int64_t{q.open ? 0 : -1}).Bind(int64_t{q.open.value_or(false) ? 1 : 0});
    s.Bind(int64_t{q.withRoom ? 1 : 0}).Bind(int64_t{limit});
    std::vector<std::pair<int64_t, GroupRow>> out;
    while (s.Step()) out.emplace_back(s.Int(0), ReadGroup(s));
    return out;
  }

 private:
  // key becomes part of the SQL text, so it must be a fixed column name, as in both callers;
  // values are bound. A state of 0 is a valid filter, hence the separate -1 switch for "no
  // filter". Rows with state 100 or above are never listed, even when asked for, though FindState
  // still returns them.
  std::vector<GroupUserRow> Users(const char* key, const std::string& value, std::optional<int32_t> state,
                                  int64_t afterSeq, int limit) {
    Statement s(db_, (std::string("SELECT seq, group_id, user_id, state FROM group_users WHERE ") + key +
                      " = ? AND state < 100 AND (? < 0 OR state = ?) AND seq > ? ORDER BY seq LIMIT ?")
                         .c_str());
    s.Bind(value).Bind(int64_t{state ? 0 : -1}).Bind(int64_t{state.value_or(0)}).Bind(afterSeq).Bind(int64_t{limit});
    std::vector<GroupUserRow> out;
    while (s.Step()) out.push_back({s.Int(0), s.Text(1), s.Text(2), static_cast<int32_t>(s.Int(3))});
    return out;
  }

  // Columns of kGroupView: seq, id, name, creator, description, avatar,
  // language, metadata, open, max, created, updated, members.
  static GroupRow ReadGroup(const Statement& s) {
    // Column 0 (seq) and column 12 (the member count) are not copied; SearchGroups reads seq
    // itself, and CountMembers gives the count.
    GroupRow g;
    g.id = s.Text(1);
    g.name = s.Text(2);
    g.creatorId = s.Text(3);
    g.description = s.Text(4);
    g.avatarUrl = s.Text(5);
    g.langTag = s.Text(6);
    g.metadata = s.Text(7);
    g.open = s.Int(8) != 0;
    g.maxCount = static_cast<int32_t>(s.Int(9));
    g.createTime = s.Int(10);
    g.updateTime = s.Int(11);
    return g;
  }

  sqlite3* db_;
};

}  // namespace

std::unique_ptr<ClanStore> OpenSqliteClanStore(sqlite3* db) { return std::make_unique<SqliteClanStore>(db); }

}  // namespace gameserver
