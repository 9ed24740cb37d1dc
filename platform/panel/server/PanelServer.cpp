#include "platform/panel/server/PanelServer.h"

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
constexpr double kWindowSeconds = 300;
constexpr const char* kStatusNames[] = {"Created", "Started", "Paused", "Finished", "Released"};

// Participant states, as the panel sends them.
enum : int { kConditionNotSatisfied = 0, kNotJoined = 1, kJoined = 2, kMissingData = 3 };

HttpResponse Answer(int status, const std::string& retCode, const std::string& msg, json extra = json::object()) {
  extra["ret_code"] = retCode;
  extra["msg"] = msg;
  return HttpResponse::Json(status, extra.dump());
}

// FNV-1a: the same user lands in the same place on every server.
uint64_t StableHash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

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

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool AllLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

PanelServer::PanelServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port)
    : StandIn(std::move(key), log, port), dir_(log->file().parent_path() / "panel") {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
  if (!std::filesystem::exists(dir_ / kSeedFile)) WritePrivateFile(dir_ / kSeedFile, "[]\n");
}

PanelServer::~PanelServer() {
  stopping_ = true;
  Stop();
}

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

void PanelServer::SetClock(double unixSeconds) {
  const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::lock_guard lock(mutex_);
  clockOffset_ = unixSeconds - real;
}

double PanelServer::NowSeconds() const {
  const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::lock_guard lock(mutex_);
  return real + clockOffset_;
}

void PanelServer::SetSeed(const std::string& text) {
  std::lock_guard lock(mutex_);
  WritePrivateFile(dir_ / kSeedFile, text);
}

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
  for (int i = 0; i < count; ++i) trouble_.push_back({Trouble::RetCode, 0, retCode, msg});
}

json PanelServer::Participants() const {
  std::lock_guard lock(mutex_);
  const json stored = json::parse(ReadWholeFile(dir_ / kParticipantsFile), nullptr, false);
  return stored.is_object() ? stored : json::object();
}

std::vector<json> PanelServer::Registrations() const {
  std::lock_guard lock(mutex_);
  std::vector<json> bodies;
  std::istringstream lines(ReadWholeFile(dir_ / kRegistrationsFile));
  for (std::string line; std::getline(lines, line);) {
    json body = json::parse(line, nullptr, false);
    if (!body.is_discarded()) bodies.push_back(std::move(body));
  }
  return bodies;
}

json PanelServer::Seed() const {
  std::lock_guard lock(mutex_);
  const json seed = json::parse(ReadWholeFile(dir_ / kSeedFile), nullptr, false);
  return seed.is_array() ? seed : json::array();
}

std::string PanelServer::CheckSignature(const HttpRequest& request) {
  const std::string token = request.Header("token");
  const std::string timestamp = request.Header("timestamp");
  const std::string nonce = request.Header("nonce");
  if (token.empty() || timestamp.empty() || nonce.empty()) return "unsigned request";
  if (!AllDigits(timestamp) || timestamp.size() > 15) return "bad timestamp";
  if (nonce.size() != 32 || !AllLetters(nonce)) return "bad nonce";
  const double now = NowSeconds();
  const double sent = std::stod(timestamp) / 1000.0;
  if (sent < now - kWindowSeconds || sent > now + kWindowSeconds) return "timestamp outside the window";
  std::string prefix;
  {
    std::lock_guard lock(mutex_);
    prefix = prefix_;
    if (nonces_.count(nonce)) return "nonce seen before";
  }
  const std::string hashData = key() + "_" + timestamp + "_" + nonce;
  if (!panel::BcryptMatches(hashData, token, prefix)) return "bad token";
  std::lock_guard lock(mutex_);
  // Only what is still inside the window can come back.
  for (auto it = nonces_.begin(); it != nonces_.end();)
    it = it->second < now - kWindowSeconds ? nonces_.erase(it) : std::next(it);
  if (!nonces_.emplace(nonce, now).second) return "nonce seen before";
  return {};
}

