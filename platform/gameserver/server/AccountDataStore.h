#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace gameserver {

// What an account keeps beside its user row; a user without a row has the
// defaults.
struct ProfileRow {
  std::string userId;
  std::optional<std::string> displayName;  // none: the username stands in
  std::string metadata = "{}";             // JSON object text
  std::string appData = "{}";              // JSON object text
  int64_t score = 0;
};

// One game-data record of a user; the version counts its writes.
struct GameDataRow {
  std::string key;
  std::string value;
  int64_t version = 0;
};

// The accounts' and game data's tables, inside the request's transaction.
class AccountDataStore {
 public:
  virtual ~AccountDataStore() = default;

  virtual ProfileRow FindProfile(const std::string& userId) = 0;
  virtual void PutProfile(const ProfileRow& row) = 0;
  // Users whose display name (or username) holds `part` as plain text, by
  // id after `afterId`; at most `limit`.
  virtual std::vector<std::string> FindUsersByName(const std::string& part, const std::string& afterId, int limit) = 0;
  // Users whose score is within [min, max], by id after `afterId`.
  virtual std::vector<std::string> FindUsersByScore(int64_t min, int64_t max, const std::string& afterId,
                                                    int limit) = 0;

  // The user's credentials as (kind, subject), by kind.
  virtual std::vector<std::pair<std::string, std::string>> ListCredentials(const std::string& userId) = 0;

  virtual std::optional<GameDataRow> FindGameData(const std::string& userId, const std::string& key) = 0;
  virtual void PutGameData(const std::string& userId, const GameDataRow& row) = 0;
  // Every record of the user, by key.
  virtual std::vector<GameDataRow> ListGameData(const std::string& userId) = 0;
  virtual void RemoveGameData(const std::string& userId, const std::string& key) = 0;
  virtual void RemoveAllGameData(const std::string& userId) = 0;
};

// Over the store's own connection; makes the tables it lacks.
std::unique_ptr<AccountDataStore> OpenSqliteAccountDataStore(sqlite3* db);

}  // namespace gameserver
