#include "platform/entities/Group.h"

#include <algorithm>
#include <utility>

#include "platform/entities/Context.h"
#include "platform/entities/Entity.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/IGroupGuard.h"
#include "platform/entities/IGroupObserver.h"

namespace entities {

Group::Group(Context& context, Matcher matcher, std::uint32_t id)
    : context_(&context), matcher_(std::move(matcher)), id_(id) {}

Group::~Group() = default;

Entity* Group::GetSingleEntity() const {
  const std::size_t n = members_.size();
  if (n == 0) return nullptr;
  if (n == 1) return members_.First();
  throw FrameworkException(
      "Cannot get the single entity from " + ToString() + ": it holds " + std::to_string(n) + " entities.",
      "A single-entity lookup needs a group of at most one entity; make sure only one entity "
      "holds the component, or iterate the group.");
}

bool Group::ContainsEntity(const Entity* entity) const noexcept {
  return entity != nullptr && entity->context_ == context_ && entity->InGroup(id_);
}

void Group::AddObserver(IGroupObserver& observer) {
  if (std::find(observers_.begin(), observers_.end(), &observer) != observers_.end()) return;
  observers_.push_back(&observer);
}

void Group::RemoveObserver(IGroupObserver& observer) {
  auto it = std::find(observers_.begin(), observers_.end(), &observer);
  if (it == observers_.end()) return;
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
  return "Group(" + matcher_.ToString(context_->contextInfo().componentNames) + ")";
}

bool Group::WouldMatch(const Entity& entity) const noexcept {
  // A destroyed entity only ever leaves groups, even while its components go.
  return entity.isEnabled() && matcher_.Matches(entity.componentMask());
}

void Group::AddSilently(Entity& entity) {
  if (WouldMatch(entity) && members_.Add(&entity)) entity.SetInGroup(id_, true);
}

template <class F>
void Group::Notify(F&& tell) {
  struct Depth {
    Group& group;
    explicit Depth(Group& g) : group(g) { ++group.notifying_; }
    ~Depth() {
      if (--group.notifying_ == 0 && group.observersRemoved_) {
        std::erase(group.observers_, nullptr);
        group.observersRemoved_ = false;
      }
    }
  } depth(*this);
  // Observers that subscribe during the notification hear the next one.
  const std::size_t n = observers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (IGroupObserver* observer = observers_[i]) tell(*observer);
  }
}

void Group::HandleEntity(Entity& entity, int index, const IComponent* component) {
  const bool member = entity.InGroup(id_);
  if (WouldMatch(entity)) {
    if (!member) {
      members_.Add(&entity);
      entity.SetInGroup(id_, true);
      Notify([&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, component); });
    }
  } else if (member) {
    members_.Remove(&entity);
    entity.SetInGroup(id_, false);
    Notify([&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, component); });
  }
}

void Group::UpdateEntity(Entity& entity, int index, const IComponent* previous, const IComponent* current) {
  if (!entity.InGroup(id_)) return;
  Notify([&](IGroupObserver& o) { o.OnEntityUpdated(*this, entity, index, previous, current); });
}

void Group::CheckEntering(const Entity& entity, int index, const IComponent* component) const {
  for (const IGroupGuard* guard : guards_) guard->CheckEntering(*this, entity, index, component);
}

void Group::CheckUpdate(const Entity& entity, int index, const IComponent* previous, const IComponent* next) const {
  if (!entity.InGroup(id_)) return;
  for (const IGroupGuard* guard : guards_) guard->CheckUpdating(*this, entity, index, previous, next);
}

}  // namespace entities
