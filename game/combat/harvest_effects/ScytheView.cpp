/*
 * Scales the object so that its world size equals the super harvest's reach. The reach is worked
 * out from the hero's stats and the super-harvest effect at each enable, so a stat that changes
 * while the object is active shows only at the next one.
 */
#include "game/combat/harvest_effects/ScytheView.h"

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "game/combat/harvest_effects/HarvestEffectExtensions.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/game/combat/harvest_effects/harvest_effects.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"

namespace {
constexpr double kDefaultRange = 2;
}  // namespace

const engine::FieldTable<ScytheView>& ScytheView::Fields() {
  static const engine::FieldTable<ScytheView> table;
  return table;
}

float ScytheView::Reach() {
  double range = kDefaultRange;
  for (EffectEntity* effect : Contexts::sharedInstance()
                                  .effect()
                                  .GetGroup(EffectMatcher::SuperHarvestItemEffect())
                                  .GetEntities<EffectEntity>()) {
    range = effect->superHarvestItemEffect().rangeAdd;
    break;
  }
  return static_cast<float>(HarvestEffectExtensions::HeroStat(HeroStatTypes::SUPER_HARVEST_RANGE, range) +
                            HarvestEffectExtensions::HeroStat(HeroStatTypes::HARVEST_RADIUS));
}

void ScytheView::OnEnable() {
  engine::GameObject* self = gameObject();
  const float reach = Reach();
  // Setting the local scale to one first leaves the parents' scale alone in lossyScale; otherwise
  // a second enable would also divide by the scale set at the first. With a reach of 3 under a
  // parent scaled by 2, the local scale becomes 1.5.
  self->SetLocalScale(engine::Vec3::One());
  const engine::Vec3 lossy = self->lossyScale();
  // An axis with no scale can't be divided by, so it takes the reach as it is.
  auto part = [reach](float scale) { return scale != 0 ? reach / scale : reach; };
  self->SetLocalScale(engine::Vec3{part(lossy.x), part(lossy.y), part(lossy.z)});
}
