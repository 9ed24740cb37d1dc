/*
 * Applies component changes to an entity and passes them on to the context's groups. A change is
 * checked first, then written to the slot's column and, when a component comes or goes, to the
 * entity's mask; only then do the slot's groups sort the entity, so they see its new state.
 * Replacing leaves the mask alone and takes a separate route that updates groups instead of
 * sorting. An instance that leaves the entity, or that it refuses, goes back to the slot's pool.
 * Owner tracking, text forms and error messages make up the rest.
 */
#include "platform/entities/Entity.h"

#include <algorithm>

#include "platform/entities/ComponentPool.h"
#include "platform/entities/Context.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"

namespace entities {
namespace {

// Returns an instance to its pool once observers are done with it, also when
// one of them throws.
class ReturnToPool {
 public:
  // A null component makes the guard do nothing, which lets a caller decide at construction
  // whether there is anything to return.
  ReturnToPool(ComponentPool& pool, IComponent* component) : pool_(pool), component_(component) {}
  ~ReturnToPool() {
    if (component_ != nullptr) pool_.Push(component_);
  }
  ReturnToPool(const ReturnToPool&) = delete;
  ReturnToPool& operator=(const ReturnToPool&) = delete;

 private:
  ComponentPool& pool_;
  IComponent* component_;
};

}  // namespace

// The array belongs to the entity, the owners it points to do not. An entity that was never
// retained has a null array, which delete[] accepts.
Entity::~Entity() { delete[] owners_; }

const ContextInfo& Entity::contextInfo() const { return context().contextInfo(); }

// Until an observer runs, nothing else changes the groups of the slot or the
// entity, so the walk reads them once and finishes by position once one ran.
[[gnu::always_inline]] inline void Context::SortInGroups(Entity& entity, int index, const IComponent* component) {
  const std::vector<Group*>& groups = groupsForIndex_[static_cast<std::size_t>(index)];
  Group* const* list = groups.data();
  const std::size_t n = groups.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Zero means the group needs nothing more. The first other step ends this walk, since
    // observers may run from there and grow the vector, leaving `list` and `n` stale.
    if (const int step = list[i]->SortQuickly(entity); step != 0) [[unlikely]] {
      return SortFrom(i, step, entity, index, component);
    }
  }
}

void Context::SortFrom(std::size_t i, int step, Entity& entity, int index, const IComponent* component) {
  const std::vector<Group*>& groups = groupsForIndex_[static_cast<std::size_t>(index)];
  // On kRedo the group handles the entity from the start through HandleEntity. Any other step
  // leaves only the notification to send for group i; the groups after it have not been visited
  // yet.
  if (step == Group::kRedo) {
    groups[i]->HandleEntity(entity, index, component);
  } else {
    groups[i]->Notify(step == Group::kTellAdded ? Group::Change::Added : Group::Change::Removed, entity, index,
                      component, nullptr);
  }
  // By position: an observer may create a group for this slot meanwhile.
  for (++i; i < groups.size(); ++i) groups[i]->HandleEntity(entity, index, component);
}

