/*
 * Keeps an install's attribution id, queues events for the attribution server and delivers deep
 * links. The client holds a shared AttributionState, whose uploader gets Launch as a callback.
 * Init reads the stored id and loads the queue, then Start starts the uploader; Launch exchanges
 * the known id for the server's, stores a new one and tells the id handlers. Deep links, from a
 * launch or from ReceiveDeepLink, wait until a handler is set. Handlers are called through Post,
 * with the mutex released.
 */
#include "platform/attribution/AttributionClient.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk_upload/Uploader.h"

namespace attribution {
namespace {

std::string Text(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

// Shared, so that a link reply can hold it weakly and notice that the client is gone. The
// uploader's callbacks capture this directly, which relies on the uploader being destroyed before
// the other members.
class AttributionState {
 public:
  explicit AttributionState(AttributionSettings s) : settings(std::move(s)) {
    if (!settings.dataDir.empty()) idFile = settings.dataDir / "attribution.json";
    sdk_upload::UploaderSettings upload;
    upload.label = "Attribution SDK";
    upload.url = settings.endpoint + "/v1/events";
    upload.headers = {{"X-Dev-Key", settings.devKey}};
    if (!settings.dataDir.empty()) upload.queueFile = settings.dataDir / "attribution_queue.jsonl";
    uploader = std::make_unique<sdk_upload::Uploader>(
        std::move(upload), [this](sdk_upload::Uploader& self) { return Launch(self); },
        [this](std::vector<http::Header>& headers) {
          headers.push_back({"X-Attribution-Id", AttributionId()});
        });
  }

  std::string AttributionId() {
    std::lock_guard lock(mutex);
    return id;
  }

  void ReadId() {
    if (idFile.empty()) return;
    std::ifstream in(idFile, std::ios::binary);
    if (!in) return;
    // With exceptions off, broken JSON gives a discarded value, which is no object and so ends in
    // the warning below.
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    if (stored.is_object() && stored.contains("attribution_id") && stored["attribution_id"].is_string()) {
      std::lock_guard lock(mutex);
      id = stored["attribution_id"].get<std::string>();
    } else {
      engine::Log::Warning("Attribution SDK: " + idFile.filename().string() + " does not read; the id is asked anew");
    }
  }

  void WriteId(const std::string& value) {
    if (idFile.empty()) return;
    // Writes a neighbour file and renames it over the old one, so the old id is not truncated in
    // place. The inner scope closes the stream before the rename.
    std::filesystem::path temporary = idFile;
    temporary += ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << nlohmann::json{{"attribution_id", value}}.dump() << "\n";
      if (!out) {
        engine::Log::Warning("Attribution SDK: cannot keep the attribution id in " + idFile.string());
        return;
      }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, idFile, ec);
    if (ec) engine::Log::Warning("Attribution SDK: cannot keep the attribution id: " + ec.message());
  }

  // The launch of this run: the server answers the install's id, issuing one
  // at the first launch.
  bool Launch(sdk_upload::Uploader& self) {
    // Returns true only with a usable id from the server; a failed exchange, a status other than
    // 200 or a reply without a non-empty id gives false and changes nothing.
    const std::string known = AttributionId();
    nlohmann::json launch{{"attribution_id", known}};
    if (known.empty() && !settings.installReferrer.empty()) launch["install_referrer"] = settings.installReferrer;
    const sdk_upload::Exchange reply =
        self.Post(settings.endpoint + "/v1/launch", {{"X-Dev-Key", settings.devKey}}, launch.dump());
    if (!reply.Answered() || reply.status != 200) return false;
    const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
    if (!body.is_object() || !body.contains("attribution_id") || !body["attribution_id"].is_string()) return false;
    const std::string issued = body["attribution_id"].get<std::string>();
    if (issued.empty()) return false;
    // An unchanged id needs no write; the deferred link too is read only with a new id.
    if (issued == known) return true;
    WriteId(issued);
    if (const auto link = body.find("deep_link"); link != body.end() && link->is_object()) DeferredLink(*link);
    std::vector<AttributionClient::IdHandler> toCall;
    {
      // Sets the id and copies the handlers under one lock, as OnAttributionId adds a handler and
      // reads the id under one. A handler registering during a first launch is thus either in the
      // copy or sees the id itself, and is not told twice or missed.
      std::lock_guard lock(mutex);
      id = issued;
      toCall = handlers;
    }
    engine::Log::Info("Attribution SDK: the install's attribution id is " + issued);
    for (auto& handler : toCall) Post([handler, issued] { handler(issued); });
    return true;
  }

  // The parameters of the link the install came through, as the SDK's
  // deferred deep link.
  void DeferredLink(const nlohmann::json& parameters) {
    DeepLink link;
    link.status = "found";
    link.isDeferred = true;
    for (const auto& [name, value] : parameters.items())
      if (value.is_string()) link.parameters[name] = value.get<std::string>();
    auto read = [&link](const char* name) {
      const auto found = link.parameters.find(name);
      return found == link.parameters.end() ? std::string() : found->second;
    };
    link.deepLinkValue = read("deep_link_value");
    link.mediaSource = read("pid");
    link.campaign = read("c");
    if (!owner) return;
    owner->ReceiveDeepLink(std::move(link));
  }

  // Without a poster the action runs at once on the calling thread, so callers must have released
  // mutex: a handler may call back into the client, which locks it again.
  void Post(std::function<void()> action) {
    if (settings.poster)
      settings.poster(std::move(action));
    else
      action();
  }

  AttributionSettings settings;
  std::filesystem::path idFile;
  // Guards id, handlers, deepLinkHandler and heldLinks.
  std::mutex mutex;
  std::string id;
  std::vector<AttributionClient::IdHandler> handlers;
  std::function<void(const DeepLink&)> deepLinkHandler;
  AttributionClient* owner = nullptr;
  std::vector<DeepLink> heldLinks;  // arrived before a handler
  bool initialized = false;
  bool started = false;
  // Last, so their workers have stopped before the rest goes.
  std::unique_ptr<http::HttpClient> links = std::make_unique<http::HttpClient>();
  std::unique_ptr<sdk_upload::Uploader> uploader;
};

AttributionClient::AttributionClient(AttributionSettings settings)
    : state_(std::make_shared<AttributionState>(std::move(settings))) {
  state_->owner = this;
}

AttributionClient::~AttributionClient() {
  // The uploader goes first, since its Launch callback uses owner; only then may owner be cleared.
  state_->uploader.reset();
  state_->owner = nullptr;
  state_->links.reset();
}

void AttributionClient::Init() {
  if (state_->initialized) return;
  state_->initialized = true;
  // The key itself never reaches the log.
  if (state_->settings.devKey.empty())
    engine::Log::Warning("Attribution SDK: the dev key is missing");
  else
    engine::Log::Info("Attribution SDK: initialising, sending to " + state_->settings.endpoint);
  // The stored id has to be there before the uploader starts: with an empty id Launch would send
  // the referrer, as on a first launch.
  state_->ReadId();
  state_->uploader->Load();
}

bool AttributionClient::IsInitialized() const { return state_->initialized; }

void AttributionClient::Start() {
  if (state_->started) return;
  if (!state_->initialized) Init();
  state_->started = true;
  state_->uploader->Start();
}

bool AttributionClient::IsStarted() const { return state_->started; }

std::string AttributionClient::AttributionId() const { return state_->AttributionId(); }

void AttributionClient::OnAttributionId(IdHandler handler) {
  std::string known;
  {
    std::lock_guard lock(state_->mutex);
    state_->handlers.push_back(handler);
    known = state_->id;
  }
  if (!known.empty()) state_->Post([handler, known] { handler(known); });
}

void AttributionClient::OnDeepLink(std::function<void(const DeepLink&)> handler) {
  std::vector<DeepLink> held;
  {
    std::lock_guard lock(state_->mutex);
    // A new handler replaces the old one. Taking the held links under the same lock means a link
    // arriving meanwhile is either among them or finds the handler.
    state_->deepLinkHandler = handler;
    held.swap(state_->heldLinks);
  }
  for (DeepLink& link : held) state_->Post([handler, link = std::move(link)] { handler(link); });
}

void AttributionClient::ReceiveDeepLink(DeepLink link) {
  std::function<void(const DeepLink&)> handler;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->deepLinkHandler) {
      state_->heldLinks.push_back(std::move(link));
      return;
    }
    handler = state_->deepLinkHandler;
  }
  state_->Post([handler, link = std::move(link)] { handler(link); });
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding of a query part; false on a broken escape.
bool Decode(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both digits must lie inside the text: in "ab%2" the sign is at 2 and 2 + 2 reaches the
      // size 4, so it fails.
      if (i + 2 >= text.size()) return false;
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return false;
      // For "%2F" this is 2 * 16 + 15 = 47, the slash.
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return true;
}

}  // namespace

