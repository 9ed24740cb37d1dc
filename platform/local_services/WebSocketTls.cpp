// WebSocket connections on a TLS stream.
#include <boost/beast/ssl.hpp>

#include "platform/local_services/WebSocketSession.h"

namespace local_services {

// Overload chosen by the stream's type: stream, request, handlers and peer name are moved on,
// while `context` is passed by reference.
void StartWebSocket(boost::beast::ssl_stream<boost::beast::tcp_stream> stream, UpgradeRequest request,
                    SocketAccept accept, std::string peer, const ServeContext& context) {
  detail::Start(std::move(stream), std::move(request), std::move(accept), std::move(peer), context);
}

}  // namespace local_services