void Entity::AddComponent(int index, IComponent* component) {
  // The cast folds two range checks into one: -1 becomes 4294967295 and fails the comparison with
  // the slot count.
  const auto slot = static_cast<unsigned>(index);
  if (slot < mask_.slots_ && component != nullptr && enabled_) [[likely]] {
    // Slot 70, for example, is bit 6 (70 & 63) of word 1 (70 >> 6).
    std::uint64_t& word = mask_.words_[slot >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (slot & 63u);
    Context& context = storage_->context();
    IComponent** entry = storage_->column(index).Existing(id_);
    // Nothing has been written up to here, so when a condition fails the slow path can start over
    // from an unchanged entity.
    if ((word & bit) == 0 && entry != nullptr && !context.IsGuarded(index)) [[likely]] {
      *entry = component;
      // The bit must be set before sorting, because the groups judge the entity as it stands when
      // they are called.
      word |= bit;
      return context.SortInGroups(*this, index, component);
    }
  }
  AddComponentSlowly(index, component);
}

// AddComponent with every check, refusal and growth.
void Entity::AddComponentSlowly(int index, IComponent* component) {
  // This comes first because the mask test and the choice of pool below need a valid index. With a
  // bad index there is no pool to pick, so the instance is not returned to one.
  CheckIndex(index, "add");
  if (!enabled_ || component == nullptr || mask_.Test(index)) RefuseAdding(index, component);
  Context& context = storage_->context();
  if (context.IsGuarded(index)) CheckAdding(index, component);
  IComponent** entry = storage_->column(index).Existing(id_);
  // A null entry means the column has no place for this id yet. Reaching one may throw, so it
  // happens before the mask changes.
  if (entry == nullptr) entry = &ReachColumn(index, component);
  *entry = component;
  mask_.Set(index);
  context.SortInGroups(*this, index, component);
}

// The refusals of AddComponent, apart so that its usual path stays short.
void Entity::RefuseAdding(int index, IComponent* component) {
  // A destroyed entity is reported as such even when the component is null too, which Refuse
  // tolerates. Once null is ruled out as well, the caller's condition leaves only the occupied
  // slot.
  if (!enabled_) {
    Refuse(index, component);
    ThrowDisabled("add", index);
  }
  if (component == nullptr) {
    throw FrameworkException("Cannot add a null " + ComponentName(index) + " to " + Describe() + ".",
                             "Take an instance with CreateComponent, fill it, then add it.");
  }
  Refuse(index, component);
  throw FrameworkException("Cannot add " + ComponentName(index) + " to " + Describe() + ": it already has one.",
                           "Test HasComponent before adding, or use ReplaceComponent to set the component "
                           "whether it is there or not.");
}

// Hands the instance back to its pool if the context's check throws, then lets the same exception
// travel on.
void Entity::CheckAdding(int index, IComponent* component) {
  try {
    storage_->context().CheckAdding(*this, index, component);
  } catch (...) {
    Refuse(index, component);
    throw;
  }
}

// Returns the entry by reference so that the caller can store into it. If growth fails, the
// instance goes back to its pool before the exception continues.
IComponent*& Entity::ReachColumn(int index, IComponent* component) {
  try {
    return storage_->column(index).Reach(id_);
  } catch (...) {
    Refuse(index, component);
    throw;
  }
}

void Entity::ReplaceComponent(int index, IComponent* component) {
  CheckIndex(index, "replace");
  if (!enabled_) {
    Refuse(index, component);
    ThrowDisabled("replace", index);
  }
  IComponent* previous = Held(index);
  if (previous == nullptr) {
    // AddComponent brings its own checks and refusals, so nothing is checked twice here. Null for
    // an empty slot is silently ignored.
    if (component != nullptr) AddComponent(index, component);
    return;
  }
  if (component == nullptr) {
    RemoveComponent(index);
    return;
  }
  Context& context = storage_->context();
  if (context.IsGuarded(index)) {
    try {
      // Runs while the previous instance is still in the column, so a refusal needs no undoing.
      context.CheckReplacing(*this, index, previous, component);
    } catch (...) {
      Refuse(index, component);
      throw;
    }
  }
  storage_->column(index).At(id_) = component;
  // Replacing a component with itself returns nothing; otherwise the pool could hand out an
  // instance the entity still holds. The guard is declared before the groups are told, so
  // `previous` stays out of the pool until they are done.
  ReturnToPool release(storage_->pool(index), previous != component ? previous : nullptr);
  context.OnComponentReplaced(*this, index, previous, component);
}

void Entity::RemoveComponent(int index) {
  CheckIndex(index, "remove");
  if (!enabled_) ThrowDisabled("remove", index);
  IComponent* component = Held(index);
  if (component == nullptr) ThrowMissing("remove", index);
  Context& context = storage_->context();
  // If this check throws, the component simply stays where it is, so there is nothing to hand
  // back.
  if (context.IsGuarded(index)) context.CheckRemoving(*this, index, component);
  CommitRemove(index);
}

// Expects a valid index whose component is present, as RemoveComponent has established; it checks
// neither itself.
void Entity::CommitRemove(int index) {
  IComponent*& held = storage_->column(index).At(id_);
  IComponent* component = held;
  // Entry and bit are both cleared before sorting, so groups find the entity without the
  // component, while its instance is still passed along for observers to read.
  held = nullptr;
  mask_.Reset(index);
  ReturnToPool release(storage_->pool(index), component);
  storage_->context().SortInGroups(*this, index, component);
}

void Entity::RemoveAllComponents() {
  // The index -1 makes the message speak of "components" instead of naming one.
  if (!enabled_) ThrowDisabled("remove", -1);
  // The mask is read afresh at each step, so slots that observers empty or fill further on are
  // taken into account. If one removal is refused, those before it stay done.
  for (int index = mask_.NextSet(0); index >= 0; index = mask_.NextSet(index + 1)) RemoveComponent(index);
}

// An empty list gives true here and false in HasAnyComponent. Both stop at the first deciding
// index, so a bad index later in the list goes unnoticed.
bool Entity::HasComponents(std::span<const int> indices) const {
  return std::all_of(indices.begin(), indices.end(), [this](int index) { return HasComponent(index); });
}

bool Entity::HasAnyComponent(std::span<const int> indices) const {
  return std::any_of(indices.begin(), indices.end(), [this](int index) { return HasComponent(index); });
}

std::vector<int> Entity::GetComponentIndices() const {
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(mask_.Count()));
  for (int index = mask_.NextSet(0); index >= 0; index = mask_.NextSet(index + 1)) indices.push_back(index);
  return indices;
}

