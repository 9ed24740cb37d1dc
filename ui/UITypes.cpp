#include "ui/UITypes.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/localization/Localize.h"
#include "screens/least/LeastFrameTypes.h"
#include "ui/SafeArea.h"
#include "ui/flying/CurrencyFlyingObject.h"
#include "ui/flying/CurvedFlyingObject.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/ScaleAnimation.h"
#include "ui/flying/TextFlyingObject.h"
#include "ui/frames/UIEventWidget.h"
#include "ui/localization/UITextLocalizationBinder.h"
#include "ui/localization/UITextLocalizationTermBinder.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/UIPopupBackground.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/popups/UIPopupQueueModule.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"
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
  registry.Register<UIManager>("UIManager");
  registry.Register<UICameraModule>("UICameraModule");
  registry.Register<UIControlModule>("UIControlModule");
  registry.Register<UIPanelLayer>("UIPanelLayer");
  registry.Register<UIPopupLayer>("UIPopupLayer");
  registry.Register<UIPopupBackground>("UIPopupBackground");
  registry.Register<UIDarkPopupBackground>("UIDarkPopupBackground");
  registry.Register<UIPopupQueueModule>("UIPopupQueueModule");
  registry.Register<UITargetModule>("UITargetModule");
  registry.Register<UITarget>("UITarget");
  registry.Register<FlyingObjectModule>("FlyingObjectModule");
  registry.Register<FlyingObjectTarget>("FlyingObjectTarget");
  registry.Register<DefaultFlyingObject>("DefaultFlyingObject");
  registry.Register<CurrencyFlyingObject>("CurrencyFlyingObject");
  registry.Register<CurvedFlyingObject>("CurvedFlyingObject");
  registry.Register<TextFlyingObject>("TextFlyingObject");
  registry.Register<ExtraResourceFlyingObject>("ExtraResourceFlyingObject");
  registry.Register<DamageFlyingObject>("DamageFlyingObject");
  registry.Register<ScaleAnimation>("ScaleAnimation");
  registry.Register<UIEventWidget>("UIEventWidget");
  RegisterLeastFrames(registry);
}
