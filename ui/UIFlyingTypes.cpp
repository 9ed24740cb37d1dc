/*
 * Enters the flying-object component classes in the type registry, each under a string equal to
 * its class name. RegisterUITypes calls this as one of its parts, handing on the registry it was
 * given. The function keeps no state of its own.
 */
#include "platform/engine/TypeRegistry.h"
#include "ui/UITypes.h"
#include "ui/flying/BezierFlyingObject.h"
#include "ui/flying/BoardFlyingObject.h"
#include "ui/flying/CurrencyFlyingObject.h"
#include "ui/flying/CurvedFlyingObject.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/FlyingObjectTest.h"
#include "ui/flying/ItemFlyingObject.h"
#include "ui/flying/NewAreaTextFlyingObject.h"
#include "ui/flying/PlantFlyingObject.h"
#include "ui/flying/RemainingMoveFlyingObject.h"
#include "ui/flying/ScaleAnimation.h"
#include "ui/flying/ScoreFlyingObject.h"
#include "ui/flying/StarFlyingObject.h"
#include "ui/flying/TextFlyingObject.h"

// The strings are independent of the C++ names: renaming a class leaves its registered name as it
// was, and changing a string changes the name the type is found by. A new type needs both its
// header above and a line here.
void RegisterUIFlyingTypes(engine::TypeRegistry& registry) {
  registry.Register<FlyingObjectModule>("FlyingObjectModule");
  registry.Register<FlyingObjectTarget>("FlyingObjectTarget");
  registry.Register<DefaultFlyingObject>("DefaultFlyingObject");
  registry.Register<BezierFlyingObject>("BezierFlyingObject");
  registry.Register<CurrencyFlyingObject>("CurrencyFlyingObject");
  registry.Register<NewCurrencyFlyingObject>("NewCurrencyFlyingObject");
  registry.Register<BoardFlyingObject>("BoardFlyingObject");
  registry.Register<ItemFlyingObject>("ItemFlyingObject");
  registry.Register<PlantFlyingObject>("PlantFlyingObject");
  registry.Register<CurvedFlyingObject>("CurvedFlyingObject");
  registry.Register<StarFlyingObject>("StarFlyingObject");
  registry.Register<RemainingMoveFlyingObject>("RemainingMoveFlyingObject");
  registry.Register<ScoreFlyingObject>("ScoreFlyingObject");
  registry.Register<TextFlyingObject>("TextFlyingObject");
  registry.Register<ExtraResourceFlyingObject>("ExtraResourceFlyingObject");
  registry.Register<DamageFlyingObject>("DamageFlyingObject");
  registry.Register<NewAreaTextFlyingObject>("NewAreaTextFlyingObject");
  registry.Register<ScaleAnimation>("ScaleAnimation");
  registry.Register<FlyingObjectTest>("FlyingObjectTest");
}
