/*
 * Registers the UI's scene component types by name and is the single entry point for the whole
 * set. RegisterUITypes enters its own types first, among them the localize component, the
 * transitions, the manager and its modules, the popup layers and the overlays. It then hands the
 * same registry to the flying-object and kit functions, so one call by the owner of the registry
 * covers all three groups.
 */
#include "ui/UITypes.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/localization/Localize.h"
#include "services/store/StoreSheet.h"
#include "ui/SafeArea.h"
#include "ui/frames/UIEventWidget.h"
#include "ui/localization/UITextLocalizationBinder.h"
#include "ui/localization/UITextLocalizationTermBinder.h"
#include "ui/overlays/GameStateTransitionUI.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/ImageUtility.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/overlays/ObjectViewController.h"
#include "ui/overlays/PositionRectTransform.h"
#include "ui/overlays/ResetScrollPosition.h"
#include "ui/overlays/ResizeRectTransform.h"
#include "ui/overlays/UIHighlighter.h"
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

// There is no guard against a second run here: calling again repeats every Register call with the
// same names and types, so repeat calls rest on the registry accepting an entry it already has.
void RegisterUITypes(engine::TypeRegistry& registry) {
  registry.Register<Localize>("Localize");
  // The registered name leaves out the anim namespace, so a lookup uses "SkeletonGraphic" alone.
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
  registry.Register<StoreSheet>("StoreSheet");
  registry.Register<UITargetModule>("UITargetModule");
  registry.Register<UITarget>("UITarget");
  registry.Register<UIEventWidget>("UIEventWidget");
  registry.Register<UIHighlighter>("UIHighlighter");
  registry.Register<PositionRectTransform>("PositionRectTransform");
  registry.Register<ResizeRectTransform>("ResizeRectTransform");
  registry.Register<ResetScrollPosition>("ResetScrollPosition");
  registry.Register<ObjectViewController>("ObjectViewController");
  registry.Register<ImageUtility>("ImageUtility");
  registry.Register<HighlightModule>("HighlightModule");
  registry.Register<InputBlockerUIModule>("InputBlockerUIModule");
  registry.Register<GameStateTransitionUI>("GameStateTransitionUI");
  // These two calls are what bring in the flying objects and the kit widgets; a caller that uses
  // RegisterUITypes needn't call them itself.
  RegisterUIFlyingTypes(registry);
  RegisterUIKitTypes(registry);
}
