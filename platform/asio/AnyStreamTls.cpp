// The TLS kind of AnyStream: OpenSSL through Asio, for the servers and the client alike.
#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <stdexcept>

#include "platform/asio/AnyStream.h"
#include "platform/asio/StreamKindOf.h"

namespace netio {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

class TlsKind final : public detail::StreamKindOf<TlsStream> {
 public:
  using StreamKindOf::StreamKindOf;

  void Handshake(bool server, Done done) override {
    stream_.async_handshake(server ? asio::ssl::stream_base::server : asio::ssl::stream_base::client, std::move(done));
  }

  TlsStream& tls() { return stream_; }
};

}  // namespace

AnyStream TlsServerStream(beast::tcp_stream tcp, asio::ssl::context& context) {
  return AnyStream(std::make_unique<TlsKind>(std::move(tcp), context));
}

AnyStream TlsClientStream(beast::tcp_stream tcp, asio::ssl::context& context, const std::string& host) {
  auto kind = std::make_unique<TlsKind>(std::move(tcp), context);
  // Set now because the check runs during the handshake, which the caller starts later.
  kind->tls().set_verify_callback(asio::ssl::host_name_verification(host));
  // Server name indication, for host names only.
  error_code ec;
  asio::ip::make_address(host, ec);
  // The call returns 0 on failure; the name must be set before the handshake, as it travels in the
  // client's first message.
  if (ec && !SSL_set_tlsext_host_name(kind->tls().native_handle(), host.c_str()))
    throw std::runtime_error("cannot set the server name");
  return AnyStream(std::move(kind));
}

}  // namespace netio
