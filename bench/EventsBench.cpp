// One event pass over many changed entities: every task's progress replaced,
// then the quest event systems tell each task's own listener and one listener
// entity that hears every task.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "generated/QuestContext.h"
#include "generated/QuestEventSystems.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

namespace {

struct Counter final : ITaskListener, IAnyTaskListener {
  double sum = 0;
  void OnTask(QuestEntity*, double current, double) override { sum += current; }
  void OnAnyTask(QuestEntity*, double current, double) override { sum += current; }
};

void BM_QuestEventPass(benchmark::State& state) {
  Contexts contexts;
  QuestEventSystems events(contexts);
  Counter counter;
  contexts.quest().CreateEntity()->AddAnyTaskListener(&counter);
  std::vector<QuestEntity*> tasks;
  for (int64_t i = 0; i < state.range(0); ++i) {
    QuestEntity* task = contexts.quest().CreateEntity();
    task->AddTask(0, 100);
    task->AddTaskListener(&counter);
    tasks.push_back(task);
  }
  events.Execute();
  double value = 0;
  for (auto _ : state) {
    value += 1;
    for (QuestEntity* task : tasks) task->ReplaceTask(value, 100);
    events.Execute();
  }
  benchmark::DoNotOptimize(counter.sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuestEventPass)->Arg(1000)->Arg(10000);

}  // namespace
