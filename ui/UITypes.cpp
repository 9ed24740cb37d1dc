#include "ui/UITypes.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/localization/Localize.h"
#include "ui/SafeArea.h"
#include "ui/localization/UITextLocalizationBinder.h"
#include "ui/localization/UITextLocalizationTermBinder.h"
#include "ui/transitions/UIAnimationTransition.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"
#include "ui/transitions/UISlideTransition.h"
#include "ui/utils/UISpineMixAndMatch.h"

void RegisterUITypes(engine::TypeRegistry& registry) {
  registry.Register<Localize>("Localize");
  registry.Register<anim::SkeletonGraphic>("SkeletonGraphic");
  registry.Register<SafeArea>("SafeArea");
  registry.Register<UITextLocalizationBinder>("UITextLocalizationBinder");
  registry.Register<UITextLocalizationTermBinder>("UITextLocalizationTermBinder");
  registry.Register<UIFadeTransition>("UIFadeTransition");
  registry.Register<UIScaleTransition>("UIScaleTransition");
  registry.Register<UISlideTransition>("UISlideTransition");
  registry.Register<UIAnimationTransition>("UIAnimationTransition");
  registry.Register<UISpineMixAndMatch>("UISpineMixAndMatch");
}
