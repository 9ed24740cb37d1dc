#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/Request.h"

namespace http {

struct ClientCore;

// How a transfer ended, as callers that map failures read it.
enum class TransferResult : uint8_t {
  InProgress,
  Success,             // an answer with a status below 400
  ConnectionError,     // no answer: refused, timed out ("Request timeout"), aborted
  ProtocolError,       // an answer with a status of 400 or more
  DataProcessingError  // an answer that could not be taken (too large)
};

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

  TransferResult result() const { return isDone() ? result_ : TransferResult::InProgress; }
  // The text of a result other than Success: the error, or the status line
  // of a protocol error ("HTTP 404"), "Request timeout" when the time ran
  // out; empty on success.
  std::string resultText() const;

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
  TransferResult result_ = TransferResult::InProgress;
  bool timedOut_ = false;
  std::atomic<bool> done_{false};
  std::atomic<bool> abortRequested_{false};
  std::weak_ptr<ClientCore> core_;
};

}  // namespace http
