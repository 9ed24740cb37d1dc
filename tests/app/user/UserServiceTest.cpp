#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/user/UserService.h"

namespace {

TEST(UserService, TheIdIsTheMd5OfTheGuidTextWrittenAsAGuid) {
  // The digest's first three groups read little-endian, the rest as they stand.
  EXPECT_EQ(UserService::IdFromGuid("3f2504e0-4f89-41d3-9a0c-0305e82c3301"), "4e608b64-49ab-675b-5996-ff417fe1539d");
  std::set<std::string> ids;
  for (const char* guid : {"a", "b", "c"}) ids.insert(UserService::IdFromGuid(guid));
  EXPECT_EQ(ids.size(), 3u);
  for (const auto& id : ids) EXPECT_EQ(id.size(), 36u);
}

}  // namespace
