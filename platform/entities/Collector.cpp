/*
 * Turns the callbacks of watched groups into a set of retained entities. Construction folds the
 * triggers into one entry per group and subscribes; a callback then asks EventOf what its group
 * was chosen for and passes a wanted entity to Collect. Collect and ClearCollectedEntities must
 * stay a pair: one retains and may raise the busy byte, the other releases and lowers it.
 */
#include "platform/entities/Collector.h"

#include <algorithm>

#include "platform/entities/Entity.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"

namespace entities {
namespace {

const char* EventName(GroupEvent event) {
  switch (event) {
    case GroupEvent::Added: return "Added";
    case GroupEvent::Removed: return "Removed";
    case GroupEvent::AddedOrRemoved: return "AddedOrRemoved";
  }
  return "?";
}

// Two different events widen to both: Added with Removed, or either of them with AddedOrRemoved,
// gives AddedOrRemoved.
GroupEvent Merge(GroupEvent a, GroupEvent b) { return a == b ? a : GroupEvent::AddedOrRemoved; }

}  // namespace

Collector::Collector(Group& group, GroupEvent event)
    : Collector(std::vector<std::pair<Group*, GroupEvent>>{{&group, event}}) {}

Collector::Collector(std::vector<std::pair<Group*, GroupEvent>> triggers) {
  if (triggers.empty()) {
    throw FrameworkException("Cannot create a collector without a group.",
                             "Give the collector at least one group and the event to gather from it.");
  }
  for (const auto& [group, event] : triggers) {
    if (group == nullptr) {
      throw FrameworkException("Cannot create a collector over a null group.",
                               "Take the groups from Context::GetGroup.");
    }
    // One subscription per group; asking for both events of it gathers both.
    auto same = std::find_if(triggers_.begin(), triggers_.end(), [g = group](const auto& t) { return t.first == g; });
    if (same != triggers_.end()) {
      same->second = Merge(same->second, event);
    } else {
      triggers_.emplace_back(group, event);
    }
  }
  Activate();
}

// While active, this calls into the groups through plain pointers, so they must outlive the
// collector.
Collector::~Collector() { Deactivate(); }

void Collector::Activate() {
  if (active_) return;
  for (const auto& trigger : triggers_) trigger.first->AddObserver(*this);
  active_ = true;
}

void Collector::Deactivate() {
  if (active_) {
    for (const auto& trigger : triggers_) trigger.first->RemoveObserver(*this);
    active_ = false;
  }
  // Runs even when already inactive, so nothing stays retained after this call.
  ClearCollectedEntities();
}

void Collector::ClearCollectedEntities() {
  // An empty set has not raised the busy byte, so it must not lower it either.
  if (collected_.size() == 0) return;
  for (Entity* entity : collected_) entity->Release(this);
  collected_.Clear();
  --*busy_;
}

// Carries this collector's single count along with the pointer. If two busy collectors share a
// byte at 2 and one moves away, the old byte drops to 1 and the new one rises by 1.
void Collector::PlaceBusyMark(std::uint8_t* at) noexcept {
  if (at == nullptr) at = &ownBusy_;
  if (collected_.size() != 0) {
    --*busy_;
    ++*at;
  }
  busy_ = at;
}

std::string Collector::ToString() const {
  std::string out = "Collector(";
  for (std::size_t i = 0; i < triggers_.size(); ++i) {
    if (i != 0) out += ", ";
    out += triggers_[i].first->ToString();
    out += ' ';
    out += EventName(triggers_[i].second);
  }
  out += ')';
  return out;
}

GroupEvent Collector::EventOf(const Group& group) const noexcept {
  for (const auto& trigger : triggers_) {
    if (trigger.first == &group) return trigger.second;
  }
  return GroupEvent::Added;
}

void Collector::Collect(Entity& entity) {
  if (collected_.Add(&entity)) {
    entity.Retain(this);
    // Only the step from empty to one entity raises the byte; three gathered entities still count
    // as one.
    if (collected_.size() == 1) ++*busy_;
  }
}

void Collector::OnEntityAdded(Group& group, Entity& entity, int, const IComponent*) {
  if (EventOf(group) != GroupEvent::Removed) Collect(entity);
}

void Collector::OnEntityRemoved(Group& group, Entity& entity, int, const IComponent*) {
  if (EventOf(group) != GroupEvent::Added) Collect(entity);
}

void Collector::OnEntityUpdated(Group& group, Entity& entity, int, const IComponent*, const IComponent*) {
  // A replace is a fresh change to whoever waits for additions.
  if (EventOf(group) != GroupEvent::Removed) Collect(entity);
}

}  // namespace entities
