// Plain HTTP connections, and the registry every connection joins.
#include "platform/local_services/HttpSession.h"

namespace local_services {

void Serve(boost::asio::ip::tcp::socket socket, const ServeContext& context) {
  auto connection = std::make_shared<detail::HttpSession<boost::beast::tcp_stream>>(
      boost::beast::tcp_stream(std::move(socket)), context);
  // Registered before it runs, so that a stop finds it from the start. The registry's shared
  // pointer also keeps it alive.
  context.connections.Add(connection);
  connection->Run();
}

void Connections::Add(std::shared_ptr<LiveConnection> connection) {
  std::lock_guard lock(mutex);
  alive.insert(std::move(connection));
}

void Connections::Remove(const std::shared_ptr<LiveConnection>& connection) {
  std::lock_guard lock(mutex);
  alive.erase(connection);
}

void Connections::CloseAll() {
  std::lock_guard lock(mutex);
  // Abort runs with the mutex held, so it must not call Remove on the same thread: the mutex is
  // not recursive and would deadlock.
  for (const auto& connection : alive) connection->Abort();
}

void Connections::Clear() {
  std::lock_guard lock(mutex);
  alive.clear();
}

}  // namespace local_services
