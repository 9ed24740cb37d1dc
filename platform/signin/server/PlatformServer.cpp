#include "platform/signin/server/PlatformServer.h"

#include <zlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/signin/Hex.h"

namespace signin_server {

using local_services::HttpRequest;
using local_services::HttpResponse;

namespace {

constexpr const char* kStateFile = "state.json";

int64_t NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

HttpResponse Result(const nlohmann::json& value) {
  return HttpResponse::Json(200, nlohmann::json{{"result", value}}.dump());
}

HttpResponse Failure(int httpStatus, const std::string& status, const std::string& message) {
  return HttpResponse::Json(httpStatus, nlohmann::json{{"error", {{"status", status}, {"message", message}}}}.dump());
}

int Count(const nlohmann::json& body) { return std::max(1, body.value("count", 1)); }

std::string Bearer(const HttpRequest& request) {
  const std::string header = request.Header("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  if (header.size() <= kPrefix.size() || header.compare(0, kPrefix.size(), kPrefix) != 0) return {};
  return header.substr(kPrefix.size());
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  auto be32 = [&png](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
  };
  be32(static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A picture of its own for every account: two colours from the name.
std::string PictureOf(const std::string& account) {
  constexpr int kSize = 96;
  const size_t hash = std::hash<std::string>{}(account);
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
      const bool inner = (x - kSize / 2) * (x - kSize / 2) + (y - kSize / 2) * (y - kSize / 2) < 30 * 30;
      p[0] = static_cast<uint8_t>(inner ? hash : hash >> 24);
      p[1] = static_cast<uint8_t>(inner ? hash >> 8 : hash >> 32);
      p[2] = static_cast<uint8_t>(inner ? hash >> 16 : hash >> 40);
      p[3] = 255;
    }
  return MakePng(kSize, kSize, rgba);
}

}  // namespace

std::string MakePng(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  for (int v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>((v >> shift) & 0xff));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  AppendChunk(png, "IHDR", header);
  std::string rows;
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    rows.push_back('\0');
    rows.append(reinterpret_cast<const char*>(rgba.data()) + y * stride, stride);
  }
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
           static_cast<uLong>(rows.size()));
  packed.resize(size);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

PlatformServer::PlatformServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port)
    : StandIn(std::move(key), log, port), dir_(log->file().parent_path() / "platform") {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
  std::ifstream in(dir_ / kStateFile, std::ios::binary);
  if (in) state_ = nlohmann::json::parse(in, nullptr, false);
  if (!state_.is_object()) state_ = nlohmann::json::object();
  for (const char* part : {"players", "saves", "social"})
    if (!state_.contains(part) || !state_[part].is_object()) state_[part] = nlohmann::json::object();
}

PlatformServer::~PlatformServer() { Stop(); }

void PlatformServer::Save() {
  const std::filesystem::path file = dir_ / kStateFile;
  const std::filesystem::path temporary = dir_ / (std::string(kStateFile) + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << state_.dump();
    if (!out) return;
  }
  std::error_code ec;
  std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
  std::filesystem::rename(temporary, file, ec);
}

void PlatformServer::Queue(const std::string& kind, Trouble trouble, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) trouble_[kind].push_back(trouble);
}

void PlatformServer::FailNext(const std::string& kind, const std::string& status, int count) {
  Queue(kind, {Trouble::Fail, status, 0}, count);
}
void PlatformServer::CancelNext(const std::string& kind, int count) { Queue(kind, {Trouble::Cancel, {}, 0}, count); }
void PlatformServer::DelayNext(const std::string& kind, int milliseconds, int count) {
  Queue(kind, {Trouble::Delay, {}, milliseconds}, count);
}
void PlatformServer::GarbleNext(const std::string& kind, int count) { Queue(kind, {Trouble::Garble, {}, 0}, count); }
void PlatformServer::BlankNext(const std::string& kind, int count) { Queue(kind, {Trouble::Blank, {}, 0}, count); }

void PlatformServer::SetSocialAccount(const std::string& name, std::optional<std::string> email) {
  std::lock_guard lock(mutex_);
  nlohmann::json& account = SocialAccount(name);
  if (email)
    account["email"] = *email;
  else
    account.erase("email");
  Save();
}

void PlatformServer::SetTokenLifetime(int64_t seconds) {
  std::lock_guard lock(mutex_);
  tokenLifetime_ = seconds;
}

int PlatformServer::CallCount(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(kind);
  return found == counts_.end() ? 0 : found->second;
}

std::string PlatformServer::PlayerId(const std::string& account) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json& players = state_.at("players");
  const auto player = players.find(account);
  return player == players.end() ? std::string() : player->get<std::string>();
}

