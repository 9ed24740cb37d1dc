// The socket's plain transport: text frames, the close and the end.
#include "platform/gameserver/BeastTransportData.h"

namespace gs::detail {

template void BeastTransport<beast::tcp_stream>::Send(std::string);
template void BeastTransport<beast::tcp_stream>::Close();
template void BeastTransport<beast::tcp_stream>::Abort();
template void BeastTransport<beast::tcp_stream>::Stop(bool);
template void BeastTransport<beast::tcp_stream>::Read();
template std::string BeastTransport<beast::tcp_stream>::WhyEnded(beast::error_code) const;
template void BeastTransport<beast::tcp_stream>::Write();
template void BeastTransport<beast::tcp_stream>::SendClose();
template void BeastTransport<beast::tcp_stream>::End(const std::string&);
template void BeastTransport<beast::tcp_stream>::Fail(std::exception_ptr);

}  // namespace gs::detail
