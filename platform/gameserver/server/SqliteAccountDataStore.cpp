/*
 * Keeps per-user account data in SQLite: profiles, versioned game data, daily claims, vouchers and
 * live event states. Opening the store creates its tables; after that each call prepares its own
 * statement, binds values in placeholder order and steps it, so the database handle is the only
 * state the calls share. Single-row finders return an empty optional when nothing matches, except
 * the profile lookup, which hands back a default row. The user searches and the credential list
 * read the users and credentials tables, which this schema does not create, so they must exist on
 * the same connection before those calls.
 */
#include <sqlite3.h>

#include "platform/gameserver/server/AccountDataStore.h"
#include "platform/gameserver/server/SqliteStatement.h"

namespace gameserver {
namespace {

// The primary keys carry the rules: one profile per user, one claim per user and day, one voucher
// per code, one voucher claim per code and user. SQLite does not enforce VARCHAR lengths, so any
// length limit has to be kept before a value gets here.
constexpr const char* kAccountDataSchema[] = {
    "CREATE TABLE IF NOT EXISTS account_profiles (user_id VARCHAR(64) PRIMARY KEY, display_name VARCHAR(128), "
    "metadata TEXT NOT NULL, app_data TEXT NOT NULL, score BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS game_data (user_id VARCHAR(64) NOT NULL, data_key VARCHAR(256) NOT NULL, value TEXT "
    "NOT NULL, version BIGINT NOT NULL, PRIMARY KEY (user_id, data_key))",
    "CREATE TABLE IF NOT EXISTS daily_claims (user_id VARCHAR(64) NOT NULL, day BIGINT NOT NULL, claim_time "
    "VARCHAR(32) NOT NULL, rewards TEXT NOT NULL, streak BIGINT NOT NULL, PRIMARY KEY (user_id, day))",
    "CREATE TABLE IF NOT EXISTS vouchers (code VARCHAR(128) PRIMARY KEY, user_id VARCHAR(64) NOT NULL, min_version "
    "VARCHAR(32) NOT NULL, content TEXT NOT NULL, create_time VARCHAR(32) NOT NULL, expire_time VARCHAR(32) NOT "
    "NULL, expires_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS voucher_claims (code VARCHAR(128) NOT NULL, user_id VARCHAR(64) NOT NULL, "
    "claim_time VARCHAR(32) NOT NULL, PRIMARY KEY (code, user_id))",
    "CREATE TABLE IF NOT EXISTS live_event_states (user_id VARCHAR(64) NOT NULL, event_id VARCHAR(128) NOT NULL, "
    "state TEXT NOT NULL, PRIMARY KEY (user_id, event_id))",
};

class SqliteAccountDataStore final : public AccountDataStore {
 public:
  explicit SqliteAccountDataStore(sqlite3* db) : db_(db) {
    // IF NOT EXISTS makes this repeatable on every start, but it also leaves an existing table as
    // it is: a column added to the schema text reaches new databases only.
    for (const char* sql : kAccountDataSchema) sqlite::Statement(db_, sql).Step();
  }

  ProfileRow FindProfile(const std::string& userId) override {
    sqlite::Statement s(db_,
                        "SELECT display_name, display_name IS NULL, metadata, app_data, score FROM account_profiles "
                        "WHERE user_id = ?");
    s.Bind(userId);
    ProfileRow row;
    row.userId = userId;
    // A user without a stored profile is not an error: the caller gets ProfileRow's defaults with
    // just the user id filled in.
    if (!s.Step()) return row;
    // Column 1 is the IS NULL test, so 0 means a name is stored. Asking SQL keeps a missing name
    // apart from an empty one.
    if (s.Int(1) == 0) row.displayName = s.Text(0);
    row.metadata = s.Text(2);
    row.appData = s.Text(3);
    row.score = s.Int(4);
    return row;
  }

  void PutProfile(const ProfileRow& r) override {
    sqlite::Statement s(db_,
                        "INSERT INTO account_profiles (user_id, display_name, metadata, app_data, score) VALUES (?, "
                        "?, ?, ?, ?) ON CONFLICT (user_id) DO UPDATE SET display_name = excluded.display_name, "
                        "metadata = excluded.metadata, app_data = excluded.app_data, score = excluded.score");
    // The statement binds texts only, so an absent name is cleared after.
    s.Bind(r.userId).Bind(r.displayName.value_or("")).Bind(r.metadata).Bind(r.appData).Bind(r.score).Step();
    // Without this step the empty text bound above would stay, and COALESCE in FindUsersByName
    // would take it as the name instead of falling back to the username.
    if (!r.displayName) {
      sqlite::Statement clear(db_, "UPDATE account_profiles SET display_name = NULL WHERE user_id = ?");
      clear.Bind(r.userId).Step();
    }
  }

