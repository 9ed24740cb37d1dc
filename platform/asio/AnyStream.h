#pragma once

// A byte stream, plain TCP or TLS, behind one type. Beast's HTTP and
// WebSocket code is templated on its stream: over this type it is compiled
// once, not once per stream kind. The kinds themselves (AnyStreamPlain.cpp,
// AnyStreamTls.cpp) are compiled once each, for the servers and the client.
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/system/error_code.hpp>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace boost::asio::ssl {
class context;
}

namespace netio {

using error_code = boost::system::error_code;

// A completion handler called once, held without its type.
template <class... Args>
class Completion {
 public:
  Completion() = default;
  template <class Handler, class = std::enable_if_t<!std::is_same_v<std::decay_t<Handler>, Completion>>>
  explicit Completion(Handler&& handler)
      : held_(std::make_unique<Held<std::decay_t<Handler>>>(std::forward<Handler>(handler))) {}

  void operator()(Args... args) {
    std::unique_ptr<Base> held = std::move(held_);
    held->Call(std::move(args)...);
  }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual void Call(Args... args) = 0;
  };
  template <class Handler>
  struct Held : Base {
    explicit Held(Handler&& h) : handler(std::move(h)) {}
    explicit Held(const Handler& h) : handler(h) {}
    void Call(Args... args) override { std::move(handler)(std::move(args)...); }
    Handler handler;
  };
  std::unique_ptr<Base> held_;
};

using IoDone = Completion<error_code, std::size_t>;
using Done = Completion<error_code>;

// What each stream kind implements.
class StreamKind {
 public:
  virtual ~StreamKind() = default;
  virtual boost::asio::any_io_executor Executor() = 0;
  virtual void ReadSome(std::vector<boost::asio::mutable_buffer> buffers, IoDone done) = 0;
  virtual void WriteSome(std::vector<boost::asio::const_buffer> buffers, IoDone done) = 0;
  // TLS: the handshake as client or server; plain: done at once.
  virtual void Handshake(bool server, Done done) = 0;
  // A WebSocket's end of the stream: TLS's close_notify, TCP's shutdown.
  virtual void Teardown(boost::beast::role_type role, Done done) = 0;
  virtual void Teardown(boost::beast::role_type role, error_code& ec) = 0;
  // The TCP stream under it, for time-outs, options, the peer and the close.
  virtual boost::beast::tcp_stream& Tcp() = 0;
};

class AnyStream {
 public:
  using executor_type = boost::asio::any_io_executor;

  explicit AnyStream(std::unique_ptr<StreamKind> kind) : kind_(std::move(kind)) {}

  executor_type get_executor() noexcept { return kind_->Executor(); }

  template <class Buffers, class Handler>
  auto async_read_some(const Buffers& buffers, Handler&& handler) {
    return Start<boost::asio::mutable_buffer>(&StreamKind::ReadSome, buffers, handler);
  }

  template <class Buffers, class Handler>
  auto async_write_some(const Buffers& buffers, Handler&& handler) {
    return Start<boost::asio::const_buffer>(&StreamKind::WriteSome, buffers, handler);
  }

  template <class Handler>
  void async_handshake(bool server, Handler&& handler) {
    kind_->Handshake(server, Done(std::forward<Handler>(handler)));
  }

  boost::beast::tcp_stream& Tcp() { return kind_->Tcp(); }
  StreamKind& kind() { return *kind_; }
  // False once moved from.
  explicit operator bool() const { return kind_ != nullptr; }

 private:
  // Hands the buffers, as a plain list, and the handler, without its type, to the kind.
  template <class Buffer, class Buffers, class Handler>
  auto Start(void (StreamKind::*op)(std::vector<Buffer>, IoDone), const Buffers& buffers, Handler& handler) {
    return boost::asio::async_initiate<Handler, void(error_code, std::size_t)>(
        [this, op](auto&& held, const Buffers& b) {
          ((*kind_).*op)({boost::asio::buffer_sequence_begin(b), boost::asio::buffer_sequence_end(b)},
                         IoDone(std::move(held)));
        },
        handler, buffers);
  }

  std::unique_ptr<StreamKind> kind_;
};

// Beast's customization points, found by argument-dependent lookup.
void beast_close_socket(AnyStream& stream);
void teardown(boost::beast::role_type role, AnyStream& stream, error_code& ec);
template <class Handler>
void async_teardown(boost::beast::role_type role, AnyStream& stream, Handler&& handler) {
  stream.kind().Teardown(role, Done(std::forward<Handler>(handler)));
}

AnyStream PlainStream(boost::beast::tcp_stream tcp);
// The server's side: the handshake presents the context's certificate.
AnyStream TlsServerStream(boost::beast::tcp_stream tcp, boost::asio::ssl::context& tls);
// The client's side: the peer's chain verified against the context's
// authorities, and its certificate against `host` (also sent as the server
// name when it is not an address).
AnyStream TlsClientStream(boost::beast::tcp_stream tcp, boost::asio::ssl::context& tls, const std::string& host);

}  // namespace netio
