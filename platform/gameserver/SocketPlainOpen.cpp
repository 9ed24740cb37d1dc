// The socket's plain transport, for loopback under allowInsecureLoopback: resolving, connecting
// and the handshakes.
#include "platform/gameserver/BeastTransportOpen.h"

namespace gs::detail {

template void BeastTransport<beast::tcp_stream>::Open(TransportTarget, TransportEvents);
template void BeastTransport<beast::tcp_stream>::Start();
template void BeastTransport<beast::tcp_stream>::Connect(const tcp::resolver::results_type&);
template void BeastTransport<beast::tcp_stream>::Upgrade();
template std::exception_ptr BeastTransport<beast::tcp_stream>::Refusal(beast::error_code) const;

std::shared_ptr<Transport> MakePlainTransport() { return std::make_shared<BeastTransport<beast::tcp_stream>>(); }

}  // namespace gs::detail
