#pragma once

// The hand-over from an HTTP connection to a WebSocket one, each in its own
// units so neither passes one unit's budget.
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "platform/asio/AnyStream.h"
#include "platform/local_services/Connection.h"
#include "platform/local_services/HttpServer.h"

namespace local_services {

using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

void StartWebSocket(netio::AnyStream stream, UpgradeRequest request, SocketAccept accept, std::string peer,
                    const ServeContext& context);

}  // namespace local_services