nlohmann::json PlatformServer::SavedGame(const std::string& account, const std::string& name) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json& players = state_.at("players");
  const nlohmann::json& all = state_.at("saves");
  const auto player = players.find(account);
  if (player == players.end()) return nullptr;
  const auto saves = all.find(player->get<std::string>());
  if (saves == all.end() || !saves->contains(name)) return nullptr;
  nlohmann::json record = saves->at(name);
  record["size"] = record.value("data", std::string()).size() / 2;
  record.erase("data");
  return record;
}

bool PlatformServer::PutSavedGame(const std::string& account, const std::string& name, const std::string& bytes,
                                  int64_t playedMs, const std::string& description) {
  std::lock_guard lock(mutex_);
  const nlohmann::json& players = state_.at("players");
  const auto player = players.find(account);
  if (player == players.end()) return false;
  nlohmann::json& record = state_["saves"][player->get<std::string>()][name];
  const int64_t version = record.is_object() ? record.value("version", int64_t{0}) : 0;
  record = {{"description", description},
            {"played_ms", playedMs},
            {"modified_ms", NowMilliseconds()},
            {"version", version + 1},
            {"data", signin::ToHex(bytes)}};
  Save();
  return true;
}

std::optional<PlatformServer::Trouble> PlatformServer::TakeTrouble(const std::string& kind) {
  std::lock_guard lock(mutex_);
  ++counts_[kind];
  auto& queue = trouble_[kind];
  if (queue.empty()) return std::nullopt;
  Trouble trouble = queue.front();
  queue.erase(queue.begin());
  return trouble;
}

void PlatformServer::AddCall(local_services::Router& router, const std::string& kind, Handler handler) {
  router.Add("POST", "/v1/" + kind, [this, kind, handler = std::move(handler)](const HttpRequest& request) {
    if (!KeyMatches(request, "X-Api-Key")) return Failure(401, "AuthenticationError", "unknown key");
    const std::optional<Trouble> trouble = TakeTrouble(kind);
    bool blank = false;
    if (trouble) {
      switch (trouble->kind) {
        case Trouble::Fail: return Failure(500, trouble->status, "failed by a test hook");
        case Trouble::Cancel: return HttpResponse::Json(200, "{\"status\":\"cancelled\"}");
        case Trouble::Garble: return HttpResponse::Json(200, "{\"resu");
        case Trouble::Blank: blank = true; break;
        case Trouble::Delay: std::this_thread::sleep_for(std::chrono::milliseconds(trouble->milliseconds)); break;
      }
    }
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return Failure(400, "BadInputError", "the body is a JSON object");
    std::lock_guard lock(mutex_);
    return handler(Call{request, body, blank});
  });
}

std::string PlatformServer::PlayerOfSession(const HttpRequest& request) const {
  const auto found = sessions_.find(Bearer(request));
  return found == sessions_.end() ? std::string() : found->second;
}

