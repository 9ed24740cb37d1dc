/*
 * Serves leaderboards and tournaments over RPC, from board definitions read once out of the
 * config. AddCompetitionRpcs turns the config into two maps of boards and registers handlers that
 * share one Competitions object. A read finds its board, has the store list one period's scores in
 * board order, numbers them, filters them and cuts a page. A write checks the board's limits,
 * merges the score by the board's operator, stores it and ranks the period again to report the new
 * place. Scores and groups live in the store that comes with the call, so the object itself
 * changes nothing but its random generator, which a mutex guards.
 */
#include "platform/gameserver/server/Competitions.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/gameserver/server/Realtime.h"
#include "platform/gameserver/server/Rpc.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

// The kind goes to the store next to the board id, so a leaderboard and a tournament may carry the
// same id without sharing scores.
constexpr const char* kLeaderboard = "leaderboard";
constexpr const char* kTournament = "tournament";

// The numbers are part of the config and of the replies: ReadBoard accepts the range kSet to
// kIncrement, and ToJson sends the value back unchanged.
enum Operator { kSet = 0, kBest = 1, kIncrement = 2 };
enum BoardType { kPlayer = 0, kClan = 1 };

// "2026-02-01T00:00:00Z", a fraction of a second allowed and dropped.
std::optional<int64_t> ParseIso(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // %n stores how many characters were read but does not count as a conversion, so a full match
  // returns 6, not 7. That position is where the checks of the tail begin.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  size_t at = static_cast<size_t>(used);
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  }
  // The Z must be the last character. The size is compared first, so text[at] is read only when it
  // exists; a text ending in "+01:00" or without a zone is refused.
  if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so February 2026 becomes 126 and 1. timegm
  // reads the parts as UTC, whatever the server's time zone.
  parts.tm_year = y - 1900;
  parts.tm_mon = mo - 1;
  parts.tm_mday = d;
  parts.tm_hour = h;
  parts.tm_min = mi;
  parts.tm_sec = s;
  return static_cast<int64_t>(timegm(&parts));
}

std::string Iso(int64_t seconds) { return Realtime::IsoTime(seconds); }

// Being [[noreturn]], it lets callers use a value right after the check that would have called it,
// as Text and Whole do with their iterators.
[[noreturn]] void Invalid(const std::string& msg, const std::string& detail = {}) {
  throw RpcRefusal("12000", msg, detail);
}

// One leaderboard or tournament as the config defines it.
struct Board {
  bool tournament = false;
  std::string id;
  int type = kPlayer;
  int sortOrder = 1;  // descending
  // Decides how a later score merges with the stored one; an owner's first score of a period is
  // stored as sent.
  int op = kBest;
  std::string startSchedule, resetSchedule;
  // Seconds since the epoch. currentEnd does double duty: it closes the period, and it is the key
  // under which the period's scores and groups are stored.
  int64_t currentStart = 0, currentEnd = 0, nextStart = 0;
  bool authoritative = true, active = true;
  Json metadata = Json::object();
  Json country;  // an object, or null
  // Tournaments only.
  std::string title, description;
  int category = 0;
  // Reported to clients as plain seconds. Whether a score is accepted depends on currentStart and
  // currentEnd instead.
  int64_t startTime = 0, endTime = 0;
  // Zero switches a limit off: no cap on owners for maxSize, no cap on writes per owner for
  // maxNumScore, and no groups for maxGroupSize.
  int32_t duration = 0, maxSize = 0, maxNumScore = 0, maxGroupSize = 0, listGroupsBatchSize = 0;
  bool joinRequired = false;

  const char* kind() const { return tournament ? kTournament : kLeaderboard; }
  bool descending() const { return sortOrder == 1; }
  // The start belongs to the period and the end does not. For a period from 100 to 200, a score at
  // 199 is accepted and one at 200 is refused; ListTournamentWinners treats 200 as ended, so the
  // two never overlap.
  bool OpenAt(int64_t now) const { return now >= currentStart && now < currentEnd; }

  // The caller passes the time, so the boards of one list are judged at the same moment and
  // "is_on" is worked out per reply. Period times go out as ISO text, but a tournament's
  // "start_time" and "end_time" as numbers.
  Json ToJson(int64_t now) const {
    Json j = Json::object();
    j["id"] = id;
    if (tournament) {
      j["title"] = title;
      j["description"] = description;
    }
    j["type"] = type;
    j["country"] = country;
    j["authoritative"] = authoritative;
    j["sort_order"] = sortOrder;
    j["operator"] = op;
    j["start_schedule"] = startSchedule;
    j["reset_schedule"] = resetSchedule;
    j["is_cheater"] = false;
    j["is_active"] = active;
    j["metadata"] = metadata;
    if (tournament) {
      j["category"] = category;
      j["start_time"] = startTime;
      j["end_time"] = endTime;
      j["duration"] = duration;
      j["max_size"] = maxSize;
      j["max_num_score"] = maxNumScore;
      j["join_required"] = joinRequired;
      j["max_group_size"] = maxGroupSize;
      j["list_groups_batch_size"] = listGroupsBatchSize;
    }
    j["current_start_time"] = Iso(currentStart);
    j["current_end_time"] = Iso(currentEnd);
    j["next_start_time"] = Iso(nextStart);
    j["is_on"] = OpenAt(now);
    return j;
  }
};

