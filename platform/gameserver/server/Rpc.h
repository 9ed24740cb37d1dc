#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace gameserver {

class Store;

// Stores a notification for a user (code, subject, content as JSON text,
// sender id); it is pushed to the user's open sockets once the request's
// transaction commits, and never when it rolls back.
using Notify = std::function<void(const std::string& userId, int32_t code, const std::string& subject,
                                  const std::string& content, const std::string& senderId)>;

// What a handler gets: the session's user, the payload text when one came,
// and the storage inside the request's transaction.
struct RpcCall {
  std::string userId;
  std::optional<std::string> payload;
  Store& store;
  bool testControl = false;
  Notify notify;
};

struct RpcReply {
  int status = 200;
  std::string body;  // the reply's payload text on 2xx, else the error message
};

using RpcHandler = std::function<RpcReply(const RpcCall&)>;

// A handler's refusal: the answer is an API error whose message is
// {"code","msg","detail"}, and the request's changes are rolled back.
class RpcRefusal : public std::runtime_error {
 public:
  RpcRefusal(std::string code, std::string msg, std::string detail = {}, int status = 400);
  int status() const { return status_; }
  // {"code","msg","detail"} as text.
  std::string Message() const;

 private:
  std::string code_;
  std::string detail_;
  int status_;
};

// The rules every handler keeps.
namespace rpc_rules {
// The payload's `field` must name the caller; otherwise "13500".
void RequireCaller(const RpcCall& call, const nlohmann::json& payload, const char* field);
// A page "limit" of 1 to 100; absent or null gives `fallback`; else "12000".
int PageLimit(const nlohmann::json& payload, int fallback);
// A "count" of 1 to 100; else "12000".
int Count(const nlohmann::json& payload);
// The payload as JSON; text that is not JSON is "12000".
nlohmann::json ParsePayload(const RpcCall& call);
}  // namespace rpc_rules

// id -> handler. Test-only handlers answer "13500" unless the server runs
// with test control.
class RpcTable {
 public:
  void Add(std::string id, RpcHandler handler);
  void AddTestOnly(std::string id, RpcHandler handler);
  bool Has(const std::string& id) const;
  RpcReply Call(const std::string& id, const RpcCall& call) const;

 private:
  struct Entry {
    RpcHandler handler;
    bool testOnly = false;
  };
  std::map<std::string, Entry> handlers_;
};

}  // namespace gameserver
