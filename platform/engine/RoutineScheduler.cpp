#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Fault.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { KillAll(); }

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, const Time& time) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->root = routine.Release();
  entry->stack.push_back(entry->root);
  Entry& e = *entry;
  byId_[e.id] = &e;
  byOwner_[e.owner].push_back(e.id);
  entries_.push_back(std::move(entry));
  RoutineHandle handle{e.id};
  Advance(e, time);
  return handle;
}

void RoutineScheduler::Advance(Entry& e, const Time& time) {
  e.running = true;
  while (!e.killed) {
    Routine::Handle h = e.stack.back();
    h.resume();
    if (e.killed) break;
    if (h.done()) {
      if (e.stack.size() == 1) {
        if (h.promise().error) Log::Error("Routine stopped with an error: " + DescribeFault(h.promise().error));
        e.killed = true;
        break;
      }
      // The parent's await rethrows a nested error, then goes on.
      e.stack.pop_back();
      continue;
    }
    if (h.promise().kind == WaitKind::Nested) {
      e.stack.push_back(h.promise().nested);
      continue;
    }
    Arm(e, time);
    break;
  }
  e.running = false;
  if (e.killed) Finish(e);
}

void RoutineScheduler::Arm(Entry& e, const Time& time) {
  const auto& p = e.stack.back().promise();
  e.kind = p.kind == WaitKind::None ? WaitKind::NextFrame : p.kind;
  e.seq = seq_++;
  if (e.kind == WaitKind::ScaledSeconds) e.until = time.time + p.seconds;
  if (e.kind == WaitKind::RealSeconds) e.until = time.realtimeSinceStartup + p.seconds;
}

void RoutineScheduler::Finish(Entry& e) {
  if (!e.root) return;
  byId_.erase(e.id);
  // The owner's list keeps its room for the next routine it starts.
  if (auto owned = byOwner_.find(e.owner); owned != byOwner_.end()) std::erase(owned->second, e.id);
  // Destroying the root frame destroys nested routines it still owns.
  e.root.destroy();
  e.root = {};
  e.stack.clear();
  e.killed = true;
  sweepNeeded_ = true;
}

void RoutineScheduler::Kill(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  Entry& e = *it->second;
  e.killed = true;
  if (!e.running) Finish(e);
}

void RoutineScheduler::KillOwnedBy(const Behaviour* owner) {
  // Ids grow in start order: a routine that an ending one starts for the
  // same owner is not among these.
  const uint64_t startedBefore = nextId_;
  for (size_t i = 0;;) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) return;
    const std::vector<uint64_t>& ids = owned->second;
    if (i >= ids.size() || ids[i] >= startedBefore) {
      // A destroyed owner leaves nothing behind.
      if (ids.empty()) byOwner_.erase(owned);
      return;
    }
    Entry& e = *byId_.at(ids[i]);
    // A running one finishes its step, then ends by itself.
    if (e.killed || e.running) {
      e.killed = true;
      ++i;
      continue;
    }
    // Its end may run code that ends more of them: look again from the start.
    Finish(e);
    i = 0;
  }
}

void RoutineScheduler::KillAll() {
  for (auto& e : entries_) {
    e->killed = true;
    if (!e->running) Finish(*e);
  }
  Sweep();
}

template <class Ready>
void RoutineScheduler::Phase(const Time& time, Ready ready) {
  // Waits armed during this phase belong to a later one.
  const uint64_t phaseStart = seq_;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.killed || e.running || e.seq >= phaseStart || !ready(e)) continue;
    Advance(e, time);
  }
  Sweep();
}

void RoutineScheduler::ResumeFramePhase(const Time& time) {
  Phase(time, [&time](Entry& e) {
    switch (e.kind) {
      case WaitKind::NextFrame: return true;
      case WaitKind::ScaledSeconds: return time.time >= e.until;
      case WaitKind::RealSeconds: return time.realtimeSinceStartup >= e.until;
      case WaitKind::Until: {
        auto& predicate = e.stack.back().promise().predicate;
        return !predicate || predicate();
      }
      default: return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFramePhase(const Time& time) {
  Phase(time, [](Entry& e) { return e.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Sweep() {
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->root && !e->running; });
}

}  // namespace engine
