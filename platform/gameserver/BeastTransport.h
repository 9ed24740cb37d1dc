#pragma once

// The Beast WebSocket client behind Transport, over a plain or a TLS stream;
// included only by SocketPlain.cpp and SocketTls.cpp.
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

// What the TLS variant adds: its context, and the handshake with the peer
// and the host name verified. The plain variant has none of it.
template <class Next>
struct TlsPart;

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

  void Open(TransportTarget target, TransportEvents events) override {
    target_ = std::move(target);
    events_ = std::move(events);
    where_ = (target_.host.find(':') != std::string::npos ? "[" + target_.host + "]" : target_.host) + ":" +
             std::to_string(target_.port);
    try {
      tls_.Make(ws_, io_, target_);
    } catch (const std::exception& e) {
      Fail(std::make_exception_ptr(TransportError("TLS setup for " + where_ + " failed: " + e.what())));
      return;
    }
    if constexpr (!kTls) ws_.emplace(io_);
    asio::post(io_, [self = this->shared_from_this()] { self->Start(); });
    thread_ = std::thread([self = this->shared_from_this()] {
      async::MarkIoThread();
      self->io_.run();
    });
  }

  void Send(std::string text) override {
    asio::post(io_, [self = this->shared_from_this(), text = std::move(text)]() mutable {
      if (!self->open_ || self->closing_) return;
      self->queue_.push_back(std::move(text));
      if (self->queue_.size() == 1) self->Write();
    });
  }

  void Close() override {
    asio::post(io_, [self = this->shared_from_this()] {
      if (self->ended_) return;
      if (!self->open_) {
        self->Fail(std::make_exception_ptr(TransportError("the connect to " + self->where_ + " was closed")));
        return;
      }
      self->closing_ = true;
      if (self->queue_.empty()) self->SendClose();
    });
  }

  void Abort() override {
    asio::post(io_, [self = this->shared_from_this()] {
      if (self->ended_) return;
      if (!self->open_) {
        self->Fail(std::make_exception_ptr(TransportError("the connect to " + self->where_ + " was closed")));
        return;
      }
      self->closing_ = true;
      beast::get_lowest_layer(*self->ws_).close();
    });
  }

  void Join() override {
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }

 private:
  void Start() {
    if (ended_) return;
    deadline_.expires_after(std::chrono::milliseconds(static_cast<int64_t>(target_.timeoutSeconds * 1000)));
    deadline_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
      if (ec || self->open_ || self->ended_) return;
      self->Fail(std::make_exception_ptr(TransportError("timed out after " +
                                                        std::to_string(static_cast<int>(self->target_.timeoutSeconds)) +
                                                        " s connecting the socket to " + self->where_)));
    });
    resolver_.async_resolve(target_.host, std::to_string(target_.port),
                            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type found) {
                              if (self->ended_) return;
                              if (ec)
                                return self->Fail(std::make_exception_ptr(
                                    TransportError("cannot resolve " + self->where_ + ": " + ec.message())));
                              self->Connect(found);
                            });
  }

  void Connect(const tcp::resolver::results_type& found) {
    beast::get_lowest_layer(*ws_).async_connect(
        found, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
          if (self->ended_) return;
          if (ec)
            return self->Fail(std::make_exception_ptr(TransportError(
                (ec == asio::error::connection_refused ? "connection refused by " : "cannot connect to ") +
                self->where_ + (ec == asio::error::connection_refused ? "" : ": " + ec.message()))));
          self->tls_.Handshake(*self->ws_, self->target_.host, [self](beast::error_code tlsError) {
            if (self->ended_) return;
            if (tlsError)
              return self->Fail(std::make_exception_ptr(
                  TransportError("TLS handshake with " + self->where_ + " failed: " + tlsError.message())));
            self->Upgrade();
          });
        });
  }

  void Upgrade() {
    ws_->set_option(websocket::stream_base::decorator([headers = target_.headers](websocket::request_type& request) {
      request.set(beast::http::field::user_agent, "isles");
      for (const auto& [name, value] : headers) request.set(name, value);
    }));
    // The server's pushes come one per frame: far below this.
    ws_->read_message_max(size_t{16} << 20);
    ws_->auto_fragment(false);
    ws_->async_handshake(response_, where_, target_.path, [self = this->shared_from_this()](beast::error_code ec) {
      if (self->ended_) return;
      if (ec) return self->Fail(self->Refusal(ec));
      self->deadline_.cancel();
      self->ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
      self->open_ = true;
      if (self->events_.opened) self->events_.opened();
      self->Read();
    });
  }

  std::exception_ptr Refusal(beast::error_code ec) const {
    if (ec == websocket::error::upgrade_declined && response_.result_int() != 101) {
      const nlohmann::json body = nlohmann::json::parse(response_.body(), nullptr, false);
      const auto text = body.is_object() ? body.find("message") : body.end();
      return std::make_exception_ptr(ApiResponseError(response_.result_int(), text != body.end() && text->is_string()
                                                                                  ? text->get<std::string>()
                                                                                  : "the upgrade was refused"));
    }
    return std::make_exception_ptr(TransportError("the socket upgrade at " + where_ + " failed: " + ec.message()));
  }

  void Read() {
    ws_->async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->End(self->WhyEnded(ec));
      if (self->ws_->got_text() && self->events_.text)
        self->events_.text(beast::buffers_to_string(self->buffer_.data()));
      self->buffer_.clear();
      self->Read();
    });
  }

  std::string WhyEnded(beast::error_code ec) const {
    if (closing_) return "closed by the client";
    // The server's close frame, when one came, says more than what broke after it.
    const websocket::close_reason& why = ws_->reason();
    if (ec == websocket::error::closed || why.code != websocket::close_code::none) {
      const std::string said(why.reason.c_str());
      if (why.code == websocket::close_code::too_big)
        return "closed by the server: a frame over the " + std::to_string(wire::kMaxFrameBytes) + "-byte limit (1009)";
      return "closed by the server" + (said.empty() ? std::string() : ": " + said) + " (" +
             std::to_string(static_cast<int>(why.code)) + ")";
    }
    return "the connection to " + where_ + " ended: " + ec.message();
  }

  void Write() {
    ws_->text(true);
    ws_->async_write(asio::buffer(queue_.front()), [self = this->shared_from_this()](beast::error_code ec, size_t) {
      if (ec) {
        self->queue_.clear();
        return;  // the read loop sees the end and reports it
      }
      self->queue_.pop_front();
      if (!self->queue_.empty()) return self->Write();
      if (self->closing_) self->SendClose();
    });
  }

  void SendClose() {
    ws_->async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code ec) {
      if (ec) self->End("closed by the client");
    });
  }

  void End(const std::string& reason) {
    if (ended_) return;
    ended_ = true;
    open_ = false;
    queue_.clear();
    if (events_.closed) events_.closed(reason);
    events_ = {};
  }

  void Fail(std::exception_ptr error) {
    if (ended_) return;
    ended_ = true;
    deadline_.cancel();
    resolver_.cancel();
    if (ws_) {
      beast::error_code ignored;
      beast::get_lowest_layer(*ws_).socket().close(ignored);
    }
    if (events_.failed) events_.failed(std::move(error));
    events_ = {};
  }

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
