/*
 * Runs the life of a context's entities and of the groups, collectors and indices made over them.
 * CreateEntity takes an entity from reusable_ or from storage; DestroyEntity strips its components
 * into their pools, takes it out of its groups and passes it to reusable_, or to retained_ while
 * owners hold it. Destruction has a quiet path, with FinishDestroying and Retire as its slower
 * endings, and a telling path through RemoveTelling for slots that observers watch. GetGroup fills
 * a new group, then enters it in groupsForIndex_, the list per slot that the destroying and Check
 * methods walk.
 */
#include "platform/entities/Context.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <exception>
#include <span>
#include <utility>

#include "platform/entities/Collector.h"
#include "platform/entities/Entity.h"
#include "platform/entities/Group.h"

namespace entities {
namespace {

std::string EntityCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " entity" : " entities"); }

}  // namespace

// info_ has to be initialized before storage_, whose arguments read it. CheckedClass runs as one
// of those arguments, so wrong sizes are refused before any storage is built and before the body
// sizes its tables.
Context::Context(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory entityFactory)
    : info_(std::move(info)),
      totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      storage_(*this, info_.componentTypes, CheckedClass(info_, totalComponents, entityFactory)) {
  const auto slots = static_cast<std::size_t>(totalComponents);
  groupsForIndex_.resize(slots);
  slotGroups_.assign(slots, nullptr);
  guarded_.assign(slots, 0);
  entities_.HoldPositionsInMembers(storage_);
  // One bit per slot, packed in 64-bit words: 70 slots take (70 + 63) / 64 = 2 words.
  observed_.assign(ComponentMask::WordsFor(totalComponents), 0);
}

const EntityClass& Context::CheckedClass(const ContextInfo& info, int totalComponents, EntityFactory entityClass) {
  // A negative count is read as 0 only to compare the sizes; the next test still refuses it.
  const auto slots = static_cast<std::size_t>(totalComponents < 0 ? 0 : totalComponents);
  if (totalComponents < 0 || info.componentNames.size() != slots || info.componentTypes.size() != slots) {
    throw FrameworkException("Cannot create context " + info.name + " with " + std::to_string(totalComponents) +
                                 " component slots from " + std::to_string(info.componentNames.size()) +
                                 " component names and " + std::to_string(info.componentTypes.size()) +
                                 " component types.",
                             "Give the context one name and one type per slot, in slot order.");
  }
  if (entityClass == nullptr || entityClass->construct == nullptr || entityClass->size == 0 ||
      entityClass->alignment == 0) {
    throw FrameworkException("Cannot create context " + info.name + " without an entity factory.",
                             "Pass the factory of the context's entity class, for example &MakeEntity<GameEntity>.");
  }
  return *entityClass;
}

// Groups are owned through groups_ and go with the context, so an active Collector over them has
// to be destroyed first.
Context::~Context() = default;

Entity* Context::MakeEntity() {
  Entity* entity = storage_.MakeEntity();
  if (entity == nullptr) {
    throw FrameworkException("The entity factory of context " + info_.name + " made no entity.",
                             "The factory must return a new entity of the context's entity class.");
  }
  return entity;
}

Entity* Context::CreateEntity() {
  Entity* entity = nullptr;
  if (!reusable_.empty()) [[likely]] {
    // The entity pooled last is reused first.
    entity = reusable_.back();
    reusable_.pop_back();
  } else {
    entity = MakeEntity();
  }
  entity->creationIndex_ = creationIndex_++;
  // Each life of a reused entity gets its own generation, so whoever noted the old number can tell
  // that the entity has since become another one.
  ++entity->generation_;
  entity->enabled_ = true;
  entity->pooled_ = false;
  entities_.Append(*entity);
  return entity;
}

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNoContext() {
  throw FrameworkException("Cannot destroy an entity that no context made.",
                           "Create entities with Context::CreateEntity.");
}

}  // namespace

// Beside DestroyEntity, so that destroying is one call.
void Entity::Destroy() {
  if (storage_ == nullptr) [[unlikely]] {
    ThrowNoContext();
  }
  return storage_->context().DestroyEntity(*this);
}