// Writes out only on success; on failure error names the part at fault: "url", a parameter's key
// or "deep_link_value". The query "deep_link_value=shop&pid=mail&x=1" gives deepLinkValue "shop",
// mediaSource "mail" and all three pairs in parameters.
bool ParseDeepLinkUrl(const std::string& url, bool deferred, DeepLink& out, std::string& error) {
  const size_t scheme = url.find("://");
  const size_t query = url.find('?');
  if (scheme == std::string::npos || scheme == 0) {
    error = "url";
    return false;
  }
  DeepLink link;
  link.status = "found";
  link.isDeferred = deferred;
  if (query != std::string::npos) {
    std::string_view rest = std::string_view(url).substr(query + 1);
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    while (!rest.empty()) {
      const size_t amp = rest.find('&');
      const std::string_view pair = rest.substr(0, amp);
      rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
      if (pair.empty()) continue;
      const size_t eq = pair.find('=');
      std::string key, value;
      if (!Decode(pair.substr(0, eq), key) || key.empty()) {
        // A broken key is reported as far as it was decoded, or raw if nothing was: "ab%zz=1"
        // gives "ab", "%zz=1" gives "%zz".
        error = key.empty() ? std::string(pair.substr(0, eq)) : key;
        return false;
      }
      // A pair without an equals sign is a key with an empty value.
      if (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value)) {
        error = key;
        return false;
      }
      if (key == "deep_link_value")
        link.deepLinkValue = value;
      else if (key == "pid")
        link.mediaSource = value;
      else if (key == "c")
        link.campaign = value;
      // The three known keys are kept here too; when a key repeats, the last value wins.
      link.parameters[key] = value;
    }
  }
  if (link.deepLinkValue.empty()) {
    error = "deep_link_value";
    return false;
  }
  out = std::move(link);
  return true;
}