// Builds a board or throws. Bad values raise std::invalid_argument, and a missing id or a wrong
// JSON type raises the JSON library's own exception; both derive from std::exception, which
// AddCompetitionRpcs catches.
Board ReadBoard(const Json& j, bool tournament) {
  if (!j.is_object()) throw std::invalid_argument("a definition is not an object");
  Board b;
  b.tournament = tournament;
  b.id = j.at("id").get<std::string>();
  if (b.id.empty()) throw std::invalid_argument("a definition has an empty id");
  // The messages name the board through b.id, so the id has to be read before this or the next
  // helper is used.
  auto time = [&](const char* field, bool required) -> int64_t {
    if (!j.contains(field)) {
      if (required) throw std::invalid_argument(b.id + ": \"" + field + "\" is missing");
      return 0;
    }
    const std::optional<int64_t> t = ParseIso(j.at(field).get<std::string>());
    if (!t) throw std::invalid_argument(b.id + ": \"" + field + "\" is not an ISO 8601 UTC time");
    return *t;
  };
  // Reads a whole number and accepts both bounds. The fallback is taken only when the field is
  // absent.
  auto small = [&](const char* field, int low, int high, int fallback) {
    const int v = j.value(field, fallback);
    if (v < low || v > high) throw std::invalid_argument(b.id + ": \"" + field + "\" is out of range");
    return v;
  };
  b.type = small("type", kPlayer, kClan, kPlayer);
  b.sortOrder = small("sort_order", 0, 1, 1);
  b.op = small("operator", kSet, kIncrement, kBest);
  b.startSchedule = j.value("start_schedule", std::string());
  b.resetSchedule = j.value("reset_schedule", std::string());
  b.currentStart = time("current_start_time", true);
  b.currentEnd = time("current_end_time", true);
  // An empty period is refused too: with equal start and end, OpenAt could not be true at any
  // time.
  if (b.currentEnd <= b.currentStart) throw std::invalid_argument(b.id + ": the current period ends before it starts");
  // Without a stated next start, the next period is taken to follow the current one directly.
  b.nextStart = j.contains("next_start_time") ? time("next_start_time", false) : b.currentEnd;
  b.authoritative = j.value("authoritative", true);
  b.active = j.value("is_active", true);
  b.metadata = j.value("metadata", Json::object());
  b.country = j.value("country", Json());
  // An explicit null replaces the default object, so "metadata": null is refused, while a null
  // "country" is valid and means there is none.
  if (!b.metadata.is_object() || !(b.country.is_null() || b.country.is_object()))
    throw std::invalid_argument(b.id + ": \"metadata\" and \"country\" are objects");
  b.title = j.value("title", std::string());
  b.description = j.value("description", std::string());
  // These two are numbers of seconds in the config, unlike the ISO texts of the current period,
  // from which they take their defaults.
  b.startTime = j.value("start_time", b.currentStart);
  b.endTime = j.value("end_time", b.currentEnd);
  // Defaults to the length of the current period in seconds: a period of one day gives 86400.
  b.duration = j.value("duration", static_cast<int32_t>(b.currentEnd - b.currentStart));
  // The upper bound of 1 << 30 keeps the limits within the int32_t fields they are stored in.
  b.maxSize = small("max_size", 0, 1 << 30, 0);
  b.maxNumScore = small("max_num_score", 0, 1 << 30, 0);
  b.maxGroupSize = small("max_group_size", 0, 1 << 30, 0);
  b.listGroupsBatchSize = small("list_groups_batch_size", 0, 1 << 30, 100);
  b.joinRequired = j.value("join_required", false);
  return b;
}

// Handlers return only the data of a reply and report a refusal by throwing RpcRefusal, so the
// wrapping in Ok happens in one place, for successful calls alone.
class Competitions {
 public:
  Competitions(std::map<std::string, Board> leaderboards, std::map<std::string, Board> tournaments,
               std::function<int64_t()> now)
      : leaderboards_(std::move(leaderboards)), tournaments_(std::move(tournaments)), now_(std::move(now)) {}

