#pragma once

namespace entities {

// Which changes of a group a collector gathers. Added also covers a member's
// component being replaced, so a replace counts as a fresh change.
enum class GroupEvent { Added, Removed, AddedOrRemoved };

}  // namespace entities