void Context::RefuseDestroying(const Entity& entity) {
  throw FrameworkException("Cannot destroy " + entity.Describe() + ": it is already destroyed.",
                           "Test isEnabled before destroying, or keep an EntityHandle, which tells.");
}

// With nobody to tell, each component only goes back to its pool and leaves
// the groups of its slot, and the usual case takes no call. Whatever needs
// one (a full pool, a set to tidy, owners) finishes from where the walk stopped.
[[gnu::always_inline]] inline void Context::DestroyEntity(Entity& entity) {
  if (!entity.enabled_) [[unlikely]] {
    RefuseDestroying(entity);
  }
  // Cleared before any observer runs, so an observer that destroys the same entity again meets the
  // refusal above instead of starting a second pass.
  entity.enabled_ = false;
  if (AnyObserved(entity.mask_.words())) [[unlikely]] {
    return DestroyTelling(entity);
  }
  std::uint64_t* const words = entity.mask_.words_;
  const std::size_t count = entity.mask_.count_;
  const std::uint32_t id = entity.id_;
  for (std::size_t w = 0; w < count; ++w) {
    for (std::uint64_t bits = words[w]; bits != 0;) {
      const std::size_t index = (w << 6) | static_cast<std::size_t>(std::countr_zero(bits));
      const int slot = static_cast<int>(index);
      ComponentPool& pool = storage_.pool(slot);
      // Tested before anything of this slot changes. Its bit is still in the mask, so
      // FinishDestroying, called with kNoSlot, begins with this very slot.
      if (!pool.HasRoom()) [[unlikely]] {
        return FinishDestroying(entity, kNoSlot, 0);
      }
      IComponent*& held = storage_.column(slot).At(id);
      pool.PushWithin(held);
      held = nullptr;
      // Drops the lowest set bit and writes the rest back, so that the mask lists just the slots
      // still to do if the walk stops here. With bits 0b1010, slot 1 is handled and 0b1000
      // remains.
      bits &= bits - 1;
      words[w] = bits;
      const std::vector<Group*>& groups = groupsForIndex_[index];
      for (Group *const *g = groups.data(), *const *end = g + groups.size(); g != end; ++g) {
        // On a negative result this same group, not the next one, is handed over, and
        // FinishDestroying takes the entity out of it with the full Leave.
        if ((*g)->members_.LeaveQuickly(id) < 0) [[unlikely]] {
          return FinishDestroying(entity, index, static_cast<std::size_t>(g - groups.data()));
        }
      }
    }
  }
  // These tests come before any change to the set, because Retire needs setPosition_ intact to
  // erase the entity itself.
  if (entity.ownerCount_ != 0 || !reusable_.HasRoom() || !entities_.VacatesQuickly(entity.setPosition_)) [[unlikely]] {
    return Retire(entity);
  }
  entity.setPosition_ = EntityIdSet::kAbsent;
  entities_.VacateQuickly();
  entity.pooled_ = true;
  reusable_.PushWithin(&entity);
}

// The quiet destruction from slot `index`, whose component is back in its pool
// and which still has to leave its groups from `group` on (kNoSlot: none).
void Context::FinishDestroying(Entity& entity, std::size_t index, std::size_t group) {
  const std::uint32_t id = entity.id_;
  if (index != kNoSlot) {
    const std::vector<Group*>& groups = groupsForIndex_[index];
    for (; group < groups.size(); ++group) groups[group]->members_.Leave(id);
  }
  const std::span<const std::uint64_t> words = entity.mask_.words();
  for (std::size_t w = 0; w < words.size(); ++w) {
    // `bits` is a copy, so resetting the mask inside the loop does not disturb the walk. Bit 5 of
    // word 1 gives slot 1 * 64 + 5 = 69.
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
      const int slot = static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      IComponent*& held = storage_.column(slot).At(id);
      storage_.pool(slot).Push(held);
      held = nullptr;
      entity.mask_.Reset(slot);
      for (Group* g : groupsForIndex_[static_cast<std::size_t>(slot)]) g->members_.Leave(id);
    }
  }
  Retire(entity);
}