  // Every handler holds the definitions for as long as the table holds it.
  static void Register(RpcTable& rpcs, const std::shared_ptr<Competitions>& self) {
    using Handler = Json (Competitions::*)(const RpcCall&, const Json&);
    // Turns a member function into a table entry. Payload runs before the handler, so a payload
    // that is not an object is refused even by handlers that ignore it.
    auto handle = [self](Handler handler) {
      return [self, handler](const RpcCall& call) { return Ok(((*self).*handler)(call, Payload(call))); };
    };
    auto add = [&](const char* id, Handler handler) { rpcs.Add(id, handle(handler)); };
    // For handlers that invent scores or remove them by id prefix; the table keeps them apart from
    // the player calls.
    auto addTestOnly = [&](const char* id, Handler handler) { rpcs.AddTestOnly(id, handle(handler)); };
    add("ListLeaderboardsForUser", &Competitions::ListLeaderboards);
    add("ListLeaderboardInfosForUser", &Competitions::ListLeaderboardInfos);
    add("ListLeaderboardRecords", &Competitions::ListLeaderboardRecords);
    add("ListLeaderboardRecordsByUserIds", &Competitions::ListLeaderboardRecordsByUserIds);
    add("ListLeaderboardRecordsByFriends", &Competitions::ListLeaderboardRecordsByFriends);
    add("CreateLeaderboardRecordsForUser", &Competitions::CreateLeaderboardRecordsForUser);
    add("CreateLeaderboardRecordsForUsersClan", &Competitions::CreateLeaderboardRecordsForUsersClan);
    addTestOnly("CreateRandomLeaderboardRecords", &Competitions::CreateRandomLeaderboardRecords);
    addTestOnly("ResetLeaderboard", &Competitions::ResetLeaderboard);
    add("ListTournamentsForUser", &Competitions::ListTournaments);
    add("ListTournamentInfosForUser", &Competitions::ListTournamentInfos);
    add("ListTournamentWinners", &Competitions::ListTournamentWinners);
    add("ListUsersTournamentResults", &Competitions::ListUsersTournamentResults);
    add("CreateTournamentRecordsForUser", &Competitions::CreateTournamentRecordsForUser);
    add("ListTournamentRecords", &Competitions::ListTournamentRecords);
    add("ListTournamentRecordsByUserIds", &Competitions::ListTournamentRecordsByUserIds);
    add("ListTournamentRecordsByFriends", &Competitions::ListTournamentRecordsByFriends);
    add("ListTournamentRecordsByGroupId", &Competitions::ListTournamentRecordsByGroupId);
    add("ListTournamentRecordsByClanId", &Competitions::ListTournamentRecordsByClanId);
    add("ListTournamentRecordsByClan", &Competitions::ListTournamentRecordsByClan);
    add("GetTournamentGroup", &Competitions::GetTournamentGroup);
    addTestOnly("CreateRandomTournamentRecords", &Competitions::CreateRandomTournamentRecords);
    addTestOnly("ResetTournament", &Competitions::ResetTournament);
  }

 private:
  // A score with its place among the scores it is ranked with.
  struct Ranked {
    ScoreRow row;
    // Counted from 1. It is the place on the whole board as RankAll sets it, or the place in the
    // group once RankWithinGroups has rewritten it.
    int32_t rank = 0;
  };

  // The envelope of a successful reply. The data may be an object or a bare array, as WriteEach
  // and the info lists return.
  static RpcReply Ok(const Json& data) { return {200, Json{{"ret_code", "0"}, {"msg", ""}, {"data", data}}.dump()}; }

  // After this check, handlers can look up fields by name without testing the payload's type
  // again.
  static Json Payload(const RpcCall& call) {
    Json payload = rpc_rules::ParsePayload(call);
    if (!payload.is_object()) Invalid("the payload is not a JSON object");
    return payload;
  }

  // A missing, non-text or empty field gets the same refusal. The tests run in this order because
  // get<std::string>() may only be reached on a string.
  static std::string Text(const Json& payload, const char* field) {
    const auto found = payload.find(field);
    if (found == payload.end() || !found->is_string() || found->get<std::string>().empty())
      Invalid(std::string("\"") + field + "\" must be a non-empty text", field);
    return found->get<std::string>();
  }

  // One wrong item refuses the whole list. An empty list passes: as a filter it admits nobody, and
  // in WriteEach it writes nothing.
  static std::vector<std::string> Texts(const Json& payload, const char* field) {
    const auto found = payload.find(field);
    if (found == payload.end() || !found->is_array()) Invalid(std::string("\"") + field + "\" must be a list", field);
    std::vector<std::string> out;
    for (const Json& item : *found) {
      if (!item.is_string()) Invalid(std::string("\"") + field + "\" must hold texts", field);
      out.push_back(item.get<std::string>());
    }
    return out;
  }

  // Takes negative numbers too, but no fraction: 5.0 is a floating-point value to the JSON library
  // and is refused.
  static int64_t Whole(const Json& payload, const char* field) {
    const auto found = payload.find(field);
    if (found == payload.end() || !found->is_number_integer())
      Invalid(std::string("\"") + field + "\" must be a whole number", field);
    // The library keeps large positive numbers unsigned. 9223372036854775808 is one more than
    // int64_t holds and would turn into another number when converted, so it is refused here.
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
      Invalid(std::string("\"") + field + "\" is too large", field);
    return found->get<int64_t>();
  }

  // An optional rank limit: null or absent is none.
  static std::optional<int64_t> RankLimit(const Json& payload) {
    const auto found = payload.find("rank_limit");
    if (found == payload.end() || found->is_null()) return std::nullopt;
    const int64_t limit = Whole(payload, "rank_limit");
    // Places start at 1, so a lower limit could not match anything.
    if (limit < 1) Invalid("\"rank_limit\" must be at least 1", "rank_limit");
    return limit;
  }

  // Returns a reference into the map, which stays valid because the maps are not changed after
  // construction.
  const Board& Find(const std::map<std::string, Board>& boards, const std::string& id) const {
    const auto found = boards.find(id);
    if (found == boards.end()) throw RpcRefusal("14000", "no such board", id);
    return found->second;
  }

