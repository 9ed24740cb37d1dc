/*
 * Keeps one list of the enabled sorting groups for the whole process, in the order they were
 * enabled.
 */
#include "platform/engine/SortingGroup.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<SortingGroup*>& Enabled() {
  static std::vector<SortingGroup*> groups;
  return groups;
}

}  // namespace

const FieldTable<SortingGroup>& SortingGroup::Fields() {
  static const FieldTable<SortingGroup> table = FieldTable<SortingGroup>()
                                                    .Field("sortingLayerName", &SortingGroup::sortingLayerName)
                                                    .Field("sortingOrder", &SortingGroup::sortingOrder);
  return table;
}

// This is the live list of unowned pointers: enabling or disabling a group while walking it can
// invalidate the iterators.
const std::vector<SortingGroup*>& SortingGroup::allGroups() { return Enabled(); }

void SortingGroup::OnEnable() { Enabled().push_back(this); }

void SortingGroup::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
