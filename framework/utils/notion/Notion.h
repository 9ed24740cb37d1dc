#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/utils/Dbg.h"
#include "framework/utils/notion/NotionRecords.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/http/HttpClient.h"

namespace notion {

enum class RequestType { GET = 0, POST = 1 };

struct NotionSettings {
  std::string baseAddress = "https://api.notion.com/";
  // Writes every request's method and address and every typed answer's JSON
  // to the engine's log. The token is never written.
  bool debug = false;
  http::HttpSettings http;
};

// A client of Notion's web API for tooling: database schemas, page queries
// and the workspace's users, as JSON text or typed records. Every operation
// but WebRequestWithAuth returns a routine for the caller to run (on the
// engine-loop bridge); its callback gets the answer on the main thread. A
// routine may outlive the client: its request then ends as failed.
class Notion {
 public:
  using JsonCallback = std::function<void(const std::string&)>;
  template <class R>
  using Callback = std::function<void(const R&)>;

  static constexpr std::string_view version = "v1";
  static constexpr std::string_view apiRevision = "2021-05-13";

  // apiKey: the integration token, a setting of the caller.
  explicit Notion(std::string apiKey, NotionSettings settings = {});

  bool debug() const { return debug_; }
  const std::string& rootUrl() const { return rootUrl_; }
  const std::string& urlDB() const { return urlDB_; }
  const std::string& urlUsers() const { return urlUsers_; }

  // A GET, or a POST carrying `form` (JSON; empty: no body), with the token
  // and the API revision in its headers.
  http::Request WebRequestWithAuth(const std::string& url, RequestType type, const std::string& form = {}) const;

  // The answer's body whatever the outcome: empty after a transport failure.
  engine::Routine GetJSON(std::string url, JsonCallback callback);
  engine::Routine PostJSON(std::string url, JsonCallback callback, std::string form = {});

  engine::Routine GetDatabaseJSON(const std::string& database_id, JsonCallback callback);
  engine::Routine QueryDatabaseJSON(const std::string& database_id, JsonCallback callback);

  // An answer that is no JSON object is logged and gives empty records.
  template <JsonRecord T>
  engine::Routine GetDatabase(const std::string& database_id, Callback<Database<T>> callback) {
    return GetDatabaseJSON(database_id, Typed(DatabaseUrl(database_id), std::move(callback)));
  }
  template <JsonRecord T>
  engine::Routine QueryDatabase(const std::string& database_id, Callback<DatabaseQueryResponse<T>> callback) {
    return QueryDatabaseJSON(database_id, Typed(DatabaseUrl(database_id) + "/query", std::move(callback)));
  }
  engine::Routine GetUsers(Callback<DatabaseUsers> callback);

 private:
  engine::Routine Fetch(RequestType type, std::string url, std::string form, JsonCallback callback);
  std::string DatabaseUrl(const std::string& database_id) const;

  // Captures what it needs by value: it may run after the client is gone.
  template <class R>
  JsonCallback Typed(std::string url, Callback<R> callback) const {
    return [debug = debug_, url = std::move(url), callback = std::move(callback)](const std::string& json) {
      if (debug && !json.empty()) engine::Log::Info(json);
      R record{};
      std::string error;
      if (!ParseRecord(json, record, error))
        Dbg::LogError("could not read the answer of " + http::UrlForLog(url) + ": " + error);
      if (callback) callback(record);
    };
  }

  std::string apiKey;
  bool debug_ = false;
  std::string rootUrl_;
  std::string urlDB_;
  std::string urlUsers_;
  http::HttpClient client_;
};

}  // namespace notion