  // The period the request names by its end, or the current one.
  static int64_t PeriodEnd(const Board& board, const Json& payload, bool required) {
    const auto found = payload.find("tournament_end_time");
    // Handlers for which a period is part of the group's identity set `required`; the others fall
    // back to the current period.
    if (found == payload.end() || found->is_null()) {
      if (required) Invalid("\"tournament_end_time\" is required", "tournament_end_time");
      return board.currentEnd;
    }
    // A value that is not a string becomes an empty optional, so it shares the refusal of an
    // unreadable time. The parsed time is not compared with the board's own periods.
    const std::optional<int64_t> end = found->is_string() ? ParseIso(found->get<std::string>()) : std::nullopt;
    if (!end) Invalid("\"tournament_end_time\" is not an ISO 8601 UTC time", "tournament_end_time");
    return *end;
  }

  // A page of `items` from the request's cursor: the items and the next cursor.
  static std::pair<Json, Json> Page(const Json& payload, const std::vector<Json>& items) {
    const int limit = rpc_rules::PageLimit(payload, 100);
    size_t from = 0;
    const auto cursor = payload.find("cursor");
    if (cursor != payload.end() && !cursor->is_null()) {
      // The cursor is the index of the next item in decimal. A value of another type is treated as
      // empty text and refused with the malformed ones.
      const std::string text = cursor->is_string() ? cursor->get<std::string>() : std::string();
      // At most nine digits are let through, so std::stoul gets nothing above 999999999, which
      // fits an unsigned long even where that has 32 bits.
      if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        throw RpcRefusal("12001", "the cursor does not read", "cursor");
      // An index past the end is pulled back to it, which gives an empty page and a null cursor
      // instead of a refusal.
      from = std::min(items.size(), static_cast<size_t>(std::stoul(text)));
    }
    const size_t to = std::min(items.size(), from + static_cast<size_t>(limit));
    Json page = Json::array();
    for (size_t i = from; i < to; ++i) page.push_back(items[i]);
    // The next cursor is null once the list is used up. With 250 items and a limit of 100, the
    // pages return "100", "200" and then null.
    return {std::move(page), to < items.size() ? Json(std::to_string(to)) : Json()};
  }

  // Numbers the rows as they come, so they must already be in board order. Equal scores do not
  // share a place: 90, 90, 70 get 1, 2, 3.
  static std::vector<Ranked> RankAll(std::vector<ScoreRow> rows) {
    std::vector<Ranked> ranked;
    for (ScoreRow& row : rows) ranked.push_back({std::move(row), static_cast<int32_t>(ranked.size() + 1)});
    return ranked;
  }

  // Loads the whole period even when few rows are wanted, because a place is known only from the
  // rows before it.
  std::vector<Ranked> Ranking(Store& store, const Board& board, int64_t periodEnd) const {
    return RankAll(store.Competitions().ListScores(board.kind(), board.id, periodEnd, board.descending()));
  }

  // The place comes from the Ranked entry, so the caller decides whether "rank" means the board or
  // the group. "expiry_time" is the end of the period the score belongs to.
  static Json RecordJson(const Board& board, const Ranked& r) {
    Json j = Json::object();
    j[board.tournament ? "tournament_id" : "leaderboard_id"] = r.row.boardId;
    j["owner_id"] = r.row.ownerId;
    j["username"] = r.row.username;
    j["score"] = r.row.score;
    j["sub_score"] = r.row.subScore;
    j["num_score"] = r.row.numScore;
    j["metadata"] = r.row.metadata;
    if (!board.tournament) j["country_code"] = "";
    j["create_time"] = Iso(r.row.createTime);
    j["update_time"] = Iso(r.row.updateTime);
    j["expiry_time"] = Iso(r.row.periodEnd);
    j["rank"] = r.rank;
    j["max_num_score"] = board.maxNumScore;
    return j;
  }

  // The page of ranked scores whose owners `keep` admits, as a records list.
  static Json RecordsList(const Board& board, const Json& payload, const std::vector<Ranked>& ranked,
                          const std::function<bool(const ScoreRow&)>& keep = {}) {
    // Filtering comes after ranking and before paging. Friends at places 3 and 8 keep those
    // places, and the page limit counts only admitted records.
    std::vector<Json> items;
    for (const Ranked& r : ranked)
      if (!keep || keep(r.row)) items.push_back(RecordJson(board, r));
    auto [page, cursor] = Page(payload, items);
    return Json{{board.tournament ? "tournament_records" : "leaderboard_records", std::move(page)},
                {"cursor", std::move(cursor)}};
  }

  // The returned function owns its set, so it may outlive the list. Duplicate ids collapse, and
  // records stay in rank order, not in the order of the ids.
  static std::function<bool(const ScoreRow&)> OwnedBy(std::vector<std::string> ids) {
    return [owners = std::set<std::string>(ids.begin(), ids.end())](const ScoreRow& row) {
      return owners.count(row.ownerId) > 0;
    };
  }

  // The caller's clan, or "14001" when the caller has none.
  static std::string OwnClan(const RpcCall& call) {
    const std::vector<std::string> clans = call.store.ListGroupsOfUser(call.userId);
    if (clans.empty()) throw RpcRefusal("14001", "the user is in no clan", call.userId);
    // For a user in several clans, the first one the store lists is taken.
    return clans.front();
  }

