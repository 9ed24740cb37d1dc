// The TLS kind of AnyStream: OpenSSL through Asio, for the servers and the client alike.
#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <stdexcept>

#include "platform/asio/AnyStream.h"

namespace netio {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

class TlsKind final : public StreamKind {
 public:
  TlsKind(beast::tcp_stream tcp, asio::ssl::context& context) : tls_(std::move(tcp), context) {}

  asio::any_io_executor Executor() override { return tls_.get_executor(); }
  void ReadSome(std::vector<asio::mutable_buffer> buffers, IoDone done) override {
    tls_.async_read_some(std::move(buffers), std::move(done));
  }
  void WriteSome(std::vector<asio::const_buffer> buffers, IoDone done) override {
    tls_.async_write_some(std::move(buffers), std::move(done));
  }
  void Handshake(bool server, Done done) override {
    tls_.async_handshake(server ? asio::ssl::stream_base::server : asio::ssl::stream_base::client, std::move(done));
  }
  void Teardown(beast::role_type role, Done done) override {
    using beast::websocket::async_teardown;
    async_teardown(role, tls_, std::move(done));
  }
  void Teardown(beast::role_type role, error_code& ec) override {
    using beast::websocket::teardown;
    teardown(role, tls_, ec);
  }
  beast::tcp_stream& Tcp() override { return beast::get_lowest_layer(tls_); }

  TlsStream& tls() { return tls_; }

 private:
  TlsStream tls_;
};

}  // namespace

AnyStream TlsServerStream(beast::tcp_stream tcp, asio::ssl::context& context) {
  return AnyStream(std::make_unique<TlsKind>(std::move(tcp), context));
}

AnyStream TlsClientStream(beast::tcp_stream tcp, asio::ssl::context& context, const std::string& host) {
  auto kind = std::make_unique<TlsKind>(std::move(tcp), context);
  kind->tls().set_verify_callback(asio::ssl::host_name_verification(host));
  // Server name indication, for host names only.
  error_code ec;
  asio::ip::make_address(host, ec);
  if (ec && !SSL_set_tlsext_host_name(kind->tls().native_handle(), host.c_str()))
    throw std::runtime_error("cannot set the server name");
  return AnyStream(std::move(kind));
}

}  // namespace netio