  // Finds a part anywhere in the name, ignoring case as SQLite's lower does, which folds ASCII
  // letters only: "ANN" finds "Joanna" at position 3. The left join keeps users without a profile,
  // who are matched by username. Pages run by id, so the last id returned is the next afterId.
  std::vector<std::string> FindUsersByName(const std::string& part, const std::string& afterId, int limit) override {
    // instr, not LIKE: the caller's text is never a pattern.
    sqlite::Statement s(db_,
                        "SELECT u.id FROM users u LEFT JOIN account_profiles p ON p.user_id = u.id WHERE "
                        "instr(lower(COALESCE(p.display_name, u.username)), lower(?)) > 0 AND u.id > ? ORDER BY u.id "
                        "LIMIT ?");
    s.Bind(part).Bind(afterId).Bind(int64_t{limit});
    return Ids(s);
  }

  // Both bounds are inclusive. A user without a profile counts as score 0, so 0 to 10 includes
  // that user and 1 to 10 does not; a min above max matches nobody.
  std::vector<std::string> FindUsersByScore(int64_t min, int64_t max, const std::string& afterId, int limit) override {
    sqlite::Statement s(db_,
                        "SELECT u.id FROM users u LEFT JOIN account_profiles p ON p.user_id = u.id WHERE "
                        "COALESCE(p.score, 0) BETWEEN ? AND ? AND u.id > ? ORDER BY u.id LIMIT ?");
    s.Bind(min).Bind(max).Bind(afterId).Bind(int64_t{limit});
    return Ids(s);
  }

  // Returns (kind, subject) pairs; sorting by both columns gives the same order on every call.
  std::vector<std::pair<std::string, std::string>> ListCredentials(const std::string& userId) override {
    sqlite::Statement s(db_, "SELECT kind, subject FROM credentials WHERE user_id = ? ORDER BY kind, subject");
    s.Bind(userId);
    std::vector<std::pair<std::string, std::string>> out;
    while (s.Step()) out.emplace_back(s.Text(0), s.Text(1));
    return out;
  }

  std::optional<GameDataRow> FindGameData(const std::string& userId, const std::string& key) override {
    sqlite::Statement s(db_, "SELECT data_key, value, version FROM game_data WHERE user_id = ? AND data_key = ?");
    s.Bind(userId).Bind(key);
    if (!s.Step()) return std::nullopt;
    return GameDataRow{s.Text(0), s.Text(1), s.Int(2)};
  }

  // Replaces value and version together and stores the version exactly as given. It neither raises
  // it nor compares it with the stored one, so any version check belongs before this call.
  void PutGameData(const std::string& userId, const GameDataRow& r) override {
    sqlite::Statement s(db_,
                        "INSERT INTO game_data (user_id, data_key, value, version) VALUES (?, ?, ?, ?) ON CONFLICT "
                        "(user_id, data_key) DO UPDATE SET value = excluded.value, version = excluded.version");
    s.Bind(userId).Bind(r.key).Bind(r.value).Bind(r.version).Step();
  }

  std::vector<GameDataRow> ListGameData(const std::string& userId) override {
    sqlite::Statement s(db_, "SELECT data_key, value, version FROM game_data WHERE user_id = ? ORDER BY data_key");
    s.Bind(userId);
    std::vector<GameDataRow> rows;
    while (s.Step()) rows.push_back({s.Text(0), s.Text(1), s.Int(2)});
    return rows;
  }

  void RemoveGameData(const std::string& userId, const std::string& key) override {
    sqlite::Statement s(db_, "DELETE FROM game_data WHERE user_id = ? AND data_key = ?");
    s.Bind(userId).Bind(key).Step();
  }

  void RemoveAllGameData(const std::string& userId) override {
    sqlite::Statement s(db_, "DELETE FROM game_data WHERE user_id = ?");
    s.Bind(userId).Step();
  }

  std::vector<DailyClaimRow> ListDailyClaims(const std::string& userId) override {
    sqlite::Statement s(db_,
                        "SELECT day, claim_time, rewards, streak FROM daily_claims WHERE user_id = ? ORDER BY day");
    s.Bind(userId);
    std::vector<DailyClaimRow> rows;
    while (s.Step()) rows.push_back({s.Int(0), s.Text(1), s.Text(2), s.Int(3)});
    return rows;
  }