// Instances come in ascending slot order, matching GetComponentIndices position by position.
std::vector<IComponent*> Entity::GetComponents() const {
  std::vector<IComponent*> components;
  components.reserve(static_cast<std::size_t>(mask_.Count()));
  for (int index = mask_.NextSet(0); index >= 0; index = mask_.NextSet(index + 1)) {
    components.push_back(storage_->column(index).At(id_));
  }
  return components;
}

ComponentPool& Entity::GetComponentPool(int index) const {
  CheckIndex(index, "get the pool of");
  return storage_->pool(index);
}

void Entity::Retain(const void* owner) {
  if (owner == nullptr) {
    throw FrameworkException("Cannot retain " + Describe() + " without an owner.",
                             "Pass the object that holds on to the entity, and release with the same object.");
  }
  // Only a pooled entity is turned down. One that is destroyed but still held by another owner can
  // gain further owners.
  if (pooled_) {
    throw FrameworkException("Cannot retain " + Describe() + ": it was destroyed and released, and waits for reuse.",
                             "Keep an EntityHandle instead of a pointer and check it before use.");
  }
  if (IsRetainedBy(owner)) {
    throw FrameworkException("Cannot retain " + Describe() + ": this owner already retains it.",
                             "Each owner retains an entity once; release it before retaining it again.");
  }
  // Capacity starts at 2 and doubles to 4, 8 and so on. The null test is needed because zero
  // capacity bits would otherwise read as room for one. The new array is allocated before the old
  // one is freed, so a failed allocation leaves the owners intact.
  if (owners_ == nullptr || ownerCount_ == std::uint32_t{1} << ownerCapacityBits_) {
    const auto bits = static_cast<std::uint8_t>(owners_ == nullptr ? 1 : ownerCapacityBits_ + 1);
    auto* grown = new const void*[std::size_t{1} << bits];
    std::copy_n(owners_, ownerCount_, grown);
    delete[] owners_;
    owners_ = grown;
    ownerCapacityBits_ = bits;
  }
  owners_[ownerCount_++] = owner;
}

// The last owner fills the gap, so order is not kept: releasing A from A, B, C leaves C, B. With
// no owners the search range is empty and the call throws.
void Entity::Release(const void* owner) {
  const void** end = owners_ + ownerCount_;
  const void** it = std::find(owners_, end, owner);
  if (it == end) {
    throw FrameworkException("Cannot release " + Describe() + ": this owner does not retain it.",
                             "Only an owner that retained the entity may release it, once per retain.");
  }
  *it = owners_[--ownerCount_];
  // Losing the last owner matters only once the entity is destroyed; an enabled one just carries
  // on with no owners.
  if (ownerCount_ == 0 && !enabled_ && storage_ != nullptr) storage_->context().OnEntityReleased(*this);
}

