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

// One daily-reward claim; `day` counts UTC days since 1970.
struct DailyClaimRow {
  int64_t day = 0;
  std::string claimTime;  // ISO 8601, UTC
  std::string rewards;    // JSON object text
  int64_t streak = 0;     // consecutive days up to this claim
};

struct VoucherRow {
  std::string code;
  std::string userId;  // empty: for all users
  std::string minVersion;
  std::string content;
  std::string createTime;
  std::string expireTime;  // ISO 8601, UTC
  int64_t expiresAt = 0;   // Unix seconds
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

  // The user's claims, oldest first.
  virtual std::vector<DailyClaimRow> ListDailyClaims(const std::string& userId) = 0;
  virtual void AddDailyClaim(const std::string& userId, const DailyClaimRow& row) = 0;

  virtual std::optional<VoucherRow> FindVoucher(const std::string& code) = 0;
  virtual void AddVoucher(const VoucherRow& row) = 0;
  // For all users (`userId` empty) or for that user, by code after `afterCode`.
  virtual std::vector<VoucherRow> ListVouchers(const std::string& userId, const std::string& afterCode, int limit) = 0;
  // When the user claimed it (ISO 8601), if ever.
  virtual std::optional<std::string> FindVoucherClaim(const std::string& code, const std::string& userId) = 0;
  // The user's cycles of one live event, {"cycles": [...]} as JSON text; none before the first join.
  virtual std::optional<std::string> FindLiveEventState(const std::string& userId, const std::string& eventId) = 0;
  virtual void PutLiveEventState(const std::string& userId, const std::string& eventId, const std::string& state) = 0;

  virtual void AddVoucherClaim(const std::string& code, const std::string& userId, const std::string& claimTime) = 0;
};

// Over the store's own connection; makes the tables it lacks.
std::unique_ptr<AccountDataStore> OpenSqliteAccountDataStore(sqlite3* db);

}  // namespace gameserver
