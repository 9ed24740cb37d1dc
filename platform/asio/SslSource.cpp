// Asio's TLS compiled once: the other files see its declarations only.
#include <boost/asio/ssl/impl/src.hpp>
