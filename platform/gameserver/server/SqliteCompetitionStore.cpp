/*
 * Keeps leaderboard and tournament scores in one table, told apart by kind, with one row per
 * owner, board and period. Each write carries a seq that decides the order of equal scores, and
 * lists come back already ranked. Tournament groups have their own table, but membership is not
 * stored there: an owner belongs to a group through the group_id on their score row. A player
 * therefore enters a group by first finding or adding one and then writing a score that names it.
 */
#include <sqlite3.h>

#include "platform/gameserver/server/CompetitionStore.h"
#include "platform/gameserver/server/SqliteStatement.h"

namespace gameserver {
namespace {

// period_end is part of the score key, so a new period starts with fresh rows and older ones
// remain readable. The seq of competition_scores is an ordinary column, not an autoincrement key,
// because PutScore gives an existing row a new one.
constexpr const char* kCompetitionSchema[] = {
    "CREATE TABLE IF NOT EXISTS competition_scores (kind VARCHAR(16) NOT NULL, board_id VARCHAR(128) NOT NULL, "
    "period_end BIGINT NOT NULL, owner_id VARCHAR(64) NOT NULL, username VARCHAR(128) NOT NULL, score BIGINT NOT "
    "NULL, sub_score BIGINT NOT NULL, num_score INTEGER NOT NULL, metadata TEXT NOT NULL, create_time BIGINT NOT "
    "NULL, update_time BIGINT NOT NULL, group_id VARCHAR(64) NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (kind, "
    "board_id, period_end, owner_id))",
    "CREATE INDEX IF NOT EXISTS competition_scores_by_group ON competition_scores (group_id)",
    "CREATE TABLE IF NOT EXISTS tournament_groups (seq INTEGER PRIMARY KEY AUTOINCREMENT, id VARCHAR(64) NOT NULL "
    "UNIQUE, tournament_id VARCHAR(128) NOT NULL, period_end BIGINT NOT NULL, create_time BIGINT NOT NULL)",
};

// Read depends on this column order; the trailing space lets a WHERE clause follow.
constexpr const char* kScoreColumns =
    "SELECT board_id, period_end, owner_id, username, score, sub_score, num_score, metadata, create_time, "
    "update_time, group_id FROM competition_scores ";

class SqliteCompetitionStore final : public CompetitionStore {
 public:
  explicit SqliteCompetitionStore(sqlite3* db) : db_(db) {
    for (const char* sql : kCompetitionSchema) sqlite::Statement(db_, sql).Step();
  }

  std::optional<ScoreRow> FindScore(const std::string& kind, const std::string& boardId, int64_t periodEnd,
                                    const std::string& ownerId) override {
    sqlite::Statement s(
        db_,
        (std::string(kScoreColumns) + "WHERE kind = ? AND board_id = ? AND period_end = ? AND owner_id = ?").c_str());
    s.Bind(kind).Bind(boardId).Bind(periodEnd).Bind(ownerId);
    if (!s.Step()) return std::nullopt;
    return Read(s);
  }

  // Say A and B both hold 100 with seq 1 and 2. A writing 100 again keeps seq 1; A going to 120
  // gets 3, and back at 100 gets 4, now behind B. In the update, bare column names mean the stored
  // row and excluded the new one, so the CASE compares old with new. create_time is not in the
  // update list, so the first write's time stays.
  void PutScore(const std::string& kind, const ScoreRow& r) override {
    // The write order breaks ties between equal scores, so an update keeps
    // the place of the owner's first write only while its score is unchanged.
    sqlite::Statement s(db_,
                        "INSERT INTO competition_scores (kind, board_id, period_end, owner_id, username, score, "
                        "sub_score, num_score, metadata, create_time, update_time, group_id, seq) VALUES (?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM competition_scores)) ON "
                        "CONFLICT (kind, board_id, period_end, owner_id) DO UPDATE SET username = excluded.username, "
                        "seq = CASE WHEN score = excluded.score AND sub_score = excluded.sub_score THEN seq ELSE "
                        "excluded.seq END, score = excluded.score, sub_score = excluded.sub_score, num_score = "
                        "excluded.num_score, metadata = excluded.metadata, update_time = excluded.update_time, "
                        "group_id = excluded.group_id");
    s.Bind(kind).Bind(r.boardId).Bind(r.periodEnd).Bind(r.ownerId).Bind(r.username).Bind(r.score).Bind(r.subScore);
    s.Bind(int64_t{r.numScore}).Bind(r.metadata).Bind(r.createTime).Bind(r.updateTime).Bind(r.groupId).Step();
  }