  // A plain insert on purpose of the key (user_id, day): a second claim for the same day conflicts
  // and the first row stays, where an upsert would overwrite its rewards and streak.
  void AddDailyClaim(const std::string& userId, const DailyClaimRow& r) override {
    sqlite::Statement s(db_,
                        "INSERT INTO daily_claims (user_id, day, claim_time, rewards, streak) VALUES (?, ?, ?, ?, ?)");
    s.Bind(userId).Bind(r.day).Bind(r.claimTime).Bind(r.rewards).Bind(r.streak).Step();
  }

  std::optional<VoucherRow> FindVoucher(const std::string& code) override {
    // The joined string is a temporary that lives until the constructor call ends, long enough for
    // the statement to be prepared from it.
    sqlite::Statement s(db_, (std::string(kVoucherColumns) + "WHERE code = ?").c_str());
    s.Bind(code);
    if (!s.Step()) return std::nullopt;
    return ReadVoucher(s);
  }

  void AddVoucher(const VoucherRow& r) override {
    sqlite::Statement s(db_,
                        "INSERT INTO vouchers (code, user_id, min_version, content, create_time, expire_time, "
                        "expires_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    s.Bind(r.code).Bind(r.userId).Bind(r.minVersion).Bind(r.content).Bind(r.createTime).Bind(r.expireTime);
    // Binding continues where the line above stopped: six texts fill the first six placeholders,
    // and this integer is the seventh.
    s.Bind(r.expiresAt).Step();
  }

  // Codes are the primary key, so paging by code neither repeats nor skips a row among equal
  // values. Expired vouchers are listed too; expiresAt is left for the caller to judge.
  std::vector<VoucherRow> ListVouchers(const std::string& userId, const std::string& afterCode, int limit) override {
    sqlite::Statement s(
        db_, (std::string(kVoucherColumns) + "WHERE user_id = ? AND code > ? ORDER BY code LIMIT ?").c_str());
    s.Bind(userId).Bind(afterCode).Bind(int64_t{limit});
    std::vector<VoucherRow> rows;
    while (s.Step()) rows.push_back(ReadVoucher(s));
    return rows;
  }

  // The claim is looked up by code and user together, so one user's claim does not mark the code
  // as used for another.
  std::optional<std::string> FindVoucherClaim(const std::string& code, const std::string& userId) override {
    sqlite::Statement s(db_, "SELECT claim_time FROM voucher_claims WHERE code = ? AND user_id = ?");
    s.Bind(code).Bind(userId);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }

  void AddVoucherClaim(const std::string& code, const std::string& userId, const std::string& claimTime) override {
    sqlite::Statement s(db_, "INSERT INTO voucher_claims (code, user_id, claim_time) VALUES (?, ?, ?)");
    s.Bind(code).Bind(userId).Bind(claimTime).Step();
  }

  std::optional<std::string> FindLiveEventState(const std::string& userId, const std::string& eventId) override {
    sqlite::Statement s(db_, "SELECT state FROM live_event_states WHERE user_id = ? AND event_id = ?");
    s.Bind(userId).Bind(eventId);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }

  // Overwrites the whole state text; nothing is merged, so a caller changing one part must read,
  // edit and write back the full state.
  void PutLiveEventState(const std::string& userId, const std::string& eventId, const std::string& state) override {
    sqlite::Statement s(db_,
                        "INSERT INTO live_event_states (user_id, event_id, state) VALUES (?, ?, ?) ON CONFLICT "
                        "(user_id, event_id) DO UPDATE SET state = excluded.state");
    s.Bind(userId).Bind(eventId).Bind(state).Step();
  }

 private:
  // Ends in a space so that a WHERE clause can be appended directly.
  static constexpr const char* kVoucherColumns =
      "SELECT code, user_id, min_version, content, create_time, expire_time, expires_at FROM vouchers ";
  // Reads by position: the indexes follow kVoucherColumns and the braces follow VoucherRow's field
  // order, so a column added or moved must change in all three.
  static VoucherRow ReadVoucher(const sqlite::Statement& s) {
    return {s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5), s.Int(6)};
  }

  // Drains a statement whose first column is the user id. It must be fully bound and not yet
  // stepped, or the first rows would be lost.
  static std::vector<std::string> Ids(sqlite::Statement& s) {
    std::vector<std::string> ids;
    while (s.Step()) ids.push_back(s.Text(0));
    return ids;
  }

  // Borrowed: this class does not close the handle, which must stay open as long as the store is
  // used.
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<AccountDataStore> OpenSqliteAccountDataStore(sqlite3* db) {
  return std::make_unique<SqliteAccountDataStore>(db);
}

}  // namespace gameserver
