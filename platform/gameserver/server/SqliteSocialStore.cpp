/*
 * Stores friendships, gifts, profile pictures and generic keyed records in SQLite. A friendship is
 * two rows, one per side, and each call touches one side only, so a change to both needs two
 * calls. Writing or removing a side also updates the friends table, which holds the mutual list
 * and must already exist. Gifts are never deleted here; flags hide them from sender or receiver
 * while they still count for the cool-down. The seq given at first insert orders the lists, and
 * for edges and records it is also the page cursor.
 */
#include <sqlite3.h>

#include "platform/gameserver/server/SocialStore.h"
#include "platform/gameserver/server/SqliteStatement.h"

namespace gameserver {
namespace {

class SqliteSocialStore final : public SocialStore {
 public:
  // AUTOINCREMENT matters beyond ordering: a deleted row's seq is not handed out again, so a
  // cursor a client still holds cannot skip a row added later. Each temporary statement is
  // finished before the next table is created.
  explicit SqliteSocialStore(sqlite3* db) : db_(db) {
    sqlite::Statement(db_,
                      "CREATE TABLE IF NOT EXISTS friend_edges (seq INTEGER PRIMARY KEY AUTOINCREMENT, user_id "
                      "VARCHAR(64) NOT NULL, other_id VARCHAR(64) NOT NULL, state INTEGER NOT NULL, update_time "
                      "VARCHAR(32) NOT NULL, UNIQUE (user_id, other_id))")
        .Step();
    sqlite::Statement(db_,
                      "CREATE TABLE IF NOT EXISTS social_records (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind "
                      "VARCHAR(32) NOT NULL, owner_id VARCHAR(64) NOT NULL, record_key VARCHAR(600) NOT NULL, body "
                      "TEXT NOT NULL, UNIQUE (kind, record_key))")
        .Step();
    sqlite::Statement(db_,
                      "CREATE TABLE IF NOT EXISTS profile_pictures (owner_id VARCHAR(64) PRIMARY KEY, base64 TEXT "
                      "NOT NULL, update_time VARCHAR(32) NOT NULL)")
        .Step();
    sqlite::Statement(db_,
                      "CREATE TABLE IF NOT EXISTS gifts (seq INTEGER PRIMARY KEY AUTOINCREMENT, id VARCHAR(64) NOT "
                      "NULL UNIQUE, sent_id VARCHAR(64) NOT NULL UNIQUE, group_id VARCHAR(128) NOT NULL, sender_id "
                      "VARCHAR(64) NOT NULL, receiver_id VARCHAR(64) NOT NULL, type INTEGER NOT NULL, custom_data "
                      "TEXT NOT NULL, created_at BIGINT NOT NULL, claimed_at BIGINT NOT NULL, cool_down_end_at "
                      "BIGINT NOT NULL, expire_at BIGINT NOT NULL, sender_removed INTEGER NOT NULL, "
                      "receiver_removed INTEGER NOT NULL)")
        .Step();
  }

  // One picture per owner: a new one replaces the text and its time together.
  void PutPicture(const std::string& ownerId, const Picture& picture) override {
    sqlite::Statement s(db_,
                        "INSERT INTO profile_pictures (owner_id, base64, update_time) VALUES (?, ?, ?) ON CONFLICT "
                        "(owner_id) DO UPDATE SET base64 = excluded.base64, update_time = excluded.update_time");
    s.Bind(ownerId).Bind(picture.base64).Bind(picture.updateTime).Step();
  }

  std::optional<Picture> FindPicture(const std::string& ownerId) override {
    sqlite::Statement s(db_, "SELECT base64, update_time FROM profile_pictures WHERE owner_id = ?");
    s.Bind(ownerId);
    if (!s.Step()) return std::nullopt;
    return Picture{s.Text(0), s.Text(1)};
  }

  // On a repeated key only the body changes. row.seq is not written and a different row.ownerId is
  // ignored, so a record cannot pass to another user through this call.
  void PutRecord(const std::string& kind, const SocialRecordRow& row) override {
    sqlite::Statement s(db_,
                        "INSERT INTO social_records (kind, owner_id, record_key, body) VALUES (?, ?, ?, ?) ON "
                        "CONFLICT (kind, record_key) DO UPDATE SET body = excluded.body");
    s.Bind(kind).Bind(row.ownerId).Bind(row.key).Bind(row.body).Step();
  }

