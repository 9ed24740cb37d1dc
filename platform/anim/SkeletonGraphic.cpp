/*
 * Lists skins as a reflected field and copies it into a new Skeleton the first time Initialize
 * runs.
 */
#include "platform/anim/SkeletonGraphic.h"

namespace anim {

const engine::FieldTable<SkeletonGraphic>& SkeletonGraphic::Fields() {
  static const engine::FieldTable<SkeletonGraphic> table =
      engine::FieldTable<SkeletonGraphic>().Field("skins", &SkeletonGraphic::skins);
  return table;
}

void SkeletonGraphic::Initialize() {
  // Later calls keep the skeleton and whatever it wears.
  if (skeleton_) return;
  skeleton_ = std::make_unique<Skeleton>();
  skeleton_->skins = skins;
}

}  // namespace anim
