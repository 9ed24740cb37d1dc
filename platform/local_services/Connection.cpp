// The registry every connection joins, so a stop can end them.
#include "platform/local_services/Connection.h"

namespace local_services {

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
  for (const auto& connection : alive) connection->Abort();
}

void Connections::Clear() {
  std::lock_guard lock(mutex);
  alive.clear();
}

}  // namespace local_services
