#pragma once

// The socket's TLS: OpenSSL through Asio, the peer's chain and its host name
// verified against the system's authorities or the given CA file.
#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <stdexcept>

#include "platform/gameserver/BeastTransport.h"

namespace gs::detail {

using TlsStream = beast::ssl_stream<beast::tcp_stream>;

template <>
struct TlsPart<TlsStream> {
  std::optional<asio::ssl::context> context;

  void Make(std::optional<websocket::stream<TlsStream>>& ws, asio::io_context& io, const TransportTarget& target) {
    context.emplace(asio::ssl::context::tls_client);
    context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    if (target.caFile.empty())
      context->set_default_verify_paths();
    else
      context->load_verify_file(target.caFile);
    context->set_verify_mode(asio::ssl::verify_peer);
    ws.emplace(io, *context);
    TlsStream& tls = ws->next_layer();
    tls.set_verify_callback(asio::ssl::host_name_verification(target.host));
    // Server name indication, for host names only.
    boost::system::error_code ec;
    asio::ip::make_address(target.host, ec);
    if (ec && !SSL_set_tlsext_host_name(tls.native_handle(), target.host.c_str()))
      throw std::runtime_error("cannot set the server name");
  }

  template <class Done>
  void Handshake(websocket::stream<TlsStream>& ws, const std::string&, Done done) {
    ws.next_layer().async_handshake(asio::ssl::stream_base::client, std::move(done));
  }
};

}  // namespace gs::detail
