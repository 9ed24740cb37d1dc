/*
 * Runs a table of schemes, hosts and ports through the constructor and expects
 * std::invalid_argument for each refused row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "platform/gameserver/GameServerConnectionParams.h"

namespace {

TEST(GameServerConnectionParams, RefusesAnEmptySchemeOrHostAndAPortOutOfRange) {
  struct Case {
    const char* scheme;
    const char* host;
    int32_t port;
    bool accepted;
  };
  // The port edges are tried from both sides: 1 and 65535 pass, 0 and 65536 throw. Each refused
  // row breaks one field only, so a failure names its cause.
  const Case cases[] = {{"https", "h", 1, true},   {"https", "h", 65535, true}, {"", "h", 443, false},
                        {"https", "", 443, false}, {"https", "h", 0, false},    {"https", "h", 65536, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scheme << "://" << c.host << ":" << c.port);
    if (c.accepted) {
      EXPECT_EQ(GameServerConnectionParams(c.scheme, c.host, c.port, "k").Port(), c.port);
    } else {
      EXPECT_THROW(GameServerConnectionParams(c.scheme, c.host, c.port, "k"), std::invalid_argument);
    }
  }
}

}  // namespace