  // Returns the whole board for the period without a limit, so a row's rank is its index plus one.
  // seq ascends in both directions: among equals the earlier write comes first, whichever way
  // scores are sorted.
  std::vector<ScoreRow> ListScores(const std::string& kind, const std::string& boardId, int64_t periodEnd,
                                   bool descending) override {
    // The order is one of two fixed texts; nothing from a request enters it.
    const char* order =
        descending ? "ORDER BY score DESC, sub_score DESC, seq ASC" : "ORDER BY score ASC, sub_score ASC, seq ASC";
    sqlite::Statement s(
        db_, (std::string(kScoreColumns) + "WHERE kind = ? AND board_id = ? AND period_end = ? " + order).c_str());
    s.Bind(kind).Bind(boardId).Bind(periodEnd);
    std::vector<ScoreRow> rows;
    while (s.Step()) rows.push_back(Read(s));
    return rows;
  }

  // The key allows one row per period here, so no period end appears twice.
  std::vector<int64_t> ListPeriodsOfOwner(const std::string& kind, const std::string& boardId,
                                          const std::string& ownerId) override {
    sqlite::Statement s(db_,
                        "SELECT period_end FROM competition_scores WHERE kind = ? AND board_id = ? AND owner_id = ? "
                        "ORDER BY period_end ASC");
    s.Bind(kind).Bind(boardId).Bind(ownerId);
    std::vector<int64_t> ends;
    while (s.Step()) ends.push_back(s.Int(0));
    return ends;
  }

  // Comparing substr keeps the prefix literal and case-sensitive: "cup_" matches "cup_1" but not
  // "cupX1", which a LIKE pattern would also accept. An empty prefix matches all boards of the
  // kind.
  int64_t RemoveByPrefix(const std::string& kind, const std::string& prefix) override {
    sqlite::Statement scores(db_,
                             "DELETE FROM competition_scores WHERE kind = ? AND substr(board_id, 1, length(?)) = ?");
    scores.Bind(kind).Bind(prefix).Bind(prefix).Step();
    // Read before the groups are deleted, so the result counts score rows only.
    const int64_t removed = scores.Changes();
    // Only tournaments have groups; leaving them would let FindOpenTournamentGroup offer a group
    // from a removed tournament.
    if (kind == "tournament") {
      sqlite::Statement groups(db_, "DELETE FROM tournament_groups WHERE substr(tournament_id, 1, length(?)) = ?");
      groups.Bind(prefix).Bind(prefix).Step();
    }
    return removed;
  }

  std::optional<TournamentGroupRow> FindTournamentGroup(const std::string& id) override {
    sqlite::Statement s(db_, "SELECT id, tournament_id, period_end, create_time FROM tournament_groups WHERE id = ?");
    s.Bind(id);
    if (!s.Step()) return std::nullopt;
    return TournamentGroupRow{s.Text(0), s.Text(1), s.Int(2), s.Int(3)};
  }

  // Counts the score rows naming each group and picks the newest group still below maxSize: with
  // 50, a group of 49 qualifies and one of 50 does not. A maxSize of 0 or less finds none. An
  // empty result tells the caller to add a group.
  std::optional<std::string> FindOpenTournamentGroup(const std::string& tournamentId, int64_t periodEnd,
                                                     int32_t maxSize) override {
    sqlite::Statement s(db_,
                        "SELECT g.id FROM tournament_groups g WHERE g.tournament_id = ? AND g.period_end = ? AND "
                        "(SELECT COUNT(*) FROM competition_scores c WHERE c.kind = 'tournament' AND c.group_id = "
                        "g.id) < ? ORDER BY g.seq DESC LIMIT 1");
    s.Bind(tournamentId).Bind(periodEnd).Bind(int64_t{maxSize});
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }

  // A new group has no members until PutScore writes rows with its id, so it counts as size 0 at
  // first.
  void AddTournamentGroup(const TournamentGroupRow& r) override {
    sqlite::Statement s(
        db_, "INSERT INTO tournament_groups (id, tournament_id, period_end, create_time) VALUES (?, ?, ?, ?)");
    s.Bind(r.id).Bind(r.tournamentId).Bind(r.periodEnd).Bind(r.createTime).Step();
  }

  // Ordered by seq, which PutScore renews when a score changes, so this is the order of the last
  // score change and not of joining.
  std::vector<std::string> ListTournamentGroupMembers(const std::string& groupId) override {
    sqlite::Statement s(
        db_, "SELECT owner_id FROM competition_scores WHERE kind = 'tournament' AND group_id = ? ORDER BY seq ASC");
    s.Bind(groupId);
    std::vector<std::string> ids;
    while (s.Step()) ids.push_back(s.Text(0));
    return ids;
  }

 private:
  // The values are matched by position with both kScoreColumns and ScoreRow's fields; neighbouring
  // integers swapped in one place would still compile.
  static ScoreRow Read(const sqlite::Statement& s) {
    return {s.Text(0), s.Int(1), s.Text(2), s.Text(3), s.Int(4), s.Int(5), static_cast<int32_t>(s.Int(6)),
            s.Text(7), s.Int(8), s.Int(9),  s.Text(10)};
  }

  // Not owned: the handle must outlive the store.
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<CompetitionStore> OpenSqliteCompetitionStore(sqlite3* db) {
  return std::make_unique<SqliteCompetitionStore>(db);
}

}  // namespace gameserver
