#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Behaviour;
struct Time;

// Runs the routines of all behaviours. Internal to the engine.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour& owner, Routine routine, const Time& time);
  void Kill(RoutineHandle handle);
  void KillOwnedBy(const Behaviour* owner);
  void KillAll();

  // After Update: next-frame, timed and conditional waits.
  void ResumeFramePhase(const Time& time);
  // After rendering: end-of-frame waits.
  void ResumeEndOfFramePhase(const Time& time);
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t id = 0;
    const Behaviour* owner = nullptr;
    std::vector<Routine::Handle> stack;  // root first; the last one is running
    Routine::Handle root;
    WaitKind kind = WaitKind::None;
    double until = 0;
    uint64_t seq = 0;
    bool running = false;
    bool killed = false;
  };

  void Advance(Entry& e, const Time& time);
  void Arm(Entry& e, const Time& time);
  void Finish(Entry& e);
  void Sweep();
  template <class Ready>
  void Phase(const Time& time, Ready ready);

  Entry* Find(uint64_t id) const;

  static constexpr size_t kSpareOwners = 64;
  static constexpr size_t kUsualDepth = 4;

  // In start order, so in the order of their ids.
  std::vector<std::unique_ptr<Entry>> entries_;
  // The ids of each owner's unfinished routines, oldest first, so that
  // stopping an owner's routines does not walk every routine. An entry
  // stays while its owner lives, so starting a routine allocates no more.
  using ByOwner = std::unordered_map<const Behaviour*, std::vector<uint64_t>>;
  ByOwner byOwner_;
  // The room of ended routines and of destroyed owners' lists, taken back
  // by the next ones.
  std::vector<std::unique_ptr<Entry>> spareEntries_;
  std::vector<ByOwner::node_type> spareOwners_;
  uint64_t nextId_ = 1;
  uint64_t seq_ = 1;
  int walking_ = 0;  // walks of the entries by index under way
  bool sweepNeeded_ = false;
};

}  // namespace engine