void Context::DestroyTelling(Entity& entity) {
  std::exception_ptr failure = RemoveTelling(entity);
  // Has to follow RemoveTelling, because an observer may retain the entity while it is told, as a
  // collector of removals does, and Retire decides by the owner count. It also has to precede the
  // rethrow, or a throwing observer would leave a disabled entity among the live ones.
  Retire(entity);
  if (failure) std::rethrow_exception(failure);
}

// The destroyed entity leaves the live ones, to wait for reuse or its owners.
void Context::Retire(Entity& entity) {
  entities_.EraseAt(entity.setPosition_, entity);
  if (entity.ownerCount_ == 0) {
    entity.pooled_ = true;
    reusable_.push_back(&entity);
  } else {
    // Kept out of reusable_ so that CreateEntity cannot hand the entity out while someone still
    // holds it. OnEntityReleased moves it on.
    retained_.Add(&entity);
  }
}

std::exception_ptr Context::RemoveTelling(Entity& entity) {
  // As Entity::CommitRemove with SortInGroups, for an entity that only
  // leaves groups: each group of the slot lets it go if it holds it.
  const auto remove = [this, &entity](int index) {
    IComponent*& held = storage_.column(index).At(entity.id_);
    // Copied out because the column entry and the mask bit are cleared before the groups are told.
    // Observers receive the component through the call and already see the entity without it.
    IComponent* component = held;
    held = nullptr;
    entity.mask_.Reset(index);
    // Back to the pool once observers are done with it, also when one of them throws.
    struct ReturnToPool {
      ComponentPool& pool;
      IComponent* component;
      ~ReturnToPool() {
        if (component != nullptr) pool.Push(component);
      }
    } release{storage_.pool(index), component};
    const std::vector<Group*>& groups = groupsForIndex_[static_cast<std::size_t>(index)];
    // Walks by index and reads the size anew each round, because an observer may call GetGroup,
    // which can append to this very vector and move its contents.
    for (std::size_t i = 0; i < groups.size(); ++i) {
      Group& group = *groups[i];
      // Leave stands first in the test so that the entity also goes from groups nobody observes.
      if (group.members_.Leave(entity.id_) && !group.observers_.empty()) {
        group.Notify(Group::Change::Removed, entity, index, component, nullptr);
      }
    }
  };
  // Finish the bookkeeping even if an observer throws, then pass the error on.
  std::exception_ptr failure;
  // Nothing else changes a destroyed entity's mask, so each word is read once.
  const std::span<const std::uint64_t> words = entity.mask_.words();
  for (std::size_t w = 0; w < words.size(); ++w) {
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
      try {
        remove(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
      } catch (...) {
        // Only the first error is kept; the remaining slots are still stripped and their groups
        // told.
        if (!failure) failure = std::current_exception();
      }
    }
  }
  return failure;
}

// Acts only on a destroyed entity waiting in retained_; for a live one Remove finds nothing and
// the call has no effect. The owner count is not looked at here, so the call must come only once
// the last owner has let go, or a held entity would be reused.
void Context::OnEntityReleased(Entity& entity) {
  if (retained_.Remove(&entity)) {
    entity.pooled_ = true;
    reusable_.push_back(&entity);
  }
}

void Context::DestroyAllEntities() {
  // Observers may create entities while others go; sweep until none is left.
  while (!entities_.empty()) {
    // An error passed on from an observer ends the sweep, and the entities not yet reached stay
    // alive.
    for (Entity* entity : entities_) DestroyEntity(*entity);
  }
}

void Context::Reset() {
  // Two kinds of entity count as held: destroyed ones waiting in retained_ and live ones with an
  // owner. One of the first and two of the second are reported as 3 entities. The count is taken
  // before anything is destroyed, so a refused reset changes nothing.
  std::size_t held = retained_.size();
  for (const Entity* entity : entities_) {
    if (entity->ownerCount_ != 0) ++held;
  }
  if (held != 0) {
    throw FrameworkException("Cannot reset context " + info_.name + ": " + EntityCount(held) +
                                 (held == 1 ? " is" : " are") + " still retained.",
                             "Every owner must release its entities first: deactivate and clear the reactive systems "
                             "and drop collectors and other holders before resetting.");
  }
  DestroyAllEntities();
  // Reached only when the sweep above did not throw. Groups, pools and indices stay as they are;
  // only the entities and their numbering start over.
  creationIndex_ = startCreationIndex_;
}