  // Collects the owner ids under which a clan's scores may be stored: the members' user ids for
  // player boards, and the clan's id. An unknown clan is refused instead of giving an empty list.
  static std::vector<std::string> ClanOwners(const RpcCall& call, const std::string& clanId) {
    if (!call.store.GroupExists(clanId)) throw RpcRefusal("14001", "no such clan", clanId);
    std::vector<std::string> owners = call.store.ListGroupMembers(clanId);
    owners.push_back(clanId);  // a clan board's own records
    return owners;
  }

  // Writes one score by the board's operator, for an owner of the board's type.
  Ranked Write(Store& store, const Board& board, const std::string& ownerId, const std::string& username, int64_t score,
               int64_t subScore) {
    // Read once, so the check of the period and the stored times agree.
    const int64_t now = now_();
    if (!board.OpenAt(now)) throw RpcRefusal("12003", "the board's current period is not open", board.id);
    CompetitionStore& scores = store.Competitions();
    // The key holds the end of the period, so an owner has a separate row for each period and
    // older ones are left alone.
    std::optional<ScoreRow> row = scores.FindScore(board.kind(), board.id, board.currentEnd, ownerId);
    if (row && board.maxNumScore > 0 && row->numScore >= board.maxNumScore)
      throw RpcRefusal("13501", "no more scores in this period", board.id);
    if (!row) {
      // Only a new owner is counted against the size. An owner already on a full board can still
      // improve a score.
      if (board.maxSize > 0 && Ranking(store, board, board.currentEnd).size() >= static_cast<size_t>(board.maxSize))
        throw RpcRefusal("13501", "the board is full", board.id);
      // The count starts at 0 because the shared steps below add 1 for new and existing rows
      // alike.
      row = ScoreRow{board.id, board.currentEnd, ownerId, username, score, subScore, 0, "{}", now, now, {}};
      // The group is chosen with the first score of the period and kept for later ones, since the
      // branches for an existing row do not touch it.
      if (board.tournament && board.maxGroupSize > 0) row->groupId = JoinGroup(scores, board, now);
    } else if (board.op == kSet) {
      row->score = score;
      row->subScore = subScore;
    } else if (board.op == kBest) {
      // Strictly better in the board's direction, with the sub score deciding ties. On a
      // descending board holding 50/3, a new 50/5 replaces it, while 50/3 and 49/9 leave it as it
      // was.
      const auto better = [&](int64_t a, int64_t b) { return board.descending() ? a > b : a < b; };
      if (better(score, row->score) || (score == row->score && better(subScore, row->subScore))) {
        row->score = score;
        row->subScore = subScore;
      }
    } else if (__builtin_add_overflow(row->score, score, &row->score) ||
               __builtin_add_overflow(row->subScore, subScore, &row->subScore)) {
      // The builtin stores the wrapped sum even when it reports an overflow, but `row` is a local
      // copy. Throwing before PutScore keeps the wrapped value out of the store.
      Invalid("the score would overflow", board.id);
    }
    // These steps run even when kBest keeps the old score, so a weaker attempt still uses up one
    // of maxNumScore and refreshes the name and the update time.
    row->username = username;
    row->numScore += 1;
    row->updateTime = now;
    scores.PutScore(board.kind(), *row);
    // The new place can be known only after the write, so the period is ranked again and the
    // owner's row picked out of it.
    for (Ranked& r : Ranking(store, board, board.currentEnd))
      if (r.row.ownerId == ownerId) return std::move(r);
    throw std::logic_error("a written score is not in its ranking");
  }

  // The newest group of the period with room, or a new one.
  std::string JoinGroup(CompetitionStore& scores, const Board& board, int64_t now) {
    if (std::optional<std::string> open =
            scores.FindOpenTournamentGroup(board.id, board.currentEnd, board.maxGroupSize))
      return *open;
    const std::string id = RandomHex(32);
    // The group is stored before the score that names it, because Write calls PutScore only after
    // this returns.
    scores.AddTournamentGroup({id, board.id, board.currentEnd, now});
    return id;
  }

  // Each digit takes the low four bits of one draw. It locks randomMutex_, which is not recursive,
  // so a caller must not hold that mutex already.
  std::string RandomHex(size_t digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::lock_guard lock(randomMutex_);
    std::string out;
    while (out.size() < digits) out += kDigits[random_() & 15];
    return out;
  }

  // An unknown user gives an empty name rather than a refusal.
  std::string Username(Store& store, const std::string& userId) {
    const std::optional<UserRow> user = store.FindUser(userId);
    return user ? user->username : std::string();
  }

  // Sends the same score to each listed board in turn; a refusal ends the loop, so later ids are
  // not reached. An id listed twice is written twice: on a new kIncrement row, a score of 10 ends
  // as 20 with two scores counted.
  Json WriteEach(const RpcCall& call, const std::map<std::string, Board>& boards, const Json& payload, bool forClan) {
    const std::vector<std::string> ids = Texts(payload, IdsField(boards));
    const int64_t score = Whole(payload, "score");
    const int64_t subScore = Whole(payload, "sub_score");
    std::string owner = call.userId, name;
    if (forClan) {
      // A clan's row is owned by the clan's id, not by the caller's, so members write to one
      // shared row. ClanOwners relies on this when it adds the clan's id.
      owner = OwnClan(call);
      name = call.store.FindGroupName(owner).value_or(std::string());
    } else {
      name = Username(call.store, call.userId);
    }
    Json written = Json::array();
    for (const std::string& id : ids) {
      const Board& board = Find(boards, id);
      // Checked per board just before its write, which keeps user ids and clan ids from mixing as
      // owners on one board.
      if (board.type != (forClan ? kClan : kPlayer))
        Invalid(forClan ? "a clan's score goes only to a clan board" : "a player's score goes only to a player board",
                id);
      written.push_back(RecordJson(board, Write(call.store, board, owner, name, score, subScore)));
    }
    return written;
  }

