// Asio compiled once for the servers: the other files see its declarations only.
#include <boost/asio/impl/src.hpp>