// Equal matchers share one group, so the checks and the fill below run only the first time a
// matcher is seen.
Group& Context::GetGroup(const Matcher& matcher) {
  ++groupLookups_;
  if (auto it = groups_.find(matcher); it != groups_.end()) return *it->second;
  if (matcher.allOfIndices().empty() && matcher.anyOfIndices().empty()) {
    throw FrameworkException("Cannot make a group of context " + info_.name + " for " + matcher.ToString() +
                                 ": it names no component an entity must hold.",
                             "Start the matcher with AllOf or AnyOf; NoneOf only narrows it.");
  }
  const std::vector<int> indices = matcher.indices();
  // Looks at the last index alone, so it relies on indices() being in ascending order. The list is
  // not empty here, since the test above demands an AllOf or AnyOf index.
  if (indices.back() >= totalComponents_) {
    throw FrameworkException("Cannot make a group of context " + info_.name + " for " + matcher.ToString() +
                                 ": component index " + std::to_string(indices.back()) + " is out of range (" +
                                 std::to_string(totalComponents_) + " slots).",
                             "Use matchers built from this context's component lookup.");
  }
  std::unique_ptr<Group> group(new Group(*this, matcher));
  // Entities that already match join without firing an event, so a new group starts complete and
  // observers hear only of later changes.
  for (Entity* entity : entities_) group->AddSilently(*entity);
  Group& result = *group;
  groups_.emplace(matcher, std::move(group));
  // From here on, changes to these slots reach the group. The reference stays good because the map
  // took over the pointer, not the object.
  for (int index : indices) groupsForIndex_[static_cast<std::size_t>(index)].push_back(&result);
  return result;
}

Group& Context::FindSlotGroup(int index) {
  if (index < 0 || index >= totalComponents_) {
    throw FrameworkException("Cannot make a group of context " + info_.name + " for component index " +
                                 std::to_string(index) + ": it is out of range (" + std::to_string(totalComponents_) +
                                 " slots).",
                             "Use indices from this context's component lookup.");
  }
  Matcher matcher = AllOf({index});
  matcher.SetComponentNames(info_.componentNames);
  Group& group = GetGroup(matcher);
  // Recorded only after the range check above and a successful GetGroup, so an entry is either
  // null or a real group.
  slotGroups_[static_cast<std::size_t>(index)] = &group;
  return group;
}

KeptMatcher::KeptMatcher(Matcher matcher) : matcher_(std::move(matcher)) {
  // One counter serves the whole process, and it is atomic so that matchers made on different
  // threads still get different numbers.
  static std::atomic<std::size_t> next{0};
  number_ = next++;
}

Group& Context::FindKeptGroup(const KeptMatcher& kept) {
  Group& group = GetGroup(kept.matcher());
  // Numbers are shared by all contexts, so a context may meet a high one first: number 7 on an
  // empty table grows it to 8 entries, with null for those not looked up here.
  if (kept.number() >= keptGroups_.size()) keptGroups_.resize(kept.number() + 1, nullptr);
  keptGroups_[kept.number()] = &group;
  return group;
}

// Grows the table as needed, with null in the gaps: slot 3 on an empty table gives 4 entries. The
// table only points at the index and does not own it.
void Context::KeepIndexSlot(std::size_t slot, EntityIndex& index) {
  if (slot >= indexSlots_.size()) indexSlots_.resize(slot + 1, nullptr);
  indexSlots_[slot] = &index;
}

std::unique_ptr<Collector> Context::CreateCollector(const Matcher& matcher, GroupEvent event) {
  return std::make_unique<Collector>(GetGroup(matcher), event);
}

std::unique_ptr<Collector> Context::CreateCollector(std::initializer_list<Trigger> triggers) {
  std::vector<std::pair<Group*, GroupEvent>> sources;
  sources.reserve(triggers.size());
  // Makes any group that does not exist yet. Two triggers with equal matchers yield the same
  // group, which the Collector constructor merges into one entry; it also refuses an empty list.
  for (const Trigger& trigger : triggers) sources.emplace_back(&GetGroup(trigger.matcher), trigger.event);
  return std::make_unique<Collector>(std::move(sources));
}

