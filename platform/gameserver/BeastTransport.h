#pragma once

// The Beast WebSocket client behind Transport, over a plain or a TLS stream
// (netio::AnyStream, so the WebSocket code is compiled once for both). Its
// members are defined in SocketOpen.cpp (resolving, connecting and the
// handshakes) and SocketFrames.cpp (frames and the close), so that neither
// unit passes the budget.
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/asio/AnyStream.h"
#include "platform/async/IoThread.h"
#include "platform/gameserver/Client.h"
#include "platform/gameserver/SocketTransport.h"
#include "platform/gameserver/Wire.h"

namespace gs::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class BeastTransport : public Transport, public std::enable_shared_from_this<BeastTransport> {
 public:
  explicit BeastTransport(bool tls) : tls_(tls), deadline_(io_), resolver_(io_) {}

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

  uint64_t After(double seconds, std::function<void()> fire) override;

  void Cancel(uint64_t timer) override;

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
  const bool tls_;
  std::optional<asio::ssl::context> context_;  // TLS only
  std::optional<websocket::stream<netio::AnyStream>> ws_;
  asio::steady_timer deadline_;
  tcp::resolver resolver_;
  websocket::response_type response_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  std::map<uint64_t, std::shared_ptr<asio::steady_timer>> timers_;  // on the I/O thread only
  std::atomic<uint64_t> lastTimer_{0};
  std::thread thread_;
  TransportTarget target_;
  TransportEvents events_;
  std::string where_;
  bool open_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

}  // namespace gs::detail
