#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/LaterTurn.h"

namespace http {
class HttpClient;
}

namespace signin {

// What the device holds of its platform accounts: the accounts it is signed
// in to (none: authentication fails, as on a device without one) and where
// the platform's services answer. Set once at start, before the clients are
// made; the clients read it when they call.
struct DeviceSettings {
  std::string url;  // the platform stand-in's address; empty: nothing answers
  std::string key;  // sent with every call, never logged
  // Hands the clients' results to the main thread; callable from any thread.
  engine::Post poster;
  std::string platformAccount;
  std::string socialAccount;
  double timeoutSeconds = 10;
};

void ConfigureDevice(DeviceSettings settings);
const DeviceSettings& Device();
// The device's current time in Unix seconds: the engine's wall clock.
double DeviceNow();

// How a call to the platform ended.
struct Reply {
  enum Kind { Ok, Failed, Cancelled } kind = Failed;
  // The platform's status name on a failure ("NetworkError", "AuthenticationError" ...).
  std::string status;
  std::string message;
  nlohmann::json result;  // the call's result; for a raw GET the body as text
  std::string body;       // a raw GET's bytes
  std::string contentType;

  static Reply Failure(std::string status, std::string message) {
    Reply reply;
    reply.status = std::move(status);
    reply.message = std::move(message);
    return reply;
  }
  static Reply Cancel() {
    Reply reply;
    reply.kind = Cancelled;
    reply.status = "Cancelled";
    return reply;
  }
};

// The calls the platform clients make: JSON over HTTP, each ending on a
// later turn of the main thread through the device's poster. A client
// destroyed first drops its pending results.
class Wire {
 public:
  Wire();
  ~Wire();
  Wire(const Wire&) = delete;
  Wire& operator=(const Wire&) = delete;

  // POST /v1/<kind>; `bearer` (a session or token) goes in a header.
  void Call(const std::string& kind, const nlohmann::json& body, const std::string& bearer,
            std::function<void(Reply)> done);
  // GET <address>/<path> with the bearer; the body comes back raw.
  void Get(const std::string& path, const std::string& bearer, std::function<void(Reply)> done);
  // Runs `done` with the reply on a later turn, without the network.
  void Answer(Reply reply, std::function<void(Reply)> done);

 private:
  static void Deliver(const engine::Post& poster, const std::shared_ptr<bool>& alive, Reply reply,
                      std::function<void(Reply)> done);
  http::HttpClient& Client();

  std::unique_ptr<http::HttpClient> http_;
  std::shared_ptr<bool> alive_;
};

}  // namespace signin