EntityIndex& Context::AddEntityIndex(std::unique_ptr<EntityIndex> index) {
  if (index == nullptr) {
    throw FrameworkException("Cannot add a null entity index to context " + info_.name + ".",
                             "Construct the index, then hand it over.");
  }
  if (indices_.find(index->name()) != indices_.end()) {
    throw FrameworkException("Context " + info_.name + " already has an entity index named " + index->name() + ".",
                             "Register each index name once per context; look the present one up with GetEntityIndex.");
  }
  // Comes after the name check, so a refused index is never activated, and before the insertion,
  // so an index whose activation throws is not registered.
  index->Activate();
  std::string name = index->name();
  return *indices_.emplace(std::move(name), std::move(index)).first->second;
}

EntityIndex& Context::GetEntityIndex(std::string_view name) const {
  auto it = indices_.find(name);
  if (it == indices_.end()) {
    throw FrameworkException("Context " + info_.name + " has no entity index named " + std::string(name) + ".",
                             "Register the index with AddEntityIndex before looking it up.");
  }
  return *it->second;
}

bool Context::HasEntityIndex(std::string_view name) const { return indices_.find(name) != indices_.end(); }

ComponentPool& Context::GetComponentPool(int index) {
  // The cast folds both range checks into one: -1 becomes 4294967295, which is above any slot
  // count.
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(totalComponents_)) {
    throw FrameworkException("Context " + info_.name + " has no component index " + std::to_string(index) + " (" +
                                 std::to_string(totalComponents_) + " slots).",
                             "Use the constants of the context's component lookup.");
  }
  return storage_.pool(index);
}

// Marks every slot the matcher names, so that destroying an entity with such a slot takes the
// telling path. Index 70 sets bit 6 of word 1. A bit is only ever set here; RemoveTelling still
// skips groups whose observer list is empty.
void Context::OnGroupObserved(const Group& group) {
  for (int index : group.matcher().indices()) {
    observed_[static_cast<std::size_t>(index) >> 6] |= std::uint64_t{1} << (static_cast<unsigned>(index) & 63u);
  }
}

void Context::OnGroupGuarded(const Group& group) {
  for (int index : group.matcher().indices()) guarded_[static_cast<std::size_t>(index)] = 1;
}

// Lets guarded groups object before a component is added. It tries the slot in the mask, asks
// whether the entity would then match, and reports only groups it would newly enter. The entity
// must not hold the slot yet, since the trial ends by clearing the bit.
void Context::CheckAdding(Entity& entity, int index, const IComponent* component) {
  const std::vector<Group*>& groups = groupsForIndex_[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < groups.size(); ++i) {
    Group& group = *groups[i];
    if (!group.hasGuards()) continue;
    entity.mask_.Set(index);
    const bool after = group.WouldMatch(entity);
    // Undone before CheckEntering is called, so the mask is already as it was if a guard throws.
    entity.mask_.Reset(index);
    if (after && !group.ContainsEntity(&entity)) group.CheckEntering(entity, index, component);
  }
}

// Losing a component can also let an entity into a group: one with slots 1 and 2 that drops 2
// enters AllOf(1) with NoneOf(2). The trial is the reverse of CheckAdding, so the entity must hold
// the slot when this is called.
void Context::CheckRemoving(Entity& entity, int index, const IComponent* component) {
  const std::vector<Group*>& groups = groupsForIndex_[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < groups.size(); ++i) {
    Group& group = *groups[i];
    if (!group.hasGuards()) continue;
    entity.mask_.Reset(index);
    const bool after = group.WouldMatch(entity);
    entity.mask_.Set(index);
    if (after && !group.ContainsEntity(&entity)) group.CheckEntering(entity, index, component);
  }
}

// A replacement leaves the mask alone, so no trial is needed. Each guarded group of the slot is
// asked, whether or not it holds the entity, as membership is not tested here.
void Context::CheckReplacing(Entity& entity, int index, const IComponent* previous, const IComponent* next) {
  const std::vector<Group*>& groups = groupsForIndex_[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i]->hasGuards()) groups[i]->CheckUpdate(entity, index, previous, next);
  }
}

}  // namespace entities
