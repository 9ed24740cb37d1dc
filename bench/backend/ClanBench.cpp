// What the clans cost on the main thread and in reading: a page of 100
// members built from the client's group-user records beside the same 100
// users alone; and a dispatcher update that runs 34 queued clan events
// beside raising them directly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "backend/modules/clan/ClanHandlerService.h"

namespace {

using backend::clan::ClanHandlerServiceInterface;
using backend::clan::Member;
using backend::clan::MemberList;

// Times two costs of clan code: building member records from the client's group-user records, and
// passing clan events through the main-thread dispatcher. Page makes the input for both reading
// benchmarks, with each user's metadata held as a JSON string inside the record. Events holds a
// dispatcher, a service with listeners and a list of ready-made raises; one benchmark queues that
// list and runs an update, the other calls the same raises at once.
std::vector<gs::ApiGroupUser> Page() {
  std::vector<gs::ApiGroupUser> page(100);
  for (size_t i = 0; i < page.size(); ++i) {
    page[i].State = static_cast<int32_t>(i % 4);
    page[i].User.Id = "user-" + std::to_string(i);
    page[i].User.Username = "player" + std::to_string(i);
    page[i].User.DisplayName = "Player " + std::to_string(i);
    page[i].User.Metadata = R"({"country_code":"TR","stats":{"score":)" + std::to_string(i * 10) +
                            R"(,"sub_score":3,"completed_order_count":7},"last_online_time":"2026-03-10T00:00:00Z"})";
  }
  return page;
}

// The records are made once, before the loop, and the list reserves its full size, so growing the
// vector is kept out of the comparison.
void BM_ClanMemberPage(benchmark::State& state) {
  const std::vector<gs::ApiGroupUser> page = Page();
  for (auto _ : state) {
    MemberList list;
    list.Members.reserve(page.size());
    for (const gs::ApiGroupUser& entry : page) list.Members.emplace_back(entry);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_ClanMemberPage);

// The baseline: the same users without their membership.
void BM_UserPageAlone(benchmark::State& state) {
  const std::vector<gs::ApiGroupUser> page = Page();
  for (auto _ : state) {
    std::vector<backend::account::User> users;
    users.reserve(page.size());
    for (const gs::ApiGroupUser& entry : page) users.emplace_back(entry.User);
    benchmark::DoNotOptimize(users);
  }
}
BENCHMARK(BM_UserPageAlone);

// The listeners and raises capture this, so an Events must stay where it was built and not be
// copied or moved. The service points at the module and dispatcher, which are therefore declared
// before it.
struct Events {
  ThreadDispatcherService dispatcher{nullptr};
  backend::clan::ClanModule module;
  ClanHandlerServiceInterface service{&module, &dispatcher};
  int heard = 0;
  std::vector<std::function<void()>> raises;

  Events() {
    // One generic listener serves events with different arguments: it takes the handler type from
    // the event itself and ignores whatever is passed, only counting the call.
    auto hear = [this](auto& event) {
      using E = std::decay_t<decltype(event)>;
      event += E::Handler::From([this](auto&&...) { ++heard; });
    };
    hear(service.OnClanCreate);
    hear(service.OnClanNameChanged);
    hear(service.OnClanMinLevelChanged);
    // The remainder by 3 picks the event, which gives 12 creations, 11 name changes and 11 level
    // changes. With one listener for each, a full round adds 34 to the count.
    for (int i = 0; i < 34; ++i) {
      if (i % 3 == 0) raises.push_back([this] { service.OnClanCreate.Raise(); });
      if (i % 3 == 1) raises.push_back([this] { service.OnClanNameChanged.Raise(std::string("Harvesters")); });
      if (i % 3 == 2) raises.push_back([this] { service.OnClanMinLevelChanged.Raise(4); });
    }
  }
};

void BM_DispatcherUpdateOf34ClanEvents(benchmark::State& state) {
  Events e;
  for (auto _ : state) {
    // The raises are const here and stay in their list, so the next iteration can queue them
    // again. Queueing is part of the timed work, along with the update that runs them.
    for (const auto& raise : e.raises) e.dispatcher.Enqueue(raise);
    e.dispatcher.OnUpdate();
  }
  benchmark::DoNotOptimize(e.heard);
}
BENCHMARK(BM_DispatcherUpdateOf34ClanEvents);

// The baseline: the same 34 raised in place.
void BM_Raise34ClanEventsDirectly(benchmark::State& state) {
  Events e;
  for (auto _ : state)
    for (const auto& raise : e.raises) raise();
  // Using the count after the loop keeps the compiler from discarding the listeners' work.
  benchmark::DoNotOptimize(e.heard);
}
BENCHMARK(BM_Raise34ClanEventsDirectly);

}  // namespace
