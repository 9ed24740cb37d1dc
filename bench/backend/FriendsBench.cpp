// Reading a page of 100 friends, each with its user and metadata, beside
// parsing the same text alone.
#include <benchmark/benchmark.h>

#include <string>

#include "backend/core/BaseRes.h"
#include "backend/modules/friends/FriendsModels.h"

namespace {

using backend::friends::Friend;
using backend::friends::FriendList;

const std::string& FriendsReply() {
  // The lambda runs once, when the static is first reached, and both benchmarks then share the
  // finished text.
  static const std::string text = [] {
    FriendList list;
    for (int i = 0; i < 100; ++i) {
      Friend f;
      f.State = backend::friends::FriendState::FriendWithEachOther;
      f.UpdateTime = "2026-02-01T10:00:00Z";
      backend::account::User user;
      user.Id = "user-" + std::to_string(i);
      user.Username = "player" + std::to_string(i);
      user.DisplayName = "Player " + std::to_string(i);
      user.CreateTime = "2026-01-01T00:00:00Z";
      user.Metadata.CountryCode = "NL";
      // The first stat starts at 2^40, 1,099,511,627,776, so it has to be carried as a 64-bit
      // number; the other two stay small, at most 99 and 297.
      user.Metadata.Stats = backend::account::UserStats{(int64_t{1} << 40) + i, i, 3 * i};
      user.Metadata.LastOnlineTime = *DateTime::ParseIso("2026-03-01T12:00:00Z");
      f.User = std::move(user);
      list.Friends.push_back(std::move(f));
    }
    list.Cursor = "next";
    // The list is already JSON text, so it is spliced in unquoted as the value of data, and the
    // last brace closes the reply.
    return R"({"ret_code":"0","msg":null,"data":)" + backend::WriteJson(list) + "}";
  }();
  return text;
}

void BM_ReadFriendsPage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(backend::ReadReply<FriendList>(FriendsReply()));
  // The text's size times the iterations, so the rate here and the one in the baseline count the
  // same bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FriendsReply().size()));
}
BENCHMARK(BM_ReadFriendsPage)->Unit(benchmark::kMicrosecond);

// The baseline: parsing the same text alone.
void BM_ParseFriendsPageText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(FriendsReply()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FriendsReply().size()));
}
BENCHMARK(BM_ParseFriendsPageText)->Unit(benchmark::kMicrosecond);

}  // namespace