  // Tells the maps apart by address, so WriteEach must be given the member map itself; a copy of
  // tournaments_ would be taken for the leaderboards.
  const char* IdsField(const std::map<std::string, Board>& boards) const {
    return &boards == &tournaments_ ? "tournament_ids" : "leaderboard_ids";
  }

  // Adds `count` scores to each open player board, through the same Write as real ones, so the
  // limits on size and the grouping apply here as well.
  Json MakeRandom(const RpcCall& call, const std::map<std::string, Board>& boards, const Json& payload) {
    const int count = rpc_rules::Count(payload);
    Json written = Json::array();
    const int64_t now = now_();
    for (const auto& [id, board] : boards) {
      // Skipped here because Write refuses a closed board, and that refusal would end the whole
      // call.
      if (board.type != kPlayer || !board.OpenAt(now)) continue;
      for (int i = 0; i < count; ++i) {
        const std::string owner = "random-" + RandomHex(12);
        int64_t score = 0, subScore = 0;
        {
          // The braces release the lock before Write. On a tournament with groups, Write can reach
          // RandomHex, which locks the same mutex, and holding it here would deadlock.
          std::lock_guard lock(randomMutex_);
          score = static_cast<int64_t>(random_() % 10000);
          subScore = static_cast<int64_t>(random_() % 100);
        }
        written.push_back(RecordJson(board, Write(call.store, board, owner, owner, score, subScore)));
      }
    }
    return written;
  }

  // Covers one kind of board per call. Text refuses an empty prefix, so a request has to name at
  // least part of an id.
  Json Reset(const RpcCall& call, const char* kind, const Json& payload, const char* field) {
    return Json{{"removed", call.store.Competitions().RemoveByPrefix(kind, Text(payload, field))}};
  }

  // --- leaderboards -----------------------------------------------------------

  Json ListLeaderboards(const RpcCall&, const Json&) {
    const int64_t now = now_();
    Json list = Json::array();
    for (const auto& [id, board] : leaderboards_) list.push_back(board.ToJson(now));
    return Json{{"leaderboards", std::move(list)}};
  }

  // An empty object stands in for the payload given to RecordsList, so each board shows its first
  // page at the default limit. Further pages come from ListLeaderboardRecords with the returned
  // cursor.
  Json ListLeaderboardInfos(const RpcCall& call, const Json&) {
    const int64_t now = now_();
    Json infos = Json::array();
    for (const auto& [id, board] : leaderboards_)
      infos.push_back(Json{{"leaderboard", board.ToJson(now)},
                           {"leaderboard_records_list",
                            RecordsList(board, Json::object(), Ranking(call.store, board, board.currentEnd))}});
    return infos;
  }

  // Leaderboards are read for the current period alone; unlike the tournament calls, no
  // "tournament_end_time" is consulted.
  Json ListLeaderboardRecords(const RpcCall& call, const Json& payload) {
    const Board& board = Find(leaderboards_, Text(payload, "leaderboard_id"));
    return RecordsList(board, payload, Ranking(call.store, board, board.currentEnd));
  }

  // The user ids only choose which records are shown; the places are still those on the whole
  // board.
  Json ListLeaderboardRecordsByUserIds(const RpcCall& call, const Json& payload) {
    const Board& board = Find(leaderboards_, Text(payload, "leaderboard_id"));
    return RecordsList(board, payload, Ranking(call.store, board, board.currentEnd),
                       OwnedBy(Texts(payload, "user_ids")));
  }

  // The caller's friends, and the caller among them.
  static std::vector<std::string> FriendsAndSelf(const RpcCall& call) {
    std::vector<std::string> ids = call.store.ListFriends(call.userId);
    ids.push_back(call.userId);
    return ids;
  }

  // The caller's own record is part of the answer, with its place on the whole board.
  Json ListLeaderboardRecordsByFriends(const RpcCall& call, const Json& payload) {
    const Board& board = Find(leaderboards_, Text(payload, "leaderboard_id"));
    return RecordsList(board, payload, Ranking(call.store, board, board.currentEnd), OwnedBy(FriendsAndSelf(call)));
  }

  Json CreateLeaderboardRecordsForUser(const RpcCall& call, const Json& payload) {
    return WriteEach(call, leaderboards_, payload, false);
  }
  Json CreateLeaderboardRecordsForUsersClan(const RpcCall& call, const Json& payload) {
    return WriteEach(call, leaderboards_, payload, true);
  }
  Json CreateRandomLeaderboardRecords(const RpcCall& call, const Json& payload) {
    return MakeRandom(call, leaderboards_, payload);
  }
  Json ResetLeaderboard(const RpcCall& call, const Json& payload) {
    return Reset(call, kLeaderboard, payload, "leaderboard_id_prefix");
  }

  // --- tournaments ------------------------------------------------------------