  // Looks up by kind and key without regard to the owner; a caller that must limit access compares
  // ownerId in the result.
  std::optional<SocialRecordRow> FindRecord(const std::string& kind, const std::string& key) override {
    sqlite::Statement s(db_, "SELECT seq, owner_id, body FROM social_records WHERE kind = ? AND record_key = ?");
    s.Bind(kind).Bind(key);
    if (!s.Step()) return std::nullopt;
    return SocialRecordRow{s.Int(0), s.Text(1), key, s.Text(2)};
  }

  // afterSeq is a lower bound in both directions. With seqs 1 to 5, afterSeq 0 and limit 2, the
  // result is 1 and 2, or 5 and 4 when newest first.
  std::vector<SocialRecordRow> ListRecords(const std::string& kind, const std::string& ownerId, int64_t afterSeq,
                                           int limit, bool newestFirst) override {
    sqlite::Statement s(db_, newestFirst ? "SELECT seq, record_key, body FROM social_records WHERE kind = ? AND "
                                           "owner_id = ? AND seq > ? ORDER BY seq DESC LIMIT ?"
                                         : "SELECT seq, record_key, body FROM social_records WHERE kind = ? AND "
                                           "owner_id = ? AND seq > ? ORDER BY seq LIMIT ?");
    s.Bind(kind).Bind(ownerId).Bind(afterSeq).Bind(int64_t{limit});
    std::vector<SocialRecordRow> rows;
    while (s.Step()) rows.push_back({s.Int(0), ownerId, s.Text(1), s.Text(2)});
    return rows;
  }

  // Removes one kind only; the owner's records of other kinds stay.
  void DeleteRecords(const std::string& kind, const std::string& ownerId) override {
    sqlite::Statement s(db_, "DELETE FROM social_records WHERE kind = ? AND owner_id = ?");
    s.Bind(kind).Bind(ownerId).Step();
  }

  // The same call adds a gift and later records its claim or removal. For an existing id only
  // claimed_at and the two removed flags change, so sender, receiver, content and cool-down stay
  // as first written whatever the row holds. sent_id is unique as well, but the upsert covers only
  // id: a new id with a used sent_id is a conflict.
  void PutGift(const GiftRow& g) override {
    sqlite::Statement s(db_,
                        "INSERT INTO gifts (id, sent_id, group_id, sender_id, receiver_id, type, custom_data, "
                        "created_at, claimed_at, cool_down_end_at, expire_at, sender_removed, receiver_removed) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET claimed_at = "
                        "excluded.claimed_at, sender_removed = excluded.sender_removed, receiver_removed = "
                        "excluded.receiver_removed");
    s.Bind(g.id).Bind(g.sentId).Bind(g.groupId).Bind(g.senderId).Bind(g.receiverId).Bind(int64_t{g.type});
    s.Bind(g.customData).Bind(g.createdAt).Bind(g.claimedAt).Bind(g.coolDownEndAt).Bind(g.expireAt);
    // The flags are stored as 0 or 1, which the filters in GiftsOf compare against.
    s.Bind(int64_t{g.senderRemoved}).Bind(int64_t{g.receiverRemoved}).Step();
  }

  // Both queries select the same columns in the same order, so one loop reads either; they differ
  // in whose id and whose removed flag they test. A gift removed by its sender thus stays visible
  // to its receiver. Claimed and expired gifts are returned as well and count towards the limit.
  std::vector<GiftRow> GiftsOf(const std::string& userId, bool asReceiver, int limit) override {
    sqlite::Statement s(db_, asReceiver ? "SELECT id, sent_id, group_id, sender_id, receiver_id, type, custom_data, "
                                          "created_at, claimed_at, cool_down_end_at, expire_at, sender_removed, "
                                          "receiver_removed FROM gifts WHERE receiver_id = ? AND receiver_removed = "
                                          "0 ORDER BY seq LIMIT ?"
                                        : "SELECT id, sent_id, group_id, sender_id, receiver_id, type, custom_data, "
                                          "created_at, claimed_at, cool_down_end_at, expire_at, sender_removed, "
                                          "receiver_removed FROM gifts WHERE sender_id = ? AND sender_removed = 0 "
                                          "ORDER BY seq LIMIT ?");
    s.Bind(userId).Bind(int64_t{limit});
    std::vector<GiftRow> rows;
    // Positions follow GiftRow's field order; a new column must be added to both queries and here.
    while (s.Step())
      rows.push_back(GiftRow{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), static_cast<int32_t>(s.Int(5)),
                             s.Text(6), s.Int(7), s.Int(8), s.Int(9), s.Int(10), s.Int(11) != 0, s.Int(12) != 0});
    return rows;
  }

