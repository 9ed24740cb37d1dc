/*
 * Sorts each added system by the interfaces it implements into one list per phase, so running a
 * phase is a walk over its list. An execute member waiting on collectors also gets a byte in
 * busy_, whose address those collectors hold and which Execute reads to skip idle members. The
 * lists hold raw pointers into the systems that systems_ owns.
 */
#include "platform/entities/Systems.h"

#include <algorithm>

#include "platform/entities/Collector.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/IReactiveSystem.h"

namespace entities {

Systems::~Systems() {
  // The members' collectors outlive the marks they write to.
  for (const Mark& m : marks_) m.collector->PlaceBusyMark(nullptr);
}

void IExecuteSystem::SetIdleWhenEmpty(std::initializer_list<Collector*> collectors) {
  idleCollectorCount_ = 0;
  for (Collector* collector : collectors) {
    if (collector == nullptr) continue;
    if (idleCollectorCount_ == kMaxIdleCollectors) {
      throw FrameworkException("A system waits on more collectors than a systems group can watch.",
                               "Wait on at most four, or let the system run every frame.");
    }
    idleCollectors_[idleCollectorCount_++] = collector;
  }
}

void Systems::AddSystem(std::unique_ptr<ISystem> system) {
  if (system == nullptr) {
    throw FrameworkException("Cannot add a null system to a systems group.", "Construct the system, then add it.");
  }
  if (system.get() == this) {
    throw FrameworkException("Cannot add a systems group to itself.", "Nest a different group.");
  }
  ISystem* raw = system.get();
  // Tested before any list changes, so a refusal leaves the group as it was.
  if (auto* s = dynamic_cast<IExecuteSystem*>(raw)) {
    for (Collector* collector : s->idleWhenEmpty()) {
      if (collector->busyMarkPlaced()) {
        throw FrameworkException("A collector already decides whether another system runs.",
                                 "Give each system its own collector.");
      }
    }
  }
  if (auto* s = dynamic_cast<IInitializeSystem*>(raw)) initializeSystems_.push_back(s);
  if (auto* s = dynamic_cast<IExecuteSystem*>(raw)) {
    // Collectors hold addresses into busy_, so the push_back below must never reallocate: room is
    // made here first, for 16 members, then 32.
    if (busy_.size() == busy_.capacity()) {
      // The collectors move to the larger array while the old one still holds their marks.
      std::vector<std::uint8_t> grown;
      grown.reserve(std::max<std::size_t>(16, 2 * busy_.capacity()));
      grown.assign(busy_.begin(), busy_.end());
      // Waiting members restart at zero, as a new member does; those that wait on nothing keep
      // their 1.
      for (const Mark& m : marks_) grown[m.index] = 0;
      for (const Mark& m : marks_) m.collector->PlaceBusyMark(&grown[m.index]);
      // Swapping vectors keeps element addresses, so the marks just placed stay valid.
      busy_.swap(grown);
    }
    const std::span<Collector* const> collectors = s->idleWhenEmpty();
    busy_.push_back(collectors.empty() ? 1 : 0);
    for (Collector* collector : collectors) {
      // The size before the push below is this member's index in both executeSystems_ and busy_.
      // Several collectors of one member share its byte.
      marks_.push_back({executeSystems_.size(), collector});
      collector->PlaceBusyMark(&busy_.back());
    }
    executeSystems_.push_back({s, s->idleWhenGroupEmpty()});
  }
  if (auto* s = dynamic_cast<ICleanupSystem*>(raw)) {
    cleanupSystems_.push_back({s, s->cleansGroup(), dynamic_cast<const Systems*>(raw)});
  }
  if (auto* s = dynamic_cast<ITearDownSystem*>(raw)) tearDownSystems_.push_back(s);
  // Exactly one of the two pointers is set, which the walks below rely on.
  if (auto* nested = dynamic_cast<Systems*>(raw)) {
    reactive_.push_back({nested, nullptr});
  } else if (auto* reactive = dynamic_cast<IReactiveSystem*>(raw)) {
    reactive_.push_back({nullptr, reactive});
  }
  systems_.push_back(std::move(system));
}

void Systems::Initialize() {
  for (IInitializeSystem* system : initializeSystems_) system->Initialize();
}

void Systems::Execute() {
  const std::uint8_t* busy = busy_.data();
  const Executed* executed = executeSystems_.data();
  // Each byte is read at its turn, so a collector filled by an earlier member can let a later one
  // run in the same pass. The array pointers and the count are taken once, so members must not be
  // added during the walk.
  for (std::size_t i = 0, n = busy_.size(); i < n; ++i) {
    if (busy[i] == 0) continue;
    const Executed& e = executed[i];
    if (e.group != nullptr && e.group->count() == 0) continue;
    e.system->Execute();
  }
}

void Systems::Cleanup() {
  for (const Cleaned& c : cleanupSystems_) {
    if (c.group != nullptr && c.group->count() == 0) continue;
    // Looks one level down only: a nested group is itself a cleanup member, so a group holding
    // just an empty group is still called.
    if (c.nested != nullptr && c.nested->cleanupSystems_.empty()) continue;
    c.system->Cleanup();
  }
}

void Systems::TearDown() {
  for (ITearDownSystem* system : tearDownSystems_) system->TearDown();
}

void Systems::ActivateReactiveSystems() {
  for (const Reactive& r : reactive_) {
    if (r.nested != nullptr) {
      r.nested->ActivateReactiveSystems();
    } else {
      r.system->Activate();
    }
  }
}

void Systems::DeactivateReactiveSystems() {
  for (const Reactive& r : reactive_) {
    if (r.nested != nullptr) {
      r.nested->DeactivateReactiveSystems();
    } else {
      r.system->Deactivate();
    }
  }
}

void Systems::ClearReactiveSystems() {
  for (const Reactive& r : reactive_) {
    if (r.nested != nullptr) {
      r.nested->ClearReactiveSystems();
    } else {
      r.system->Clear();
    }
  }
}

}  // namespace entities