  Json GroupJson(Store& store, const TournamentGroupRow& group) const {
    Json ids = Json::array();
    for (const std::string& id : store.Competitions().ListTournamentGroupMembers(group.id)) ids.push_back(id);
    return Json{{"id", group.id},
                {"tournament_id", group.tournamentId},
                {"tournament_end_time", Iso(group.periodEnd)},
                {"create_time", Iso(group.createTime)},
                {"user_ids", std::move(ids)}};
  }

  Json ListTournaments(const RpcCall&, const Json&) {
    const int64_t now = now_();
    Json list = Json::array();
    for (const auto& [id, board] : tournaments_) list.push_back(board.ToJson(now));
    return Json{{"tournaments", std::move(list)}};
  }

  // Each tournament with the caller's group of the current period and its
  // records (all records where the caller has no group).
  Json ListTournamentInfos(const RpcCall& call, const Json&) {
    const int64_t now = now_();
    Json infos = Json::array();
    for (const auto& [id, board] : tournaments_) {
      // Ranked once and used by both branches below: regrouped for a caller with a group, or shown
      // as it is.
      const std::vector<Ranked> ranked = Ranking(call.store, board, board.currentEnd);
      // The caller's own score is the only link to a group, so a caller who has not scored in this
      // period has none.
      const std::optional<ScoreRow> own =
          call.store.Competitions().FindScore(kTournament, board.id, board.currentEnd, call.userId);
      // Stays null in the reply when no group is found.
      Json group;
      Json records;
      // `own` is tested first, so its group id is read only when there is a score. An empty id
      // means the score was stored without a group.
      const std::optional<TournamentGroupRow> ownGroup =
          own && !own->groupId.empty() ? call.store.Competitions().FindTournamentGroup(own->groupId) : std::nullopt;
      if (ownGroup) {
        group = GroupJson(call.store, *ownGroup);
        // Places are renumbered over all groups before the filter keeps the caller's group; the
        // filter does not change them.
        records = RecordsList(board, Json::object(), RankWithinGroups(ranked),
                              [&](const ScoreRow& row) { return row.groupId == own->groupId; });
      } else {
        records = RecordsList(board, Json::object(), ranked);
      }
      infos.push_back(Json{{"tournament", board.ToJson(now)},
                           {"tournament_group", std::move(group)},
                           {"tournament_records_list", std::move(records)}});
    }
    return infos;
  }

  // Places counted within each group, in the board's order.
  static std::vector<Ranked> RankWithinGroups(std::vector<Ranked> ranked) {
    // A new group id starts at 0 and the increment makes its first row 1. Rows in groups A, B, A,
    // B with places 1 to 4 become 1, 1, 2, 2. Scores without a group share the empty id, so in a
    // tournament without groups the places stay as they were.
    std::map<std::string, int32_t> places;
    for (Ranked& r : ranked) r.rank = ++places[r.row.groupId];
    return ranked;
  }

  Json WinnerJson(const Ranked& r) const {
    return Json{{"tournament_id", r.row.boardId},
                {"tournament_end_time", Iso(r.row.periodEnd)},
                {"tournament_group_id", r.row.groupId},
                {"record_metadata", r.row.metadata},
                {"rank", r.rank}};
  }

  Json WinnersList(const Json& payload, const std::vector<Json>& items) const {
    auto [page, cursor] = Page(payload, items);
    return Json{{"tournament_winners", std::move(page)}, {"cursor", std::move(cursor)}};
  }

  // The top places of an ended period (the first place unless a rank limit
  // says more), within each group where the tournament has groups.
  Json ListTournamentWinners(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    const int64_t end = PeriodEnd(board, payload, false);
    const int64_t rankLimit = RankLimit(payload).value_or(1);
    std::vector<Json> items;
    // A period that has not ended gives an empty list, not a refusal. An end equal to now counts
    // as ended.
    if (end <= now_()) {
      std::vector<Ranked> ranked = RankWithinGroups(Ranking(call.store, board, end));
      // Brings the first places of the groups to the front, then the second ones; being stable, it
      // keeps board order among equal places. A1, A2, B1, B2 becomes A1, B1, A2, B2.
      std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
      for (const Ranked& r : ranked)
        if (r.rank <= rankLimit) items.push_back(WinnerJson(r));
    }
    return WinnersList(payload, items);
  }

  // The caller's places in the tournament's ended periods, newest first.
  Json ListUsersTournamentResults(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    const std::optional<int64_t> rankLimit = RankLimit(payload);
    const int64_t now = now_();
    std::vector<int64_t> ends = call.store.Competitions().ListPeriodsOfOwner(kTournament, board.id, call.userId);
    // The promised order rests on this reversal, so the store has to list the periods oldest
    // first.
    std::reverse(ends.begin(), ends.end());
    std::vector<Json> items;
    for (const int64_t end : ends) {
      // The running period is left out, as its places can still change.
      if (end > now) continue;
      // A place needs the full ranking, so one is loaded per ended period. Without a rank limit,
      // results at any place are listed, whereas ListTournamentWinners then stops at the first.
      for (const Ranked& r : RankWithinGroups(Ranking(call.store, board, end)))
        if (r.row.ownerId == call.userId && (!rankLimit || r.rank <= *rankLimit)) items.push_back(WinnerJson(r));
    }
    return WinnersList(payload, items);
  }

