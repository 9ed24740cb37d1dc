// HTTP connections over TLS: the handshake, then the same as plain ones.
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>

#include "platform/local_services/HttpSession.h"

namespace local_services {

void ServeTls(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls, const ServeContext& context) {
  using Stream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
  auto connection =
      std::make_shared<detail::HttpSession<Stream>>(Stream(boost::beast::tcp_stream(std::move(socket)), tls), context);
  context.connections.Add(connection);
  connection->Run();
}

}  // namespace local_services
