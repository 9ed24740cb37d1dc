// The socket's TLS transport: text frames, the close and the end.
#include "platform/gameserver/BeastTransportData.h"
#include "platform/gameserver/TlsPart.h"

namespace gs::detail {

// TlsPart.h must come before these lines: it defines TlsStream and the TlsPart specialisation,
// which has to be declared before anything instantiates the template for that stream. The
// connecting half is in SocketTlsOpen.cpp.
template void BeastTransport<TlsStream>::Send(std::string);
template void BeastTransport<TlsStream>::Close();
template void BeastTransport<TlsStream>::Abort();
template void BeastTransport<TlsStream>::Stop(bool);
template void BeastTransport<TlsStream>::Read();
template std::string BeastTransport<TlsStream>::WhyEnded(beast::error_code) const;
template void BeastTransport<TlsStream>::Write();
template void BeastTransport<TlsStream>::SendClose();
template void BeastTransport<TlsStream>::End(const std::string&);
template void BeastTransport<TlsStream>::Fail(std::exception_ptr);

}  // namespace gs::detail
