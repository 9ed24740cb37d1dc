// The socket's TLS transport: resolving, connecting
// and the handshakes.
#include "platform/gameserver/BeastTransportOpen.h"
#include "platform/gameserver/TlsPart.h"

namespace gs::detail {

// Needs the TlsPart specialisation in view, as these bodies are compiled for the TLS stream here.
template void BeastTransport<TlsStream>::Open(TransportTarget, TransportEvents);
template void BeastTransport<TlsStream>::Start();
template void BeastTransport<TlsStream>::Connect(const tcp::resolver::results_type&);
template void BeastTransport<TlsStream>::Upgrade();
template std::exception_ptr BeastTransport<TlsStream>::Refusal(beast::error_code) const;

// Returned as the Transport interface, so callers need no Beast or OpenSSL headers.
std::shared_ptr<Transport> MakeTlsTransport() { return std::make_shared<BeastTransport<TlsStream>>(); }

}  // namespace gs::detail
