#pragma once

// The Beast WebSocket client behind Transport, over a plain or a TLS stream.
// Its members are defined in BeastTransportOpen.h (resolving, connecting and
// the handshakes) and BeastTransportData.h (frames and the close), each
// instantiated in a unit of its own per stream kind, so that no unit passes
// the budget.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <type_traits>

#include "platform/async/IoThread.h"
#include "platform/gameserver/Client.h"
#include "platform/gameserver/SocketTransport.h"
#include "platform/gameserver/Wire.h"

namespace gs::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// What the TLS variant adds (TlsPart.h): its context, and the handshake with
// the peer and the host name verified. The plain variant has none of it.
template <class Next>
struct TlsPart;

template <>
struct TlsPart<beast::tcp_stream> {
  void Make(std::optional<websocket::stream<beast::tcp_stream>>&, asio::io_context&, const TransportTarget&) {}
  template <class Done>
  void Handshake(websocket::stream<beast::tcp_stream>&, const std::string&, Done done) {
    done(beast::error_code());
  }
};

template <class Next>
class BeastTransport : public Transport, public std::enable_shared_from_this<BeastTransport<Next>> {
 public:
  static constexpr bool kTls = !std::is_same_v<Next, beast::tcp_stream>;

  BeastTransport() : deadline_(io_), resolver_(io_) {}

  ~BeastTransport() override {
    if (thread_.joinable()) {
      if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
      else
        thread_.join();
    }
  }

  void Open(TransportTarget target, TransportEvents events) override;

  void Send(std::string text) override;

  void Close() override;

  void Abort() override;

  void Join() override {
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }

 private:
  void Start();

  void Connect(const tcp::resolver::results_type& found);

  void Upgrade();

  std::exception_ptr Refusal(beast::error_code ec) const;

  // A close handshake, or with `abrupt` the end of the connection; a
  // connect under way fails.
  void Stop(bool abrupt);

  void Read();

  std::string WhyEnded(beast::error_code ec) const;

  void Write();

  void SendClose();

  void End(const std::string& reason);

  void Fail(std::exception_ptr error);

  asio::io_context io_;
  TlsPart<Next> tls_;
  std::optional<websocket::stream<Next>> ws_;
  asio::steady_timer deadline_;
  tcp::resolver resolver_;
  websocket::response_type response_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  std::thread thread_;
  TransportTarget target_;
  TransportEvents events_;
  std::string where_;
  bool open_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

}  // namespace gs::detail