void AttributionClient::GenerateInviteLink(const std::string& templateId, const Fields& parameters,
                                           std::function<void(const std::string&)> onLink,
                                           std::function<void(const std::string&)> onFailure) {
  http::Request request;
  request.method = http::Method::Post;
  request.url = state_->settings.endpoint + "/v1/links";
  request.headers = {{"X-Dev-Key", state_->settings.devKey}, {"Content-Type", "application/json"}};
  request.body = nlohmann::json{{"template", templateId}, {"parameters", parameters}}.dump();
  // Held weakly: the state owns the HTTP client that is given this callback, and a strong pointer
  // could keep the state alive past the client. Once the client is gone, neither onLink nor
  // onFailure is called.
  std::weak_ptr<AttributionState> weak = state_;
  state_->links->Send(std::move(request), [weak, onLink, onFailure](const http::Transfer& transfer) {
    const std::shared_ptr<AttributionState> state = weak.lock();
    if (!state) return;
    std::string link;
    std::string error = transfer.error();
    if (error.empty()) {
      const nlohmann::json body = nlohmann::json::parse(transfer.body(), nullptr, false);
      if (transfer.statusCode() == 200 && body.is_object() && body.contains("link") && body["link"].is_string())
        link = body["link"].get<std::string>();
      else
        error = "the attribution server answered " + std::to_string(transfer.statusCode()) + " without a link";
    }
    if (link.empty())
      state->Post([onFailure, error] { onFailure(error); });
    else
      state->Post([onLink, link] { onLink(link); });
  });
}

void AttributionClient::LogEvent(std::string name, Fields fields) { state_->uploader->Add("event", name, fields); }

void AttributionClient::LogAdRevenue(AdRevenue record) {
  Fields fields = std::move(record.additional);
  // Set after the additional fields, so a record's own currency or revenue replaces an extra of
  // the same name.
  fields["monetization_network"] = std::move(record.monetizationNetwork);
  fields["mediation_network"] = std::move(record.mediationNetwork);
  fields["currency"] = std::move(record.currency);
  fields["revenue"] = Text(record.revenue);
  state_->uploader->Add("ad_revenue", "ad_revenue", fields);
}

void AttributionClient::Flush() { state_->uploader->Flush(); }
size_t AttributionClient::PendingCount() const { return state_->uploader->PendingCount(); }
size_t AttributionClient::DroppedCount() const { return state_->uploader->DroppedCount(); }
bool AttributionClient::WaitUntilSent(double seconds) { return state_->uploader->WaitUntilSent(seconds); }

}  // namespace attribution