  // Takes the latest end, so gifts ending at 500 and 800 give 800. Neither removed flag is tested:
  // otherwise a sender could delete a sent gift and send another at once.
  int64_t CoolDownEnd(const std::string& senderId, const std::string& receiverId, const std::string& groupId) override {
    sqlite::Statement s(db_,
                        "SELECT COALESCE(MAX(cool_down_end_at), 0) FROM gifts WHERE sender_id = ? AND receiver_id = "
                        "? AND group_id = ?");
    s.Bind(senderId).Bind(receiverId).Bind(groupId);
    // An aggregate without GROUP BY yields one row even when no gift matches, and COALESCE turns
    // its NULL into 0, so the result of the step needs no test.
    s.Step();
    return s.Int(0);
  }

  // Direction matters: the edge from A to B says how A stands towards B and may hold another state
  // than the one from B to A.
  std::optional<FriendEdgeRow> FindEdge(const std::string& userId, const std::string& otherId) override {
    sqlite::Statement s(db_, "SELECT seq, state, update_time FROM friend_edges WHERE user_id = ? AND other_id = ?");
    s.Bind(userId).Bind(otherId);
    if (!s.Step()) return std::nullopt;
    return FriendEdgeRow{userId, otherId, static_cast<int32_t>(s.Int(1)), s.Text(2), s.Int(0)};
  }

  // Changing the state keeps the row's seq, so the entry holds its place in ListEdges; the seq in
  // the given row is not used.
  void PutEdge(const FriendEdgeRow& row) override {
    sqlite::Statement s(db_,
                        "INSERT INTO friend_edges (user_id, other_id, state, update_time) VALUES (?, ?, ?, ?) ON "
                        "CONFLICT (user_id, other_id) DO UPDATE SET state = excluded.state, update_time = "
                        "excluded.update_time");
    s.Bind(row.userId).Bind(row.otherId).Bind(int64_t{row.state}).Bind(row.updateTime).Step();
    // The mutual list follows the friends' state of this side.
    sqlite::Statement mutual(db_, row.state == 0 ? "INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?, ?)"
                                                 : "DELETE FROM friends WHERE user_id = ? AND friend_id = ?");
    // Going from 1 to 0 adds the pair, going from 0 to 3 deletes it. Repeating a state is
    // harmless, as the insert ignores an existing pair and the delete may match nothing.
    mutual.Bind(row.userId).Bind(row.otherId).Step();
  }

  // Clears this side's edge and its entry in the mutual list; the other user's rows stay until the
  // call is made with the ids swapped.
  void RemoveEdge(const std::string& userId, const std::string& otherId) override {
    for (const char* sql : {"DELETE FROM friend_edges WHERE user_id = ? AND other_id = ?",
                            "DELETE FROM friends WHERE user_id = ? AND friend_id = ?"}) {
      sqlite::Statement s(db_, sql);
      s.Bind(userId).Bind(otherId).Step();
    }
  }

  // Lists edges of every state, so requests and blocks come along with friends and the caller
  // filters by state. The last row's seq is the next afterSeq.
  std::vector<FriendEdgeRow> ListEdges(const std::string& userId, int64_t afterSeq, int limit) override {
    sqlite::Statement s(db_,
                        "SELECT seq, other_id, state, update_time FROM friend_edges WHERE user_id = ? AND seq > ? "
                        "ORDER BY seq LIMIT ?");
    s.Bind(userId).Bind(afterSeq).Bind(int64_t{limit});
    std::vector<FriendEdgeRow> rows;
    while (s.Step()) rows.push_back({userId, s.Text(1), static_cast<int32_t>(s.Int(2)), s.Text(3), s.Int(0)});
    return rows;
  }

  // Only state 0 counts, so pending requests and blocked users take no place in a limit based on
  // this number. COUNT yields a row even for a user without edges.
  int64_t CountFriends(const std::string& userId) override {
    sqlite::Statement s(db_, "SELECT COUNT(*) FROM friend_edges WHERE user_id = ? AND state = 0");
    s.Bind(userId);
    s.Step();
    return s.Int(0);
  }

 private:
  // Borrowed from the opener and not closed here.
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<SocialStore> OpenSqliteSocialStore(sqlite3* db) { return std::make_unique<SqliteSocialStore>(db); }

}  // namespace gameserver
