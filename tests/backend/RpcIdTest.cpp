/*
 * Expands the list of RPC ids into a table and checks that each value equals its name, that none
 * repeats, and that a few match spellings written out by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "backend/core/RpcId.h"

namespace {

using backend::RpcId;

TEST(RpcId, EveryIdIsItsOwnNameAndEachCallMakesAFreshOne) {
  struct Entry {
    std::string name;
    std::string value;
  };
  const std::vector<Entry> table = {
#define ISLES_TEST_RPC_ENTRY(name) {#name, RpcId::name().Value()},
      ISLES_BACKEND_RPC_IDS(ISLES_TEST_RPC_ENTRY)
#undef ISLES_TEST_RPC_ENTRY
  };
  // The count is fixed, so adding or removing an id means changing this number as well.
  ASSERT_EQ(table.size(), 118u);
  std::set<std::string> distinct;
  for (const Entry& e : table) {
    EXPECT_EQ(e.value, e.name);
    distinct.insert(e.value);
  }
  // A set drops duplicates, so equal sizes mean that no value repeats.
  EXPECT_EQ(distinct.size(), table.size());
  // The ids are the server's: spelled out here once more, not made from the list.
  EXPECT_EQ(RpcId::ListTournamentRecordsByClanId().Value(), "ListTournamentRecordsByClanId");
  EXPECT_EQ(RpcId::ReceiveRandomInGameMails().Value(), "ReceiveRandomInGameMails");
  EXPECT_EQ(RpcId::GetUsersLastLiveEventCycle().Value(), "GetUsersLastLiveEventCycle");
  EXPECT_EQ(table.front().value, "HealthCheck");
  EXPECT_EQ(table.back().value, "GetUsersNotifications");

  const RpcId first = RpcId::HealthCheck();
  const RpcId second = RpcId::HealthCheck();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(first.Value(), second.Value());
}

}  // namespace
