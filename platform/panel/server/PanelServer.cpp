/*
 * Answers a panel's HTTP requests about A/B tests and surveys out of JSON files in a "panel"
 * folder beside the event log. Signed routes pass one gate, which counts the request, checks its
 * token, timestamp and nonce, takes one queued trouble if there is one, and then runs the handler
 * unless the trouble answers in its place. The survey page is unsigned: it stores a player's
 * answer under a fresh token and hands out a signed link, whose values a later validation compares
 * with that stored answer. Handlers read the files anew on each request, so a new seed shows at
 * once. One mutex covers those files, the nonces, the trouble queue and the clock offset, and it
 * is released before calling a method that locks it again.
 */
#include "platform/panel/server/PanelServer.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/engine/Entropy.h"
#include "platform/engine/WholeFile.h"
#include "platform/panel/Bcrypt.h"

namespace panel_server {

using engine::ReadWholeFile;
using engine::WritePrivateFile;
using local_services::HttpRequest;
using local_services::HttpResponse;
using nlohmann::json;

namespace {

constexpr const char* kSeedFile = "abtests.json";
constexpr const char* kParticipantsFile = "participants.json";
constexpr const char* kRegistrationsFile = "registrations.jsonl";
constexpr const char* kSurveysFile = "surveys.json";
constexpr const char* kAnswersFile = "answers.json";
// Where completion links open the game.
constexpr const char* kLinkBase = "https://isles.example.org/l";
// Used both ways: a timestamp may lie this far behind or ahead of the server's clock, and a nonce
// is remembered this long after it arrived.
constexpr double kWindowSeconds = 300;
// The position is the status number stored in the seed, so the order matters: "Started" is 1, the
// one status Register places users in, and List compares these numbers as a range.
constexpr const char* kStatusNames[] = {"Created", "Started", "Paused", "Finished", "Released"};

// Participant states, as the panel sends them.
enum : int { kConditionNotSatisfied = 0, kNotJoined = 1, kJoined = 2, kMissingData = 3 };

// The HTTP status and ret_code are independent: a survey that is not found goes out as HTTP 200
// with ret_code 14000. Entries of `extra` named ret_code or msg are overwritten.
HttpResponse Answer(int status, const std::string& retCode, const std::string& msg, json extra = json::object()) {
  extra["ret_code"] = retCode;
  extra["msg"] = msg;
  return HttpResponse::Json(status, extra.dump());
}

// FNV-1a: the same user lands in the same place on every server.
uint64_t StableHash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    // The byte is taken unsigned, so a character above 127 changes only the low eight bits here.
    // The multiplication below is meant to wrap at 64 bits.
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The fraction of a second is dropped and the time is broken down as UTC, which the closing Z
// states: 0.9 gives 1970-01-01T00:00:00Z.
std::string IsoTime(double unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes a query or path piece: "%41" gives 4 * 16 + 1 = 65, the letter A, and "+" gives a space.
// A percent sign without two hex digits after it is kept as it stands, so "100%" stays "100%".
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits at '&' and at the first '=' before decoding, so an escaped "%26" inside a value does not
// cut it. A pair without '=' is dropped and a repeated name keeps its last value: "a=1&b&a=2"
// gives just a = "2".
std::map<std::string, std::string> Query(std::string_view query) {
  std::map<std::string, std::string> values;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    if (eq != std::string_view::npos) values[Unescape(pair.substr(0, eq))] = Unescape(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return values;
}

int StatusByName(const std::string& name) {
  for (int i = 0; i < 5; ++i)
    if (name == kStatusNames[i]) return i;
  return -1;
}

// False for the empty text, so a missing page size or timestamp is refused before a number is read
// from it.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True for the empty text; the nonce check tests the length first.
bool AllLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

// The log pointer is copied to the base, not moved, because dir_ is worked out from it afterwards.
PanelServer::PanelServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port)
    : StandIn(std::move(key), log, port), dir_(log->file().parent_path() / "panel") {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
  // Written only when absent, so a seed from an earlier run is kept.
  if (!std::filesystem::exists(dir_ / kSeedFile)) WritePrivateFile(dir_ / kSeedFile, "[]\n");
}

PanelServer::~PanelServer() {
  // A stalled request polls this flag every 5 ms. Setting it before Stop ends the stall early
  // instead of letting it sleep out its time.
  stopping_ = true;
  Stop();
}

// 19 letters of 6 random bits each make 114 bits. The length also matters to CheckSignature, which
// has to fit the key into bcrypt's 72 bytes.
std::string PanelServer::NewKey() {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_*";
  std::array<std::uint8_t, 19> bytes{};
  engine::FillFromOsEntropy(bytes);
  std::string key;
  // 64 letters: a byte's low six bits pick one evenly.
  for (std::uint8_t b : bytes) key += kAlphabet[b & 63u];
  return key;
}

void PanelServer::SetTokenPrefix(std::string prefix) {
  std::lock_guard lock(mutex_);
  prefix_ = std::move(prefix);
}

// Keeps the distance to the real clock rather than the time itself, so the set clock goes on
// running: set to 5000 when the real one says 1000, it says 5010 ten seconds later.
void PanelServer::SetClock(double unixSeconds) {
  const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::lock_guard lock(mutex_);
  clockOffset_ = unixSeconds - real;
}

// Takes the mutex itself, so callers read the time before they lock.
double PanelServer::NowSeconds() const {
  const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::lock_guard lock(mutex_);
  return real + clockOffset_;
}

// The text is stored unchecked here. Seed() reads anything but a JSON array as no tests.
void PanelServer::SetSeed(const std::string& text) {
  std::lock_guard lock(mutex_);
  WritePrivateFile(dir_ / kSeedFile, text);
}

// Queues one entry for each request to be held up. Signed spends them in the order they were
// queued, also across different kinds; a count of zero or less queues nothing.
void PanelServer::StallNext(int milliseconds, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_.push_back({Trouble::Stall, milliseconds, {}, {}});
}

void PanelServer::StatusNext(int status, std::string body, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_.push_back({Trouble::Status, status, body, {}});
}

void PanelServer::GarbleNext(int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_.push_back({Trouble::Garble, 0, {}, {}});
}

void PanelServer::RetCodeNext(std::string retCode, std::string msg, int count) {
  std::lock_guard lock(mutex_);
  // The code travels in the entry's body field, and Signed reads it back from there.
  for (int i = 0; i < count; ++i) trouble_.push_back({Trouble::RetCode, 0, retCode, msg});
}

json PanelServer::Participants() const {
  std::lock_guard lock(mutex_);
  // With exceptions switched off a text that does not parse becomes a discarded value. That is no
  // object, so it ends as the empty one below, as does an empty text.
  const json stored = json::parse(ReadWholeFile(dir_ / kParticipantsFile), nullptr, false);
  return stored.is_object() ? stored : json::object();
}

std::vector<json> PanelServer::Registrations() const {
  std::lock_guard lock(mutex_);
  std::vector<json> bodies;
  std::istringstream lines(ReadWholeFile(dir_ / kRegistrationsFile));
  for (std::string line; std::getline(lines, line);) {
    json body = json::parse(line, nullptr, false);
    // One unreadable line is skipped without losing the others.
    if (!body.is_discarded()) bodies.push_back(std::move(body));
  }
  return bodies;
}

json PanelServer::Seed() const {
  std::lock_guard lock(mutex_);
  const json seed = json::parse(ReadWholeFile(dir_ / kSeedFile), nullptr, false);
  return seed.is_array() ? seed : json::array();
}

// Returns the reason for a refusal, or the empty text when the request is accepted. The cheap
// checks come first and the slow bcrypt one late; the nonce is recorded last, so a request with a
// bad token does not use it up.
std::string PanelServer::CheckSignature(const HttpRequest& request) {
  const std::string token = request.Header("token");
  const std::string timestamp = request.Header("timestamp");
  const std::string nonce = request.Header("nonce");
  if (token.empty() || timestamp.empty() || nonce.empty()) return "unsigned request";
  // Up to 15 digits fit a double exactly, and a text of digits alone cannot make the conversion
  // below throw.
  if (!AllDigits(timestamp) || timestamp.size() > 15) return "bad timestamp";
  if (nonce.size() != 32 || !AllLetters(nonce)) return "bad nonce";
  const double now = NowSeconds();
  // The header is in milliseconds. With the server's clock at 1000 s, timestamps from 700000 to
  // 1300000 are accepted, both ends included.
  const double sent = std::stod(timestamp) / 1000.0;
  if (sent < now - kWindowSeconds || sent > now + kWindowSeconds) return "timestamp outside the window";
  std::string prefix;
  {
    // A first look that spares the hashing for a nonce already known. The prefix is copied out so
    // that bcrypt runs without the lock and other requests can go on meanwhile.
    std::lock_guard lock(mutex_);
    prefix = prefix_;
    if (nonces_.count(nonce)) return "nonce seen before";
  }
  // This must stay within bcrypt's 72 bytes, or BcryptMatches answers false. A key from NewKey
  // with a 13-digit timestamp makes 19 + 1 + 13 + 1 + 32 = 66; with such a timestamp a key may
  // have at most 25 letters.
  const std::string hashData = key() + "_" + timestamp + "_" + nonce;
  if (!panel::BcryptMatches(hashData, token, prefix)) return "bad token";
  std::lock_guard lock(mutex_);
  // Only what is still inside the window can come back.
  for (auto it = nonces_.begin(); it != nonces_.end();)
    it = it->second < now - kWindowSeconds ? nonces_.erase(it) : std::next(it);
  // The second look decides: two requests with the same nonce can both pass the first one while
  // hashing, but only one of them gets to insert it.
  if (!nonces_.emplace(nonce, now).second) return "nonce seen before";
  return {};
}

// Refused requests are counted too, but they leave the trouble queue alone, so a queued trouble
// waits for a request that is properly signed.
HttpResponse PanelServer::Signed(const HttpRequest& request, const std::function<HttpResponse()>& answer) {
  ++requests_;
  const std::string refused = CheckSignature(request);
  if (!refused.empty()) return Answer(401, "13500", refused);
  std::optional<Trouble> trouble;
  {
    // The entry is taken out under the lock and acted on after it is released; a stall would
    // otherwise hold up every other user of the mutex.
    std::lock_guard lock(mutex_);
    if (!trouble_.empty()) {
      trouble = trouble_.front();
      trouble_.erase(trouble_.begin());
    }
  }
  if (trouble) {
    switch (trouble->kind) {
      case Trouble::Stall: {
        // The steady clock is unmoved by changes to the system time, so the stall keeps its
        // length.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(trouble->number);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Leaves the switch for the real answer, so a stalled request is late but still takes
        // effect. The other kinds return without running the handler, and nothing is stored.
        break;
      }
      case Trouble::Status: return HttpResponse::Json(trouble->number, trouble->body);
      // Status 200 with a body that is not JSON, which reaches the client's parsing rather than
      // its handling of statuses.
      case Trouble::Garble: return HttpResponse{200, "text/html", "<html>", {}, false};
      case Trouble::RetCode: return Answer(200, trouble->body, trouble->msg);
    }
  }
  return answer();
}

// Gives the user a place in each started test. A place already kept is returned again; a new one
// is decided by the test's condition, then by its percentage, then by the weights of its variants.
HttpResponse PanelServer::Register(const HttpRequest& request) {
  const json body = json::parse(request.body, nullptr, false);
  if (!body.is_object()) return Answer(400, "11500", "the body is a JSON object");
  const auto bundle = body.find("bundle_id");
  const auto user = body.find("user_id");
  if (bundle == body.end() || !bundle->is_string() || bundle->get<std::string>().empty() || user == body.end() ||
      !user->is_string() || user->get<std::string>().empty())
    return Answer(400, "12000", "bundle_id and user_id are texts");
  const std::string userId = user->get<std::string>();
  const json userData =
      body.contains("user_data") && body["user_data"].is_object() ? body["user_data"] : json::object();
  // Both calls lock the mutex themselves, so they come before the lock below.
  const json seed = Seed();
  const double now = NowSeconds();

  // Held from reading the files to writing them, so that two registrations at once do not
  // overwrite each other's places.
  std::lock_guard lock(mutex_);
  json stored = json::parse(ReadWholeFile(dir_ / kParticipantsFile), nullptr, false);
  if (!stored.is_object()) stored = json::object();
  // For a new user this creates a null entry, which the next line turns into an object. It is a
  // reference, so places added to it land in `stored`.
  json& mine = stored[userId];
  if (!mine.is_object()) mine = json::object();
  json reply = json::array();
  for (const json& test : seed) {
    if (!test.is_object() || test.value("status", 0) != 1) continue;
    const std::string key = test.value("key", "");
    if (key.empty()) continue;
    if (mine.contains(key)) {
      // The kept place holds the test as it was when the user was placed, so later changes to its
      // percentage or variants do not move that user while the test stays started.
      json again = mine[key];
      again["is_registered_now"] = false;
      reply.push_back(std::move(again));
      continue;
    }
    json place = {{"id", local_services::RandomHex32()},
                  {"app_id", test.value("app_id", "")},
                  {"abtest", test},
                  {"user_id", userId},
                  {"register_time", IsoTime(now)},
                  {"is_registered_now", true}};
    const std::string expression = test.value("expression", "");
    // The expression is used as the plain name of a user_data field. Neither this case nor the
    // next one is stored, so a later registration with other data is decided anew.
    if (!expression.empty() && !userData.contains(expression)) {
      place["participant_status"] = kMissingData;
      reply.push_back(std::move(place));
      continue;
    }
    // Only the JSON value true passes; 1 or "true" does not. The field surely exists here, as
    // reading a missing one from a const object is not allowed.
    if (!expression.empty() && userData[expression] != true) {
      place["participant_status"] = kConditionNotSatisfied;
      reply.push_back(std::move(place));
      continue;
    }
    // A number from 0 to 99. With test_percent 30 the buckets 0 to 29 join; 0 lets nobody in and
    // 100 everybody. The test's key is part of the hash, so a user's buckets in different tests
    // are not tied together.
    const int bucket = static_cast<int>(StableHash(userId + ":" + key) % 100);
    if (bucket >= test.value("test_percent", 0)) {
      place["participant_status"] = kNotJoined;
    } else {
      place["participant_status"] = kJoined;
      const json variants = test.contains("variants") && test["variants"].is_array() ? test["variants"] : json::array();
      int total = 0;
      // The weights need not add up to 100, and a negative one counts as zero.
      for (const json& v : variants) total += std::max(0, v.is_object() ? v.value("percentage", 0) : 0);
      if (!variants.empty()) {
        // When all weights are zero the first variant is taken.
        size_t chosen = 0;
        if (total > 0) {
          // The added ":variant" gives a hash apart from the bucket's; otherwise the low buckets
          // that join would also steer the choice of variant.
          int point = static_cast<int>(StableHash(userId + ":" + key + ":variant") % static_cast<uint64_t>(total));
          for (size_t i = 0; i < variants.size(); ++i) {
            // Walks the weights until the point drops below zero. With 20, 30 and 50 a point of 35
            // goes to 15, then to -15, which picks the second variant.
            point -= std::max(0, variants[i].value("percentage", 0));
            if (point < 0) {
              chosen = i;
              break;
            }
          }
        }
        place["variant"] = variants[chosen];
      }
    }
    json kept = place;
    // The flag describes this reply only and is set afresh on each one. A user who was not joined
    // is kept as well, so raising the percentage later does not bring that user in.
    kept.erase("is_registered_now");
    mine[key] = kept;
    reply.push_back(std::move(place));
  }
  // dump() without an indent writes no line breaks and escapes those inside texts, so each
  // registration stays on one line, as Registrations() expects.
  const std::string registrations = ReadWholeFile(dir_ / kRegistrationsFile) +
                                    json{{"bundle_id", *bundle}, {"user_id", userId}, {"user_data", userData}}.dump() +
                                    "\n";
  if (!WritePrivateFile(dir_ / kParticipantsFile, stored.dump(2) + "\n") ||
      !WritePrivateFile(dir_ / kRegistrationsFile, registrations))
    return Answer(500, "15000", "the participants could not be kept");
  return Answer(200, "0", "ok", {{"participant_abtests", reply}});
}

HttpResponse PanelServer::List(const HttpRequest& request) {
  const std::map<std::string, std::string> query = Query(request.query);
  auto value = [&](const char* name) {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
  };
  if (value("filters.bundle_id").empty()) return Answer(400, "12000", "filters.bundle_id is required");
  const std::string sizeText = value("page_size");
  const std::string numberText = value("page_number");
  // Six digits at most keep the page arithmetic below 10^12, far from overflowing a 64-bit size.
  if (!AllDigits(sizeText) || !AllDigits(numberText) || sizeText.size() > 6 || numberText.size() > 6)
    return Answer(400, "12000", "page_size and page_number are numbers");
  // A missing bound leaves its side open, 0 being the lowest status and 4 the highest. A name that
  // is not known gives -1 and is refused below.
  const int minStatus = value("min_status").empty() ? 0 : StatusByName(value("min_status"));
  const int maxStatus = value("max_status").empty() ? 4 : StatusByName(value("max_status"));
  if (minStatus < 0 || maxStatus < 0) return Answer(400, "12000", "unknown status");
  const size_t size = std::stoul(sizeText);
  // Pages count from 1 and 0 is taken as 1; without that, number - 1 would wrap round to a huge
  // value.
  const size_t number = std::max<size_t>(1, std::stoul(numberText));
  json chosen = json::array();
  for (const json& test : Seed()) {
    // An entry that is no object gets -1, below the smallest bound, and drops out.
    const int status = test.is_object() ? test.value("status", 0) : -1;
    if (status >= minStatus && status <= maxStatus) chosen.push_back(test);
  }
  json page = json::array();
  // Page 3 of size 10 holds the entries 20 to 29. A page past the end, or a size of 0, gives an
  // empty list and no error.
  for (size_t i = (number - 1) * size; i < chosen.size() && i < number * size; ++i) page.push_back(chosen[i]);
  return Answer(200, "0", "ok", {{"abtests", page}});
}

void PanelServer::AddRoutes(local_services::Router& router) {
  // The inner lambda may hold the request by reference because Signed runs it before returning.
  router.Add("POST", "/crm/abtests/participant",
             [this](const HttpRequest& request) { return Signed(request, [&] { return Register(request); }); });
  router.Add("GET", "/crm/abtests",
             [this](const HttpRequest& request) { return Signed(request, [&] { return List(request); }); });
  AddSurveyRoutes(router);
  AddHooks(router);
}

void PanelServer::AddHooks(local_services::Router& router) {
  // Every hook answers 404 unless the host was started with them on.
  auto hook = [this, &router](const char* method, const std::string& path,
                              std::function<HttpResponse(const HttpRequest&, const json&)> action) {
    // The action is moved into the route's own lambda, since the route outlives this function and
    // its locals. The router is used by reference only while the routes are being added.
    router.Add(method, "/test/" + path, [this, action = std::move(action)](const HttpRequest& request) {
      if (!hooks_) return Answer(404, "14000", "not found");
      // An empty body counts as an empty object, so the GET hooks need none and the others fall
      // back to their defaults.
      const json body = request.body.empty() ? json::object() : json::parse(request.body, nullptr, false);
      if (!body.is_object() && !body.is_array()) return Answer(400, "11500", "the body is JSON");
      return action(request, body);
    });
  };
  const auto ok = [] { return Answer(200, "0", "ok"); };
  // At least one, even if the body asks for zero or fewer.
  const auto count = [](const json& body) { return body.is_object() ? std::max(1, body.value("count", 1)) : 1; };
  hook("POST", "seed", [this, ok](const HttpRequest& request, const json& body) {
    if (!body.is_array()) return Answer(400, "12000", "the seed is an array of tests");
    // Stores the text as it was sent; the parsed body served only to check that it is an array.
    SetSeed(request.body);
    return ok();
  });
  hook("POST", "stall", [this, ok, count](const HttpRequest&, const json& body) {
    StallNext(body.value("ms", 0), count(body));
    return ok();
  });
  hook("POST", "status", [this, ok, count](const HttpRequest&, const json& body) {
    StatusNext(body.value("status", 500), body.value("body", ""), count(body));
    return ok();
  });
  hook("POST", "garble", [this, ok, count](const HttpRequest&, const json& body) {
    GarbleNext(count(body));
    return ok();
  });
  hook("POST", "ret_code", [this, ok, count](const HttpRequest&, const json& body) {
    RetCodeNext(body.value("ret_code", ""), body.value("msg", ""), count(body));
    return ok();
  });
  hook("POST", "surveys", [this, ok](const HttpRequest& request, const json& body) {
    if (!body.is_array()) return Answer(400, "12000", "the surveys are an array");
    SetSurveys(request.body);
    return ok();
  });
  hook("GET", "validates", [this](const HttpRequest&, const json&) {
    return Answer(200, "0", "ok", {{"count", ValidateCount()}});
  });
  hook("GET", "requests", [this](const HttpRequest&, const json&) {
    return Answer(200, "0", "ok", {{"count", RequestCount()}});
  });
  hook("GET", "participants", [this](const HttpRequest&, const json&) {
    return Answer(200, "0", "ok", {{"participants", Participants()}});
  });
}

namespace {

// Leaves letters, digits and - _ . ~ as they are and writes each other byte as two hex digits: a
// space becomes %20 and a slash %2F. The bytes are unsigned so that those above 127 give a valid
// index into kHex.
std::string EscapeQuery(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Both kinds of quotes are escaped too, because the result also goes into attribute values.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

HttpResponse Html(int status, const std::string& body) {
  return HttpResponse{status, "text/html; charset=utf-8", body, {}, false};
}

}  // namespace

void PanelServer::SetSurveys(const std::string& text) {
  std::lock_guard lock(mutex_);
  WritePrivateFile(dir_ / kSurveysFile, text);
}

json PanelServer::Surveys() const {
  std::lock_guard lock(mutex_);
  const json seed = json::parse(ReadWholeFile(dir_ / kSurveysFile), nullptr, false);
  return seed.is_array() ? seed : json::array();
}

// HMAC-SHA256 under the server's key, as 64 lowercase hex digits. CompletionLink and Validate both
// use it, so a change of the order or form of the parts makes links already handed out invalid.
std::string PanelServer::Signature(const std::string& bundle, const std::string& survey, const std::string& user,
                                   const std::string& attribution, const std::string& token) const {
  // Each value with its length first, so no two sets of values read the same.
  std::string message;
  // The values "ab", "c" read "2:ab;1:c;" while "a", "bc" read "1:a;2:bc;"; simply joined, both
  // would be "abc".
  for (const std::string* part : {&bundle, &survey, &user, &attribution, &token})
    message += std::to_string(part->size()) + ":" + *part + ";";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const std::string& secret = key();
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// The signature covers the values before escaping, so whoever passes them on to Validate must
// decode them from the link first. The signature itself is hex and needs no escaping.
std::string PanelServer::CompletionLink(const std::string& bundle, const std::string& survey, const std::string& user,
                                        const std::string& attribution, const std::string& token) const {
  return std::string(kLinkBase) + "?deep_link_value=survey&deep_link_sub1=" + EscapeQuery(bundle) +
         "&deep_link_sub2=" + EscapeQuery(survey) + "&deep_link_sub3=" + EscapeQuery(user) +
         "&deep_link_sub4=" + EscapeQuery(attribution) + "&deep_link_sub5=" + EscapeQuery(token) +
         "&deep_link_sub6=" + Signature(bundle, survey, user, attribution, token) + "&pid=DeepLink&c=DeepLink";
}

HttpResponse PanelServer::ListSurveys(const HttpRequest& request) {
  const std::map<std::string, std::string> query = Query(request.query);
  auto value = [&](const char* name) {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
  };
  const std::string bundle = value("filters.bundle_id");
  if (bundle.empty()) return Answer(400, "12000", "filters.bundle_id is required");
  // These names differ from List's page_size and page_number.
  const std::string sizeText = value("pageSize");
  const std::string numberText = value("pageNumber");
  if (!AllDigits(sizeText) || !AllDigits(numberText) || sizeText.size() > 6 || numberText.size() > 6)
    return Answer(400, "12000", "pageSize and pageNumber are numbers");
  const std::string statusText = value("filters.status");
  const std::string osText = value("filters.operating_system");
  // AllDigits refuses the empty text, so an absent filter is asked for first. Two digits at most
  // keep the conversions below in range.
  if ((!statusText.empty() && !AllDigits(statusText)) || (!osText.empty() && !AllDigits(osText)) ||
      statusText.size() > 2 || osText.size() > 2)
    return Answer(400, "12000", "filters.status and filters.operating_system are numbers");
  const std::string version = value("filters.version");
  const size_t size = std::stoul(sizeText);
  const size_t number = std::max<size_t>(1, std::stoul(numberText));
  json chosen = json::array();
  for (const json& survey : Surveys()) {
    if (!survey.is_object() || survey.value("app_id", "") != bundle) continue;
    if (!statusText.empty() && survey.value("status", 0) != std::stoi(statusText)) continue;
    const int os = survey.value("operating_system", 0);
    // A survey with system 0, or with none given, passes every system filter.
    if (!osText.empty() && os != 0 && os != std::stoi(osText)) continue;
    // Without a list of versions a survey is meant for all of them. With one, the request's
    // version must match an entry exactly, and a request that names no version is compared as the
    // empty text.
    if (survey.contains("versions") && survey["versions"].is_array()) {
      const json& versions = survey["versions"];
      if (std::find(versions.begin(), versions.end(), json(version)) == versions.end()) continue;
    }
    chosen.push_back(survey);
  }
  json page = json::array();
  for (size_t i = (number - 1) * size; i < chosen.size() && i < number * size; ++i) page.push_back(chosen[i]);
  return Answer(200, "0", "ok", {{"surveys", page}});
}

HttpResponse PanelServer::SurveyByKey(const HttpRequest& request) {
  const std::map<std::string, std::string> query = Query(request.query);
  const auto bundle = query.find("bundle_id");
  const auto key = query.find("key");
  if (bundle == query.end() || key == query.end()) return Answer(400, "12000", "bundle_id and key are required");
  // The first survey that matches both app_id and key is returned.
  for (const json& survey : Surveys())
    if (survey.is_object() && survey.value("app_id", "") == bundle->second && survey.value("key", "") == key->second)
      return Answer(200, "0", "ok", {{"survey", survey}});
  return Answer(200, "14000", "survey not found");
}

// An answer that is missing or does not match is no error: the reply is ret_code 0 with is_valid
// false. appsflyer_id may be empty, as the page's path allows that, so it is not among the
// required values.
HttpResponse PanelServer::Validate(const HttpRequest& request) {
  ++validates_;
  const std::map<std::string, std::string> query = Query(request.query);
  auto value = [&](const char* name) {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
  };
  const std::string bundle = value("bundle_id"), survey = value("survey_id"), user = value("user_id"),
                    attribution = value("appsflyer_id"), token = value("token"), signature = value("signature");
  if (bundle.empty() || survey.empty() || user.empty() || token.empty() || signature.empty())
    return Answer(400, "12000", "bundle_id, survey_id, user_id, token and signature are required");
  bool valid = false;
  {
    std::lock_guard lock(mutex_);
    const json answers = json::parse(ReadWholeFile(dir_ / kAnswersFile), nullptr, false);
    if (answers.is_object() && answers.contains(survey) && answers[survey].is_object() &&
        answers[survey].contains(user)) {
      const json& answer = answers[survey][user];
      // The stored token is that of the latest submission, so filling in the survey again makes an
      // earlier link invalid even though its signature still fits.
      valid = answer.value("token", "") == token && answer.value("attribution", "") == attribution &&
              answer.value("bundle", "") == bundle;
    }
  }
  const std::string expected = Signature(bundle, survey, user, attribution, token);
  // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from both.
  // Its time does not depend on where they differ.
  valid = valid && expected.size() == signature.size() &&
          CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
  return Answer(200, "0", "ok", {{"is_valid", valid}});
}

// participant_id is matched against the user part of the page's path. Once the answer is gone,
// Validate reports its link as not valid.
HttpResponse PanelServer::DeleteAnswer(const HttpRequest& request) {
  const std::map<std::string, std::string> query = Query(request.query);
  const auto survey = query.find("survey_id");
  const auto user = query.find("participant_id");
  if (survey == query.end() || user == query.end())
    return Answer(400, "12000", "survey_id and participant_id are required");
  std::lock_guard lock(mutex_);
  json answers = json::parse(ReadWholeFile(dir_ / kAnswersFile), nullptr, false);
  // Each level is tested with contains() before it is indexed, because indexing a non-const object
  // would add the missing name.
  if (!answers.is_object() || !answers.contains(survey->second) || !answers[survey->second].is_object() ||
      !answers[survey->second].contains(user->second))
    return Answer(200, "14000", "answer not found");
  answers[survey->second].erase(user->second);
  if (!WritePrivateFile(dir_ / kAnswersFile, answers.dump(2) + "\n"))
    return Answer(500, "15000", "the answers could not be kept");
  return Answer(200, "0", "ok");
}

HttpResponse PanelServer::FillPage(const HttpRequest& request) {
  // /surveys/fill/{survey}/{user}/{attribution}
  std::vector<std::string> parts;
  // Relies on the prefix route: the path begins with this text, so cutting off its length leaves
  // the three parts.
  std::string_view rest = std::string_view(request.path).substr(std::string_view("/surveys/fill/").size());
  while (true) {
    const size_t slash = rest.find('/');
    // Each part is decoded after the split, so an escaped slash inside a user's name does not make
    // a fourth part. "s1/u1/" gives three parts with an empty attribution and is accepted; "s1/u1"
    // gives two and is not found.
    parts.push_back(Unescape(rest.substr(0, slash)));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (parts.size() != 3 || parts[0].empty() || parts[1].empty())
    return Html(404, "<!doctype html><title>Not found</title><p>No such survey page.</p>");
  const std::string &surveyId = parts[0], &user = parts[1], &attribution = parts[2];
  json survey;
  for (const json& s : Surveys())
    if (s.is_object() && s.value("id", "") == surveyId) survey = s;
  if (!survey.is_object()) return Html(404, "<!doctype html><title>Not found</title><p>No such survey.</p>");
  const std::string title = EscapeHtml(survey.value("name", survey.value("key", "")));
  // Anything but a POST just shows the form and stores nothing.
  if (request.method != "POST") {
    std::string form = "<!doctype html><meta charset=\"utf-8\"><title>" + title + "</title><h1>" + title + "</h1>";
    if (survey.contains("start_text") && survey["start_text"].is_string())
      form += "<p>" + EscapeHtml(survey["start_text"].get<std::string>()) + "</p>";
    form += "<form method=\"post\">";
    if (survey.contains("questions") && survey["questions"].is_array())
      for (const json& q : survey["questions"])
        if (q.is_object())
          form += "<p><label>" + EscapeHtml(q.value("text", "")) + "<br><input name=\"" +
                  EscapeHtml(q.value("id", "")) + "\"></label></p>";
    return Html(200, form + "<p><button type=\"submit\">Send</button></p></form>");
  }
  const std::string bundle = survey.value("app_id", "");
  // Drawn afresh for each submission; it ties the link to this one answer.
  const std::string token = local_services::RandomHex32();
  {
    std::lock_guard lock(mutex_);
    json answers = json::parse(ReadWholeFile(dir_ / kAnswersFile), nullptr, false);
    if (!answers.is_object()) answers = json::object();
    // Replaces an earlier answer of the same user to this survey. The form's body is kept
    // undecoded, as the browser sent it.
    answers[surveyId][user] = {
        {"bundle", bundle}, {"attribution", attribution}, {"token", token}, {"answer", request.body}};
    if (!WritePrivateFile(dir_ / kAnswersFile, answers.dump(2) + "\n"))
      return Html(500, "<!doctype html><title>Error</title><p>The answer could not be kept.</p>");
  }
  // Built only after the answer has been written, since Validate compares the link's values with
  // the stored ones.
  const std::string link = CompletionLink(bundle, surveyId, user, attribution, token);
  std::string page = "<!doctype html><meta charset=\"utf-8\"><title>" + title + "</title><h1>Thank you!</h1>";
  if (survey.contains("end_text") && survey["end_text"].is_string())
    page += "<p>" + EscapeHtml(survey["end_text"].get<std::string>()) + "</p>";
  // On a desktop the game takes the link with ./play --deep-link.
  page += "<p><a id=\"completion\" href=\"" + EscapeHtml(link) + "\">Back to the game</a></p>";
  // EscapeQuery turns a single quote in any value into %27, so none can end the quoted argument of
  // this command. The HTML escaping changes only the page's source; the browser shows the plain
  // link.
  page += "<p>On a desktop: <code>./play --deep-link '" + EscapeHtml(link) + "'</code></p>";
  return Html(200, page);
}

void PanelServer::AddSurveyRoutes(local_services::Router& router) {
  // The routes that answer the game's survey calls go through Signed, so they share the nonces and
  // the queue of troubles with the A/B test routes.
  router.Add("GET", "/surveys",
             [this](const HttpRequest& request) { return Signed(request, [&] { return ListSurveys(request); }); });
  router.Add("GET", "/survey_by_key",
             [this](const HttpRequest& request) { return Signed(request, [&] { return SurveyByKey(request); }); });
  router.Add("GET", "/survey/validate",
             [this](const HttpRequest& request) { return Signed(request, [&] { return Validate(request); }); });
  router.Add("DELETE", "/survey/answer_by_participant",
             [this](const HttpRequest& request) { return Signed(request, [&] { return DeleteAnswer(request); }); });
  // The web page is the player's, in a browser: not signed.
  router.AddPrefix("GET", "/surveys/fill/", [this](const HttpRequest& request) { return FillPage(request); });
  // Both methods lead to the same handler, which tells showing the form from storing an answer by
  // the request's method.
  router.AddPrefix("POST", "/surveys/fill/", [this](const HttpRequest& request) { return FillPage(request); });
}

}  // namespace panel_server
