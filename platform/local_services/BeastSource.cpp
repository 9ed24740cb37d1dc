// Beast compiled once for the servers: the other files see its declarations only.
#include <boost/beast/src.hpp>
