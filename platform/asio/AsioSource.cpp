// Asio compiled once for the servers and the socket: the other files see its declarations only.
#include <boost/asio/impl/src.hpp>
