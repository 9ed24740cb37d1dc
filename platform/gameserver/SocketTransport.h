#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The socket's wire: one WebSocket connection on an I/O thread of its own,
// plain or TLS. Beast stays behind this interface, in SocketOpen.cpp and
// SocketFrames.cpp.
namespace gs::detail {

struct TransportTarget {
  std::string host;
  uint16_t port = 0;
  std::string path;  // with the query
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 30;  // from the start to the upgrade's answer
  std::string caFile;          // TLS: the authorities to trust; empty: the system's
};

// Raised on the I/O thread: `opened` or `failed` once, then after `opened`
// any `text` frames and one `closed`.
struct TransportEvents {
  std::function<void()> opened;
  std::function<void(std::exception_ptr)> failed;
  std::function<void(const std::string& text)> text;
  std::function<void(const std::string& reason)> closed;
};

class Transport {
 public:
  virtual ~Transport() = default;
  virtual void Open(TransportTarget target, TransportEvents events) = 0;
  // Text frames go out in the order sent; ignored when not open.
  virtual void Send(std::string text) = 0;
  // A close handshake, or the end of a connect under way.
  virtual void Close() = 0;
  // Ends the connection at once, without a handshake.
  virtual void Abort() = 0;
  // Waits for the I/O thread to end; from that thread itself, lets it go.
  virtual void Join() = 0;
  // Runs `fire` on the I/O thread after `seconds`, unless cancelled first or
  // the connection ends first; the id is for Cancel. Safe from any thread.
  virtual uint64_t After(double seconds, std::function<void()> fire) = 0;
  virtual void Cancel(uint64_t timer) = 0;
};

std::shared_ptr<Transport> MakePlainTransport();
std::shared_ptr<Transport> MakeTlsTransport();

}  // namespace gs::detail

namespace gs::detail {

// Where a client's sockets go, fixed by the client that makes them.
struct SocketTarget {
  std::string host;
  uint16_t port = 0;
  bool tls = true;
  std::string caFile;
  std::string refusal;             // why no socket may open, when the address is not allowed
  double callTimeoutSeconds = 30;  // how long a call waits for its answer
};

}  // namespace gs::detail
