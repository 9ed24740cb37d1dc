#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

namespace local_services {

class Router;
class Connection;

// The connections alive, so a stop can close them.
struct Connections {
  std::mutex mutex;
  std::set<std::shared_ptr<Connection>> alive;

  void CloseAll();
  void Clear();
};

// Serves the accepted socket until the peer or a stop closes it.
void Serve(boost::asio::ip::tcp::socket socket, const Router& router, size_t maxBody, Connections& connections);

}  // namespace local_services