HttpResponse PanelServer::Signed(const HttpRequest& request, const std::function<HttpResponse()>& answer) {
  ++requests_;
  const std::string refused = CheckSignature(request);
  if (!refused.empty()) return Answer(401, "13500", refused);
  std::optional<Trouble> trouble;
  {
    std::lock_guard lock(mutex_);
    if (!trouble_.empty()) {
      trouble = trouble_.front();
      trouble_.erase(trouble_.begin());
    }
  }
  if (trouble) {
    switch (trouble->kind) {
      case Trouble::Stall: {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(trouble->number);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        break;
      }
      case Trouble::Status: return HttpResponse::Json(trouble->number, trouble->body);
      case Trouble::Garble: return HttpResponse{200, "text/html", "<html>", {}, false};
      case Trouble::RetCode: return Answer(200, trouble->body, trouble->msg);
    }
  }
  return answer();
}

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
  const json seed = Seed();
  const double now = NowSeconds();

  std::lock_guard lock(mutex_);
  json stored = json::parse(ReadWholeFile(dir_ / kParticipantsFile), nullptr, false);
  if (!stored.is_object()) stored = json::object();
  json& mine = stored[userId];
  if (!mine.is_object()) mine = json::object();
  json reply = json::array();
  for (const json& test : seed) {
    if (!test.is_object() || test.value("status", 0) != 1) continue;
    const std::string key = test.value("key", "");
    if (key.empty()) continue;
    if (mine.contains(key)) {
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
    if (!expression.empty() && !userData.contains(expression)) {
      place["participant_status"] = kMissingData;
      reply.push_back(std::move(place));
      continue;
    }
    if (!expression.empty() && userData[expression] != true) {
      place["participant_status"] = kConditionNotSatisfied;
      reply.push_back(std::move(place));
      continue;
    }
    const int bucket = static_cast<int>(StableHash(userId + ":" + key) % 100);
    if (bucket >= test.value("test_percent", 0)) {
      place["participant_status"] = kNotJoined;
    } else {
      place["participant_status"] = kJoined;
      const json variants = test.contains("variants") && test["variants"].is_array() ? test["variants"] : json::array();
      int total = 0;
      for (const json& v : variants) total += std::max(0, v.is_object() ? v.value("percentage", 0) : 0);
      if (!variants.empty()) {
        size_t chosen = 0;
        if (total > 0) {
          int point = static_cast<int>(StableHash(userId + ":" + key + ":variant") % static_cast<uint64_t>(total));
          for (size_t i = 0; i < variants.size(); ++i) {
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
    kept.erase("is_registered_now");
    mine[key] = kept;
    reply.push_back(std::move(place));
  }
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
  if (!AllDigits(sizeText) || !AllDigits(numberText) || sizeText.size() > 6 || numberText.size() > 6)
    return Answer(400, "12000", "page_size and page_number are numbers");
  const int minStatus = value("min_status").empty() ? 0 : StatusByName(value("min_status"));
  const int maxStatus = value("max_status").empty() ? 4 : StatusByName(value("max_status"));
  if (minStatus < 0 || maxStatus < 0) return Answer(400, "12000", "unknown status");
  const size_t size = std::stoul(sizeText);
  const size_t number = std::max<size_t>(1, std::stoul(numberText));
  json chosen = json::array();
  for (const json& test : Seed()) {
    const int status = test.is_object() ? test.value("status", 0) : -1;
    if (status >= minStatus && status <= maxStatus) chosen.push_back(test);
  }
  json page = json::array();
  for (size_t i = (number - 1) * size; i < chosen.size() && i < number * size; ++i) page.push_back(chosen[i]);
  return Answer(200, "0", "ok", {{"abtests", page}});
}

void PanelServer::AddRoutes(local_services::Router& router) {
  router.Add("POST", "/crm/abtests/participant",
             [this](const HttpRequest& request) { return Signed(request, [&] { return Register(request); }); });
  router.Add("GET", "/crm/abtests",
             [this](const HttpRequest& request) { return Signed(request, [&] { return List(request); }); });
  AddHooks(router);
}

void PanelServer::AddHooks(local_services::Router& router) {
  // Every hook answers 404 unless the host was started with them on.
  auto hook = [this, &router](const char* method, const std::string& path,
                              std::function<HttpResponse(const HttpRequest&, const json&)> action) {
    router.Add(method, "/test/" + path, [this, action = std::move(action)](const HttpRequest& request) {
      if (!hooks_) return Answer(404, "14000", "not found");
      const json body = request.body.empty() ? json::object() : json::parse(request.body, nullptr, false);
      if (!body.is_object() && !body.is_array()) return Answer(400, "11500", "the body is JSON");
      return action(request, body);
    });
  };
  const auto ok = [] { return Answer(200, "0", "ok"); };
  const auto count = [](const json& body) { return body.is_object() ? std::max(1, body.value("count", 1)) : 1; };
  hook("POST", "seed", [this, ok](const HttpRequest& request, const json& body) {
    if (!body.is_array()) return Answer(400, "12000", "the seed is an array of tests");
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
  hook("GET", "requests", [this](const HttpRequest&, const json&) {
    return Answer(200, "0", "ok", {{"count", RequestCount()}});
  });
  hook("GET", "participants", [this](const HttpRequest&, const json&) {
    return Answer(200, "0", "ok", {{"participants", Participants()}});
  });
}

}  // namespace panel_server