nlohmann::json& PlatformServer::SocialAccount(const std::string& name) {
  nlohmann::json& accounts = state_["social"];
  if (!accounts.contains(name)) {
    const std::string first = name.substr(0, name.find(' '));
    std::string address;
    for (char c : name)
      address.push_back(c == ' ' ? '.' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    accounts[name] = {{"id", std::to_string(std::hash<std::string>{}(name) % 1000000000000000ULL)},
                      {"name", name},
                      {"first_name", first},
                      {"email", address + "@players.isles.test"}};
  }
  return accounts[name];
}

HttpResponse PlatformServer::Authenticate(const Call& call) {
  const std::string account = call.body.value("account", "");
  if (account.empty()) return Failure(401, "AuthenticationError", "no account on the device");
  nlohmann::json& players = state_["players"];
  if (!players.contains(account)) {
    players[account] = "p" + local_services::RandomHex32().substr(0, 20);
    Save();
  }
  const std::string player = players[account];
  const std::string session = local_services::RandomHex32();
  sessions_[session] = player;
  return Result({{"player_id", player}, {"session", session}});
}

HttpResponse PlatformServer::ServerAuthCode(const Call& call) {
  const std::string player = PlayerOfSession(call.request);
  if (player.empty()) return Failure(401, "AuthenticationError", "not signed in");
  if (call.blank) return Result({{"code", ""}});
  const std::string code = local_services::RandomHex32();
  codes_[code] = player;
  return Result({{"code", code}});
}

HttpResponse PlatformServer::Exchange(const Call& call) {
  // One use only: a code shown twice is a replay.
  const auto found = codes_.find(call.body.value("code", ""));
  if (found == codes_.end()) return Failure(401, "AuthenticationError", "unknown or used code");
  const std::string player = found->second;
  codes_.erase(found);
  return Result({{"player_id", player}});
}

namespace {

nlohmann::json Metadata(const std::string& name, const nlohmann::json& record) {
  return {{"name", name},
          {"description", record.value("description", "")},
          {"played_ms", record.value("played_ms", int64_t{0})},
          {"modified_ms", record.value("modified_ms", int64_t{0})},
          {"version", record.value("version", int64_t{0})}};
}

bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

}  // namespace

HttpResponse PlatformServer::OpenSaved(const Call& call) {
  const std::string player = PlayerOfSession(call.request);
  if (player.empty()) return Failure(401, "AuthenticationError", "not signed in");
  const std::string name = call.body.value("name", "");
  if (!ValidName(name)) return Failure(400, "BadInputError", "a saved game's name is 1 to 100 of [A-Za-z0-9._-]");
  nlohmann::json& saves = state_["saves"][player];
  if (!saves.contains(name)) {
    saves[name] = {
        {"description", ""}, {"played_ms", 0}, {"modified_ms", NowMilliseconds()}, {"version", 0}, {"data", ""}};
    Save();
  }
  return Result(Metadata(name, saves[name]));
}

HttpResponse PlatformServer::CommitSaved(const Call& call) {
  const std::string player = PlayerOfSession(call.request);
  if (player.empty()) return Failure(401, "AuthenticationError", "not signed in");
  const std::string name = call.body.value("name", "");
  nlohmann::json& saves = state_["saves"][player];
  if (!saves.contains(name)) return Failure(404, "BadInputError", "the saved game is not open");
  const std::optional<std::string> bytes = signin::FromHex(call.body.value("data", ""));
  if (!bytes) return Failure(400, "BadInputError", "the data is hex");
  nlohmann::json& record = saves[name];
  const int64_t version = record.value("version", int64_t{0});
  const int64_t played = call.body.contains("played_ms") && call.body["played_ms"].is_number_integer()
                             ? call.body["played_ms"].get<int64_t>()
                             : record.value("played_ms", int64_t{0});
  // A write from an older opening meets one made since: the longer played
  // time wins, whichever came first.
  const bool conflict = call.body.value("version", int64_t{-1}) != version;
  if (conflict && played <= record.value("played_ms", int64_t{0})) return Result(Metadata(name, record));
  record["played_ms"] = played;
  if (call.body.contains("description") && call.body["description"].is_string())
    record["description"] = call.body["description"];
  record["data"] = signin::ToHex(*bytes);
  record["modified_ms"] = NowMilliseconds();
  record["version"] = version + 1;
  Save();
  return Result(Metadata(name, record));
}

HttpResponse PlatformServer::ReadSaved(const Call& call) {
  const std::string player = PlayerOfSession(call.request);
  if (player.empty()) return Failure(401, "AuthenticationError", "not signed in");
  const std::string name = call.body.value("name", "");
  nlohmann::json& saves = state_["saves"][player];
  if (!saves.contains(name)) return Failure(404, "BadInputError", "no such saved game");
  return Result({{"metadata", Metadata(name, saves[name])}, {"data", saves[name].value("data", "")}});
}

HttpResponse PlatformServer::DeleteSaved(const Call& call) {
  const std::string player = PlayerOfSession(call.request);
  if (player.empty()) return Failure(401, "AuthenticationError", "not signed in");
  state_["saves"][player].erase(call.body.value("name", ""));
  Save();
  return Result(nlohmann::json::object());
}

HttpResponse PlatformServer::SocialLogin(const Call& call) {
  const std::string account = call.body.value("account", "");
  if (account.empty()) return Failure(401, "AuthenticationError", "no account on the device");
  const nlohmann::json& profile = SocialAccount(account);
  Save();
  const std::string token = local_services::RandomHex32() + local_services::RandomHex32();
  tokens_[token] = {account, NowSeconds() + tokenLifetime_};
  return Result({{"user_id", profile["id"]}, {"token", token}, {"expires_in", tokenLifetime_}});
}

HttpResponse PlatformServer::SocialLogout(const Call& call) {
  tokens_.erase(Bearer(call.request));
  return Result(nlohmann::json::object());
}

void PlatformServer::AddGraph(local_services::Router& router) {
  auto graph = [this](const std::string& kind, std::function<HttpResponse(const nlohmann::json&, bool)> answer) {
    return [this, kind, answer = std::move(answer)](const HttpRequest& request) {
      const std::optional<Trouble> trouble = TakeTrouble(kind);
      bool garble = false;
      if (trouble) {
        switch (trouble->kind) {
          case Trouble::Fail: return Failure(500, trouble->status, "failed by a test hook");
          case Trouble::Cancel:
          case Trouble::Blank:
          case Trouble::Garble: garble = true; break;
          case Trouble::Delay: std::this_thread::sleep_for(std::chrono::milliseconds(trouble->milliseconds)); break;
        }
      }
      std::lock_guard lock(mutex_);
      const auto token = tokens_.find(Bearer(request));
      if (token == tokens_.end()) return Failure(401, "OAuthException", "unknown access token");
      if (token->second.expiresAt <= NowSeconds()) return Failure(401, "OAuthException", "the access token expired");
      return answer(SocialAccount(token->second.account), garble);
    };
  };
  router.Add("GET", "/graph/me", graph("graph/me", [](const nlohmann::json& profile, bool garble) {
               if (garble) return HttpResponse::Json(200, "{\"id\": \"");
               return HttpResponse::Json(200, profile.dump());
             }));
  router.Add("GET", "/graph/me/picture", graph("graph/picture", [](const nlohmann::json& profile, bool garble) {
               HttpResponse response;
               response.contentType = "image/png";
               response.body = garble ? std::string("not a picture") : PictureOf(profile.value("name", ""));
               return response;
             }));
}

void PlatformServer::AddRoutes(local_services::Router& router) {
  AddCall(router, "games/authenticate", [this](const Call& c) { return Authenticate(c); });
  AddCall(router, "games/server_auth_code", [this](const Call& c) { return ServerAuthCode(c); });
  AddCall(router, "games/exchange", [this](const Call& c) { return Exchange(c); });
  AddCall(router, "saved/open", [this](const Call& c) { return OpenSaved(c); });
  AddCall(router, "saved/commit", [this](const Call& c) { return CommitSaved(c); });
  AddCall(router, "saved/read", [this](const Call& c) { return ReadSaved(c); });
  AddCall(router, "saved/delete", [this](const Call& c) { return DeleteSaved(c); });
  AddCall(router, "social/login", [this](const Call& c) { return SocialLogin(c); });
  AddCall(router, "social/logout", [this](const Call& c) { return SocialLogout(c); });
  AddGraph(router);
  AddHooks(router);
}

void PlatformServer::AddHooks(local_services::Router& router) {
  // Every hook answers 404 unless the host was started with them on.
  auto hook = [this, &router](const char* method, const std::string& path,
                              std::function<HttpResponse(const nlohmann::json&)> action) {
    router.Add(method, "/test/" + path, [this, action = std::move(action)](const HttpRequest& request) {
      if (!hooks_) return HttpResponse::Error(404, "not found");
      const nlohmann::json body =
          request.body.empty() ? nlohmann::json::object() : nlohmann::json::parse(request.body, nullptr, false);
      if (!body.is_object()) return HttpResponse::Error(400, "the body is a JSON object");
      return action(body);
    });
  };
  const auto ok = [] { return HttpResponse::Json(200, "{\"ok\":true}"); };
  hook("POST", "fail", [this, ok](const nlohmann::json& body) {
    FailNext(body.value("kind", ""), body.value("status", "InternalError"), Count(body));
    return ok();
  });
  hook("POST", "cancel", [this, ok](const nlohmann::json& body) {
    CancelNext(body.value("kind", ""), Count(body));
    return ok();
  });
  hook("POST", "delay", [this, ok](const nlohmann::json& body) {
    DelayNext(body.value("kind", ""), body.value("ms", 0), Count(body));
    return ok();
  });
  hook("POST", "garble", [this, ok](const nlohmann::json& body) {
    GarbleNext(body.value("kind", ""), Count(body));
    return ok();
  });
  hook("POST", "blank", [this, ok](const nlohmann::json& body) {
    BlankNext(body.value("kind", ""), Count(body));
    return ok();
  });
  hook("POST", "social_account", [this, ok](const nlohmann::json& body) {
    const auto email = body.find("email");
    SetSocialAccount(body.value("name", ""), email != body.end() && email->is_string()
                                                 ? std::optional<std::string>(email->get<std::string>())
                                                 : std::nullopt);
    return ok();
  });
  hook("POST", "token_lifetime", [this, ok](const nlohmann::json& body) {
    SetTokenLifetime(body.value("seconds", int64_t{3600}));
    return ok();
  });
  hook("POST", "saved_game", [this, ok](const nlohmann::json& body) {
    const std::optional<std::string> bytes = signin::FromHex(body.value("data", ""));
    if (!bytes) return HttpResponse::Error(400, "the data is hex");
    if (!PutSavedGame(body.value("account", ""), body.value("name", ""), *bytes, body.value("played_ms", int64_t{0}),
                      body.value("description", "")))
      return HttpResponse::Error(404, "the account has no player yet");
    return ok();
  });
  hook("GET", "counts", [this](const nlohmann::json&) {
    std::lock_guard lock(mutex_);
    return HttpResponse::Json(200, nlohmann::json(counts_).dump());
  });
}

}  // namespace signin_server
