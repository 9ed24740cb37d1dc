// The socket's plain transport, for loopback under allowInsecureLoopback.
#include "platform/gameserver/BeastTransport.h"

namespace gs::detail {

// Fits plain streams to the two steps a TLS stream needs.
template <>
struct TlsPart<beast::tcp_stream> {
  void Make(std::optional<websocket::stream<beast::tcp_stream>>&, asio::io_context&, const TransportTarget&) {}
  template <class Done>
  void Handshake(websocket::stream<beast::tcp_stream>&, const std::string&, Done done) {
    // Success is reported inline, before Handshake returns; without this call the caller would
    // wait for its handler forever.
    done(beast::error_code());
  }
};

std::shared_ptr<Transport> MakePlainTransport() { return std::make_shared<BeastTransport<beast::tcp_stream>>(); }

}  // namespace gs::detail
