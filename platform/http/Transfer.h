#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/Request.h"

namespace http {

struct ClientCore;

// A sent request. The worker thread fills it in and then marks it done, so
// the main thread polls `isDone()` (a routine: `co_await WaitUntil{...}`) and
// reads the answer afterwards. Before it is done every answer field is empty.
class Transfer {
 public:
  explicit Transfer(Request request) : request_(std::move(request)) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  const Request& request() const { return request_; }
  bool isDone() const { return done_.load(std::memory_order_acquire); }

  // 0 when no answer came.
  long statusCode() const { return isDone() ? statusCode_ : 0; }
  const std::string& body() const { return isDone() ? body_ : Empty(); }
  const std::vector<Header>& responseHeaders() const;
  // Why no complete answer came (refused, timed out, aborted...); empty when
  // one did, whatever its status code.
  const std::string& error() const { return isDone() ? error_ : Empty(); }
  // An answer came and its status is 2xx.
  bool succeeded() const { return isDone() && error_.empty() && statusCode_ >= 200 && statusCode_ < 300; }

  // Stops the transfer soon; it is then done with the error "aborted".
  // Nothing happens when it is already done.
  void Abort();

 private:
  friend struct ClientCore;
  friend class HttpClient;
  static const std::string& Empty();

  Request request_;
  long statusCode_ = 0;
  std::string body_;
  std::vector<Header> responseHeaders_;
  std::string error_;
  std::atomic<bool> done_{false};
  std::atomic<bool> abortRequested_{false};
  std::weak_ptr<ClientCore> core_;
};

}  // namespace http
