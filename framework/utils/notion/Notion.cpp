#include "framework/utils/notion/Notion.h"

#include <memory>

namespace notion {
namespace {

// An identifier from outside stays one path segment: no "/", "?", "#" or
// dot segment can point the request at another endpoint.
std::string EncodeSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string WithSlash(std::string base) {
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

// A request the routine stops waiting for (owner gone) is not left running.
struct AbortUnlessDone {
  std::shared_ptr<http::Transfer> transfer;
  ~AbortUnlessDone() {
    if (transfer && !transfer->isDone()) transfer->Abort();
  }
};

}  // namespace

Notion::Notion(std::string key, NotionSettings settings)
    : apiKey(std::move(key)),
      debug_(settings.debug),
      rootUrl_(WithSlash(std::move(settings.baseAddress)) + std::string(version)),
      urlDB_(rootUrl_ + "/databases"),
      urlUsers_(rootUrl_ + "/users"),
      client_(std::move(settings.http)) {}

http::Request Notion::WebRequestWithAuth(const std::string& url, RequestType type, const std::string& form) const {
  http::Request request;
  request.method = type == RequestType::POST ? http::Method::Post : http::Method::Get;
  request.url = url;
  request.headers = {
      {"Authorization", "Bearer " + apiKey},
      {"Content-Type", "application/json"},
      {"Notion-Version", std::string(apiRevision)},
  };
  if (type == RequestType::POST) request.body = form;
  return request;
}

engine::Routine Notion::GetJSON(std::string url, JsonCallback callback) {
  return Fetch(RequestType::GET, std::move(url), {}, std::move(callback));
}

engine::Routine Notion::PostJSON(std::string url, JsonCallback callback, std::string form) {
  return Fetch(RequestType::POST, std::move(url), std::move(form), std::move(callback));
}

engine::Routine Notion::GetDatabaseJSON(const std::string& database_id, JsonCallback callback) {
  return GetJSON(DatabaseUrl(database_id), std::move(callback));
}

engine::Routine Notion::QueryDatabaseJSON(const std::string& database_id, JsonCallback callback) {
  return PostJSON(DatabaseUrl(database_id) + "/query", std::move(callback));
}

engine::Routine Notion::GetUsers(Callback<DatabaseUsers> callback) {
  return GetJSON(urlUsers_ + "/", Typed(urlUsers_ + "/", std::move(callback)));
}

std::string Notion::DatabaseUrl(const std::string& database_id) const {
  return urlDB_ + "/" + EncodeSegment(database_id);
}

engine::Routine Notion::Fetch(RequestType type, std::string url, std::string form, JsonCallback callback) {
  const std::string method = type == RequestType::POST ? "POST" : "GET";
  // Method and address only: the headers carry the token.
  if (debug_) engine::Log::Info(method + " Requesting: " + http::UrlForLog(url));
  AbortUnlessDone request{client_.Send(WebRequestWithAuth(url, type, form))};
  std::shared_ptr<http::Transfer> transfer = request.transfer;
  // Named: GCC 12 destroys a temporary awaitable of the co_await operand twice.
  engine::WaitUntil done{[transfer] { return transfer->isDone(); }};
  co_await std::move(done);
  // Nothing of the client from here on: it may be gone by now.
  if (!transfer->error().empty()) {
    Dbg::LogError(method + " " + http::UrlForLog(url) + " failed: " + transfer->error());
  } else if (!transfer->succeeded()) {
    Dbg::LogWarning(method + " " + http::UrlForLog(url) + " answered " + std::to_string(transfer->statusCode()));
  }
  if (callback) callback(transfer->body());
}

}  // namespace notion
