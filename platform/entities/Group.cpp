/*
 * Turns a group's matcher into fast membership tests and carries its changes to guards and
 * observers. The constructor condenses a matcher that fits one mask word into three masks, which
 * the inline tests in the header read on each slot change. Guards are asked before a change and
 * refuse it by throwing, while observers hear of it through Notify once membership is settled. The
 * observer list may change while Notify walks it, so removal and notification share a depth
 * counter and a flag. ColumnOf is the checked way from a group to a component column.
 */
#include "platform/entities/Group.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "platform/entities/Context.h"
#include "platform/entities/Entity.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/IGroupGuard.h"
#include "platform/entities/IGroupObserver.h"

namespace entities {

Group::Group(Context& context, Matcher matcher) : context_(&context), matcher_(std::move(matcher)) {
  // Matcher::indices() is sorted, so if the first and last index share a mask word, those between
  // do too. Indices 3 and 60 both give word 0; 3 and 70 give words 0 and 1, and the group stays on
  // the general Matches path, as it does for a matcher without indices.
  const std::vector<int> indices = matcher_.indices();
  const auto word = [](int index) { return static_cast<std::size_t>(index) >> 6; };
  oneWord_ = !indices.empty() && word(indices.front()) == word(indices.back());
  if (!oneWord_) return;
  word_ = word(indices.front());
  const auto bits = [](std::span<const int> clause) {
    std::uint64_t out = 0;
    for (int index : clause) out |= std::uint64_t{1} << (static_cast<unsigned>(index) & 63u);
    return out;
  };
  // An absent clause becomes 0. MatchesWord reads any_ == 0 as no AnyOf condition, and zero all_
  // and none_ pass by themselves.
  all_ = bits(matcher_.allOfIndices());
  any_ = bits(matcher_.anyOfIndices());
  none_ = bits(matcher_.noneOfIndices());
}

Group::~Group() = default;

void Group::ThrowNotSingle(std::size_t n) const {
  throw FrameworkException(
      "Cannot get the single entity from " + ToString() + ": it holds " + std::to_string(n) + " entities.",
      "A single-entity lookup needs a group of at most one entity; make sure only one entity "
      "holds the component, or iterate the group.");
}

bool Group::ContainsEntity(const Entity* entity) const noexcept { return members_.Contains(entity); }

void Group::AddObserver(IGroupObserver& observer) {
  if (std::find(observers_.begin(), observers_.end(), &observer) != observers_.end()) return;
  observers_.push_back(&observer);
  // Reached for a new subscription only; a repeated one has returned above.
  context_->OnGroupObserved(*this);
}

void Group::RemoveObserver(IGroupObserver& observer) {
  auto it = std::find(observers_.begin(), observers_.end(), &observer);
  if (it == observers_.end()) return;
  // With observers A, B and C, if B removes itself at position 1, an erase would move C to
  // position 1, and the walk, going on to 2, would miss it.
  if (notifying_ > 0) {
    // The running notification walks the list by position; close the gap after it.
    *it = nullptr;
    observersRemoved_ = true;
  } else {
    observers_.erase(it);
  }
}

void Group::AddGuard(const IGroupGuard& guard) {
  if (std::find(guards_.begin(), guards_.end(), &guard) != guards_.end()) return;
  guards_.push_back(&guard);
  context_->OnGroupGuarded(*this);
}

void Group::RemoveGuard(const IGroupGuard& guard) {
  auto it = std::find(guards_.begin(), guards_.end(), &guard);
  if (it != guards_.end()) guards_.erase(it);
}

std::string Group::ToString() const {
  // The context's names are only a fallback: a matcher that carries names of its own prints with
  // those.
  return "Group(" + matcher_.ToString(context_->contextInfo().componentNames) + ")";
}

const ComponentColumn& Group::ColumnOf(int index, const std::type_info& type) const {
  const std::span<const int> required = matcher_.allOfIndices();
  const std::span<const std::string_view> names = context_->contextInfo().componentNames;
  // The binary search relies on the matcher keeping its AllOf indices sorted. Slots named by AnyOf
  // or NoneOf are refused, as a member may lack them.
  if (!std::binary_search(required.begin(), required.end(), index)) {
    // A negative index turns into a huge unsigned value, so it fails the bound and is printed as a
    // number.
    const std::string name = static_cast<std::size_t>(index) < names.size()
                                 ? std::string(names[static_cast<std::size_t>(index)])
                                 : "component index " + std::to_string(index);
    throw FrameworkException("Cannot read " + name + " through " + ToString() + ": its members need not hold it.",
                             "Read the components the group's matcher requires with AllOf, or iterate the "
                             "entities and test HasComponent.");
  }
  // Same-type typeid objects are one object within a program; compare by value only when they differ.
  const ComponentType& slotType = context_->storage_.type(index);
  if (slotType.typeInfo != &type && (slotType.typeInfo == nullptr || *slotType.typeInfo != type)) {
    throw FrameworkException("Cannot read " + std::string(names[static_cast<std::size_t>(index)]) + " through " +
                                 ToString() + " as " + type.name() + ": the slot holds " +
                                 std::string(slotType.className) + ".",
                             "Use the component class that belongs to the slot's index.");
  }
  return context_->storage_.column(index);
}

void Group::AddSilently(Entity& entity) {
  // Neither guards nor observers hear of this join; HandleEntity is the path that notifies.
  if (WouldMatch(entity)) members_.Add(&entity);
}

// Notifications can nest when an observer changes an entity of the group. Each level counts itself
// in notifying_, and the destructor of Depth counts it out even if an observer throws.
void Group::Notify(Change change, Entity& entity, int index, const IComponent* component, const IComponent* current) {
  struct Depth {
    Group& group;
    explicit Depth(Group& g) : group(g) { ++group.notifying_; }
    ~Depth() {
      // Only the outermost level closes the gaps: after an inner one ends, the outer loop still
      // depends on its positions.
      if (--group.notifying_ == 0 && group.observersRemoved_) {
        std::erase(group.observers_, nullptr);
        group.observersRemoved_ = false;
      }
    }
  } depth(*this);
  // Observers that subscribe during the notification hear the next one.
  const std::size_t n = observers_.size();
  // Walks by position because a subscription during the loop can reallocate the vector and
  // invalidate iterators.
  for (std::size_t i = 0; i < n; ++i) {
    IGroupObserver* observer = observers_[i];
    if (observer == nullptr) continue;
    switch (change) {
      case Change::Added: observer->OnEntityAdded(*this, entity, index, component); break;
      case Change::Removed: observer->OnEntityRemoved(*this, entity, index, component); break;
      case Change::Updated: observer->OnEntityUpdated(*this, entity, index, component, current); break;
    }
  }
}

// The first guard to throw ends the check, so later guards are not asked. Whether the entity would
// really enter is for the caller to establish.
void Group::CheckEntering(const Entity& entity, int index, const IComponent* component) const {
  for (const IGroupGuard* guard : guards_) guard->CheckEntering(*this, entity, index, component);
}

void Group::CheckUpdate(const Entity& entity, int index, const IComponent* previous, const IComponent* next) const {
  // Replacing a component of an entity outside the group is no concern of its guards.
  if (members_.PositionOf(entity.id_) == EntityIdSet::kAbsent) return;
  for (const IGroupGuard* guard : guards_) guard->CheckUpdating(*this, entity, index, previous, next);
}

}  // namespace entities