  Json CreateTournamentRecordsForUser(const RpcCall& call, const Json& payload) {
    return WriteEach(call, tournaments_, payload, false);
  }

  // Without "tournament_end_time" this shows the current period; with it, past periods can be read
  // as well.
  Json ListTournamentRecords(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    return RecordsList(board, payload, Ranking(call.store, board, PeriodEnd(board, payload, false)));
  }

  Json ListTournamentRecordsByUserIds(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    return RecordsList(board, payload, Ranking(call.store, board, PeriodEnd(board, payload, false)),
                       OwnedBy(Texts(payload, "user_ids")));
  }

  // The friend filter applies to the chosen period, but it uses the friends the caller has now.
  Json ListTournamentRecordsByFriends(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    return RecordsList(board, payload, Ranking(call.store, board, PeriodEnd(board, payload, false)),
                       OwnedBy(FriendsAndSelf(call)));
  }

  // A group's records, placed within the group.
  Json ListTournamentRecordsByGroupId(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    // Required here, since a group exists in one period only and the current one would be a poor
    // guess for it.
    const int64_t end = PeriodEnd(board, payload, true);
    const std::string groupId = Text(payload, "tournament_group_id");
    std::vector<Ranked> inGroup;
    // Picking the group's rows keeps them in board order, which RankWithinGroups needs in order to
    // count them from 1.
    for (Ranked& r : Ranking(call.store, board, end))
      if (r.row.groupId == groupId) inGroup.push_back(std::move(r));
    return RecordsList(board, payload, RankWithinGroups(std::move(inGroup)));
  }

  // Shows the scores of any existing clan named in the request; ListTournamentRecordsByClan does
  // the same for the caller's own. Membership is read at the time of the call, also for past
  // periods.
  Json ListTournamentRecordsByClanId(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    return RecordsList(board, payload, Ranking(call.store, board, PeriodEnd(board, payload, false)),
                       OwnedBy(ClanOwners(call, Text(payload, "clan_id"))));
  }

  Json ListTournamentRecordsByClan(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    return RecordsList(board, payload, Ranking(call.store, board, PeriodEnd(board, payload, false)),
                       OwnedBy(ClanOwners(call, OwnClan(call))));
  }

  Json GetTournamentGroup(const RpcCall& call, const Json& payload) {
    const Board& board = Find(tournaments_, Text(payload, "tournament_id"));
    const int64_t end = PeriodEnd(board, payload, true);
    const std::string groupId = Text(payload, "tournament_group_id");
    const std::optional<TournamentGroupRow> group = call.store.Competitions().FindTournamentGroup(groupId);
    // The group is looked up by its id alone, so its tournament and period are compared with the
    // request. A mismatch is answered like an unknown group.
    if (!group || group->tournamentId != board.id || group->periodEnd != end)
      throw RpcRefusal("14000", "no such tournament group", groupId);
    return GroupJson(call.store, *group);
  }

  Json CreateRandomTournamentRecords(const RpcCall& call, const Json& payload) {
    return MakeRandom(call, tournaments_, payload);
  }
  Json ResetTournament(const RpcCall& call, const Json& payload) {
    return Reset(call, kTournament, payload, "tournament_id_prefix");
  }

  // Ordered by id, which fixes the order of the list replies. Handlers keep references into both
  // maps while they work, so changing them after construction would need locking.
  std::map<std::string, Board> leaderboards_;
  std::map<std::string, Board> tournaments_;
  // Returns seconds since the epoch, the unit of the boards' times, with which it is compared
  // directly.
  std::function<int64_t()> now_;
  // Guards random_, because drawing from a std::mt19937_64 changes its state and is not safe from
  // two threads at once.
  std::mutex randomMutex_;
  std::mt19937_64 random_{std::random_device{}()};
};

// A missing section is valid and gives no boards, so a config may define just one kind. A section
// that is not an array, or an id used twice within it, is an error.
std::map<std::string, Board> ReadBoards(const Json& config, const char* section, bool tournament) {
  std::map<std::string, Board> boards;
  const auto found = config.find(section);
  if (found == config.end()) return boards;
  if (!found->is_array()) throw std::invalid_argument(std::string("\"") + section + "\" is not an array");
  for (const Json& j : *found) {
    Board board = ReadBoard(j, tournament);
    // Copied first, because the board is moved into the map and the id is still needed for the
    // message.
    const std::string id = board.id;
    if (!boards.emplace(id, std::move(board)).second) throw std::invalid_argument(id + " is defined twice");
  }
  return boards;
}

}  // namespace

// Returns false with `error` filled when a definition is refused. Both sections are read before
// Register runs, so in that case the table gains no competition handler at all.
bool AddCompetitionRpcs(RpcTable& rpcs, const nlohmann::json& config, std::function<int64_t()> now,
                        std::string& error) {
  std::shared_ptr<Competitions> competitions;
  try {
    competitions = std::make_shared<Competitions>(ReadBoards(config, "leaderboards", false),
                                                  ReadBoards(config, "tournaments", true), std::move(now));
  } catch (const std::exception& e) {
    error = std::string("competitions config: ") + e.what();
    return false;
  }
  Competitions::Register(rpcs, competitions);
  return true;
}

}  // namespace gameserver
