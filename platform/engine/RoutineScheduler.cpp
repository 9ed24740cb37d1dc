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
  // Ended ones wait for a sweep; outside a walk of the entries their room
  // can be had at once.
  if (spareEntries_.empty() && walking_ == 0) Sweep();
  std::unique_ptr<Entry> entry;
  if (spareEntries_.empty()) {
    entry = std::make_unique<Entry>();
    // Room for the usual nesting: a flight awaits its kind, which awaits its path.
    entry->stack.reserve(kUsualDepth);
  } else {
    entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    std::vector<Routine::Handle> stack = std::move(entry->stack);
    *entry = Entry{};
    entry->stack = std::move(stack);
  }
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->root = routine.Release();
  entry->stack.push_back(entry->root);
  Entry& e = *entry;
  auto owned = byOwner_.find(e.owner);
  if (owned == byOwner_.end() && !spareOwners_.empty()) {
    ByOwner::node_type node = std::move(spareOwners_.back());
    spareOwners_.pop_back();
    node.key() = e.owner;
    owned = byOwner_.insert(std::move(node)).position;
  } else if (owned == byOwner_.end()) {
    owned = byOwner_.try_emplace(e.owner).first;
  }
  owned->second.push_back(e.id);
  entries_.push_back(std::move(entry));
  // Every entry can go aside at once without the sweep asking for room.
  if (spareEntries_.capacity() < entries_.capacity()) spareEntries_.reserve(entries_.capacity());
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
  // The owner's list keeps its room for the next routine it starts.
  if (auto owned = byOwner_.find(e.owner); owned != byOwner_.end()) std::erase(owned->second, e.id);
  // Destroying the root frame destroys nested routines it still owns.
  e.root.destroy();
  e.root = {};
  e.stack.clear();
  e.killed = true;
  sweepNeeded_ = true;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, uint64_t wanted) { return e->id < wanted; });
  // A finished one waits for the sweep without its frames.
  return it != entries_.end() && (*it)->id == id && (*it)->root ? it->get() : nullptr;
}

void RoutineScheduler::Kill(RoutineHandle handle) {
  Entry* e = Find(handle.id);
  if (!e) return;
  e->killed = true;
  if (!e->running) Finish(*e);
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
      // A destroyed owner leaves nothing behind but the room of its list.
      if (ids.empty()) {
        ByOwner::node_type node = byOwner_.extract(owned);
        if (spareOwners_.size() < kSpareOwners) {
          node.mapped().clear();
          spareOwners_.push_back(std::move(node));
        }
      }
      return;
    }
    Entry* e = Find(ids[i]);
    // A running one finishes its step, then ends by itself.
    if (!e || e->killed || e->running) {
      if (e) e->killed = true;
      ++i;
      continue;
    }
    // Its end may run code that ends more of them: look again from the start.
    Finish(*e);
    i = 0;
  }
}

void RoutineScheduler::KillAll() {
  // By index: an ending frame may start another, which ends here too.
  ++walking_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    e.killed = true;
    if (!e.running) Finish(e);
  }
  --walking_;
  Sweep();
}

template <class Ready>
void RoutineScheduler::Phase(const Time& time, Ready ready) {
  // Waits armed during this phase belong to a later one.
  const uint64_t phaseStart = seq_;
  const size_t n = entries_.size();
  ++walking_;
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.killed || e.running || e.seq >= phaseStart || !ready(e)) continue;
    Advance(e, time);
  }
  --walking_;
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
  // Ended ones go aside with their room; the rest keep their order.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i]->root && !entries_[i]->running)
      spareEntries_.push_back(std::move(entries_[i]));
    else if (kept++ != i)
      entries_[kept - 1] = std::move(entries_[i]);
  }
  entries_.resize(kept);
}

}  // namespace engine
