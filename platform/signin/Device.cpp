/*
 * Carries the platform clients' calls over HTTP and turns each outcome into a Reply. Call and Get
 * build a request from the shared device settings and send it on a lazily made client; its
 * completion reads the transfer on the client's worker and hands the reply on through the device's
 * poster. Answer joins the same path at Deliver, without the network. A flag shared with each
 * pending completion lets a destroyed Wire drop its results. ConfigureDevice has to run before the
 * first call, as the settings are read at call time.
 */
#include "platform/signin/Device.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"

namespace signin {

namespace {

// Made on first use. Until ConfigureDevice fills it the address is empty, so Call and Get end in
// NetworkError.
DeviceSettings& Settings() {
  static DeviceSettings settings;
  return settings;
}

// Checks run from the transport outward in: no answer, raw success, unreadable body, cancellation,
// named error, then result. The kind stays Failed unless a branch sets it.
Reply Read(const http::Transfer& transfer, bool raw) {
  Reply reply;
  if (!transfer.error().empty() || transfer.statusCode() == 0) {
    reply.status = "NetworkError";
    reply.message = transfer.error().empty() ? "no answer" : transfer.error();
    return reply;
  }
  // Only a 200 is taken raw. A raw GET that ends in 404 goes on to the JSON checks, so an error
  // object in its body still gives its own status and message.
  if (raw && transfer.statusCode() == 200) {
    reply.kind = Reply::Ok;
    reply.body = transfer.body();
    for (const http::Header& header : transfer.responseHeaders()) {
      std::string name = header.name;
      // Header names are case-insensitive in HTTP, hence the lowering; the cast to unsigned char
      // matters because tolower is undefined for negative values.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == "content-type") reply.contentType = header.value;
    }
    return reply;
  }
  // With exceptions turned off, a malformed body comes back as a discarded value, which the next
  // check catches.
  const nlohmann::json body = nlohmann::json::parse(transfer.body(), nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    reply.status = "InternalError";
    reply.message = "the reply does not read as JSON (status " + std::to_string(transfer.statusCode()) + ")";
    reply.body = transfer.body();
    return reply;
  }
  if (body.value("status", "") == "cancelled") {
    reply.kind = Reply::Cancelled;
    reply.status = "Cancelled";
    return reply;
  }
  // Looked at before the status code, so a 401 whose error names "AuthenticationError" keeps that
  // name instead of ending as InternalError.
  if (const auto error = body.find("error"); error != body.end() && error->is_object()) {
    reply.status = error->value("status", "InternalError");
    reply.message = error->value("message", "");
    reply.result = *error;
    return reply;
  }
  if (transfer.statusCode() != 200 || !body.contains("result")) {
    reply.status = "InternalError";
    reply.message = "status " + std::to_string(transfer.statusCode());
    return reply;
  }
  reply.kind = Reply::Ok;
  reply.result = body["result"];
  return reply;
}

}  // namespace

void ConfigureDevice(DeviceSettings settings) { Settings() = std::move(settings); }

const DeviceSettings& Device() { return Settings(); }

// Falls back to the system clock when no engine is running.
double DeviceNow() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().wallClock().Now() : engine::WallClock::SystemNow();
}

Wire::Wire() : alive_(std::make_shared<bool>(true)) {}

Wire::~Wire() {
  *alive_ = false;
  // The flag is cleared before the client goes, so a completion or queued delivery that starts
  // later finds it false and drops its reply.
  http_.reset();
}

// The timeouts are taken when the client is made; settings changed afterwards do not reach it.
// Replies are capped at 16 MiB.
http::HttpClient& Wire::Client() {
  if (!http_) {
    http::HttpSettings settings;
    settings.connectTimeoutSeconds = Device().timeoutSeconds;
    settings.timeoutSeconds = Device().timeoutSeconds;
    settings.maxResponseBytes = size_t{16} << 20;
    http_ = std::make_unique<http::HttpClient>(settings);
  }
  return *http_;
}

void Wire::Deliver(const engine::Post& poster, const std::shared_ptr<bool>& alive, Reply reply,
                   std::function<void(Reply)> done) {
  // The flag is tested when the action runs, not when it is queued, because the Wire may be
  // destroyed in between. The action shares ownership of the flag, so it can still read it then.
  auto run = [alive, reply = std::move(reply), done = std::move(done)]() mutable {
    if (*alive && done) done(std::move(reply));
  };
  // Only Answer can get here without a poster: Call and Get turn to Answer themselves when there
  // is none.
  if (poster)
    poster(std::move(run));
  else
    engine::RunAtEndOfFrame(std::move(run));
}

void Wire::Answer(Reply reply, std::function<void(Reply)> done) {
  Deliver(Device().poster, alive_, std::move(reply), std::move(done));
}

void Wire::Call(const std::string& kind, const nlohmann::json& body, const std::string& bearer,
                std::function<void(Reply)> done) {
  const DeviceSettings& device = Device();
  if (device.url.empty() || !device.poster) {
    Answer(Reply::Failure("NetworkError", "the platform's services do not answer on this device"), std::move(done));
    return;
  }
  http::Request request{http::Method::Post, device.url + "/v1/" + kind, {}, body.dump()};
  request.headers.push_back({"Content-Type", "application/json"});
  request.headers.push_back({"X-Api-Key", device.key});
  if (!bearer.empty()) request.headers.push_back({"Authorization", "Bearer " + bearer});
  // The completion runs on the client's worker; the reply goes on through the poster.
  Client().Send(std::move(request),
                [poster = device.poster, alive = alive_, done = std::move(done)](const http::Transfer& transfer) {
                  // Works from captured copies of the poster and the flag, so the worker reads
                  // neither the Wire nor the settings.
                  if (*alive) Deliver(poster, alive, Read(transfer, false), done);
                });
}

void Wire::Get(const std::string& path, const std::string& bearer, std::function<void(Reply)> done) {
  const DeviceSettings& device = Device();
  if (device.url.empty() || !device.poster) {
    Answer(Reply::Failure("NetworkError", "the platform's services do not answer on this device"), std::move(done));
    return;
  }
  // Unlike Call, the path is used without "/v1/" in front.
  http::Request request{http::Method::Get, device.url + "/" + path, {}, {}};
  request.headers.push_back({"X-Api-Key", device.key});
  if (!bearer.empty()) request.headers.push_back({"Authorization", "Bearer " + bearer});
  Client().Send(std::move(request),
                [poster = device.poster, alive = alive_, done = std::move(done)](const http::Transfer& transfer) {
                  if (*alive) Deliver(poster, alive, Read(transfer, true), done);
                });
}

}  // namespace signin
