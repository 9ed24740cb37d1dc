#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gameserver {

// One owner's score on a board (a leaderboard or a tournament) in the
// period that ends at `periodEnd` (Unix seconds; 0 for a board without an end).
struct ScoreRow {
  std::string boardId;
  int64_t periodEnd = 0;
  std::string ownerId;
  std::string username;
  int64_t score = 0;
  int64_t subScore = 0;
  int32_t numScore = 0;
  std::string metadata = "{}";  // JSON text
  int64_t createTime = 0;
  int64_t updateTime = 0;
  std::string groupId;  // the tournament group; empty on leaderboards
};

// The users who compete together in one period of a tournament; its members
// are the owners of the records that name it.
struct TournamentGroupRow {
  std::string id;
  std::string tournamentId;
  int64_t periodEnd = 0;
  int64_t createTime = 0;
};

// The scores of the leaderboards and tournaments, inside the request's
// transaction like the rest of the storage. `kind` is "leaderboard" or
// "tournament", so the two never share records.
class CompetitionStore {
 public:
  virtual ~CompetitionStore() = default;

  virtual std::optional<ScoreRow> FindScore(const std::string& kind, const std::string& boardId, int64_t periodEnd,
                                            const std::string& ownerId) = 0;
  // Inserts the row or replaces the owner's row of that period.
  virtual void PutScore(const std::string& kind, const ScoreRow& row) = 0;
  // Every score of the period, best first: by score, then sub-score, in the
  // board's order; ties go to the earlier write.
  virtual std::vector<ScoreRow> ListScores(const std::string& kind, const std::string& boardId, int64_t periodEnd,
                                           bool descending) = 0;
  // The ends of the periods in which the owner has a score, earliest first.
  virtual std::vector<int64_t> ListPeriodsOfOwner(const std::string& kind, const std::string& boardId,
                                                  const std::string& ownerId) = 0;
  // Removes the scores, and the groups, of every board whose id begins with
  // `prefix` (compared as text, never as a pattern); the number of scores.
  virtual int64_t RemoveByPrefix(const std::string& kind, const std::string& prefix) = 0;

  virtual std::optional<TournamentGroupRow> FindTournamentGroup(const std::string& id) = 0;
  // The newest group of the period with fewer than `maxSize` members.
  virtual std::optional<std::string> FindOpenTournamentGroup(const std::string& tournamentId, int64_t periodEnd,
                                                             int32_t maxSize) = 0;
  virtual void AddTournamentGroup(const TournamentGroupRow& row) = 0;
  virtual std::vector<std::string> ListTournamentGroupMembers(const std::string& groupId) = 0;
};

// Over the store's own connection; makes the tables it lacks.
std::unique_ptr<CompetitionStore> OpenSqliteCompetitionStore(sqlite3* db);

}  // namespace gameserver