bool Entity::IsRetainedBy(const void* owner) const noexcept {
  const void* const* end = owners_ + ownerCount_;
  return std::find(static_cast<const void* const*>(owners_), end, owner) != end;
}

std::string Entity::ToString() const {
  std::string out = "Entity " + std::to_string(creationIndex_) + " of " +
                    (storage_ != nullptr ? context().name() : std::string("no context")) + " (";
  bool first = true;
  for (int index = mask_.NextSet(0); index >= 0; index = mask_.NextSet(index + 1)) {
    if (!first) out += ", ";
    const IComponent* component = Held(index);
    std::string text = component != nullptr ? component->TextForm() : std::string();
    // A component without text of its own appears under its slot's name.
    out += text.empty() ? ComponentName(index) : text;
    first = false;
  }
  out += ')';
  return out;
}

std::string Entity::Describe() const {
  return "entity " + std::to_string(creationIndex_) + " of " +
         (storage_ != nullptr ? context().name() : std::string("no context"));
}

// Falls back to a form such as "component 7" when there is no context or no name for the index, so
// error messages can be built for bad indices too.
std::string Entity::ComponentName(int index) const {
  if (storage_ != nullptr && index >= 0) {
    const auto names = context().contextInfo().componentNames;
    if (static_cast<std::size_t>(index) < names.size()) return std::string(names[static_cast<std::size_t>(index)]);
  }
  return "component " + std::to_string(index);
}

void Entity::ThrowBadIndex(const char* verb, int index) const {
  throw FrameworkException("Cannot " + std::string(verb) + " component index " + std::to_string(index) + " on " +
                               Describe() + ": it has " + std::to_string(mask_.slots()) + " component slots.",
                           "Use the constants of the context's component lookup.");
}

void Entity::ThrowMissing(const char* verb, int index) const {
  throw FrameworkException(
      "Cannot " + std::string(verb) + " " + ComponentName(index) + " of " + Describe() + ": it has none.",
      "Test HasComponent first.");
}

void Entity::ThrowDisabled(const char* verb, int index) const {
  const std::string what = index >= 0 ? ComponentName(index) : std::string("components");
  throw FrameworkException("Cannot " + std::string(verb) + " " + what + " on " + Describe() + ": it is destroyed.",
                           "A destroyed entity takes no changes; keep an EntityHandle and check it before use.");
}

void Entity::CheckTypeSlowly(int index, const std::type_info& type) const {
  const ComponentType& slotType = storage_->type(index);
  // A slot without type information accepts every class. The objects are compared by value because
  // one type may have several type_info objects, for instance across shared libraries, which the
  // caller's pointer compare reports as different.
  if (slotType.typeInfo != nullptr && *slotType.typeInfo != type) {
    throw FrameworkException("Cannot treat " + ComponentName(index) + " of " + Describe() + " as " + type.name() +
                                 ": the slot holds " + std::string(slotType.className) + ".",
                             "Use the component class that belongs to the slot's index.");
  }
}

void Entity::Refuse(int index, IComponent* component) {
  // A refused instance goes back to its pool rather than being lost.
  if (component == nullptr || storage_ == nullptr) return;
  // Adding the very instance the slot already holds is refused too, but it must stay out of the
  // pool because the entity still uses it.
  if (Held(index) == component) return;
  storage_->pool(index).Push(component);
}

void Context::OnComponentReplaced(Entity& entity, int index, const IComponent* previous, const IComponent* current) {
  const std::vector<Group*>& groups = groupsForIndex_[static_cast<std::size_t>(index)];
  // Walks by position and rereads the size each time, so a group that an observer creates for this
  // slot meanwhile does not upset the loop.
  for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->UpdateEntity(entity, index, previous, current);
}

}  // namespace entities
