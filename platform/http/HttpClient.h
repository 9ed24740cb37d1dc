#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/Request.h"
#include "platform/http/Transfer.h"

namespace http {

struct HttpSettings {
  double connectTimeoutSeconds = 15;
  double timeoutSeconds = 60;  // the whole transfer; 0: no limit
  size_t maxResponseBytes = size_t{256} << 20;
  std::string userAgent = "isles";
  // A PEM file of the authorities to trust in place of the system's; empty:
  // the system's.
  std::string caFile;
};

struct ClientCore;

// Sends requests on one worker thread of its own (started with the first
// request), many at a time. TLS peers and host names are always verified;
// redirects are not followed.
class HttpClient {
 public:
  // Runs on the worker thread once the transfer is done; hand main-thread
  // work to the thread dispatcher from there.
  using Completion = std::function<void(const Transfer&)>;

  explicit HttpClient(HttpSettings settings = {});
  // Aborts what is still in flight (done with an error) and joins the worker.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<Transfer> Send(Request request, Completion onComplete = {});
  const HttpSettings& settings() const;

 private:
  std::shared_ptr<ClientCore> core_;
};

}  // namespace http
