#include "ui/UITypes.h"

#include "framework/utils/lists/ListController.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/localization/Localize.h"
#include "ui/SafeArea.h"
#include "ui/animation/AnimatedText.h"
#include "ui/animation/AnimatedToggle.h"
#include "ui/binders/UIActiveBinder.h"
#include "ui/binders/UIEffectBinders.h"
#include "ui/binders/UIImageBinders.h"
#include "ui/binders/UIListBinder.h"
#include "ui/binders/UIPrefabBinders.h"
#include "ui/binders/UIStateBinder.h"
#include "ui/binders/UITextBinders.h"
#include "ui/binders/UITransformBinders.h"
#include "ui/binders/UIVelkVirtualListBinder.h"
#include "ui/binders/UIViewModelBinders.h"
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
#include "ui/frames/UIEventWidget.h"
#include "ui/lists/VelkVirtualGridLayoutGroup.h"
#include "ui/localization/UITextLocalizationBinder.h"
#include "ui/localization/UITextLocalizationTermBinder.h"
#include "ui/meta/AreaView.h"
#include "ui/meta/MainMetaScreenPage.h"
#include "ui/meta/MetaScreenModule.h"
#include "ui/meta/SettingsMetaScreenPage.h"
#include "ui/meta/ShopMetaScreenPage.h"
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
#include "ui/previews/ObjectPreview.h"
#include "ui/progress/UIAnimatedProgressBar.h"
#include "ui/progress/UIAnimatedProgressBarBinder.h"
#include "ui/rewards/RewardChestAnimation.h"
#include "ui/rewards/RewardProgressionUIAnimationController.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"
#include "ui/tooltips/GenericTooltipObject.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/transitions/UIAnimationTransition.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"
#include "ui/transitions/UISlideTransition.h"
#include "ui/utils/BannerCloseUI.h"
#include "ui/utils/UISpineMixAndMatch.h"
#include "ui/widgets/FadeAnimation.h"
#include "ui/widgets/FitRectTransform.h"
#include "ui/widgets/ForceLayout.h"
#include "ui/widgets/LegacyAnimationRunner.h"
#include "ui/widgets/SlicedFilledImage.h"
#include "ui/widgets/TMPMargin.h"
#include "ui/widgets/Tooltip.h"
#include "ui/widgets/UIButton.h"

namespace {

// The binders, the bar and the small widgets. The game's copies of three
// library binders go by "Game." and the library's name; a view picks one.
void RegisterUIKitTypes(engine::TypeRegistry& registry) {
  registry.Register<UITextBinder>("UITextBinder");
  registry.Register<UITextColorBinder>("UITextColorBinder");
  registry.Register<UIImageColorBinder>("UIImageColorBinder");
  registry.Register<UIImageSpriteBinder>("UIImageSpriteBinder");
  registry.Register<UIImageFillBinder>("UIImageFillBinder");
  registry.Register<UISliderBinder>("UISliderBinder");
  registry.Register<UIImageNormalizedFillBinder>("UIImageNormalizedFillBinder");
  registry.Register<UIParticleColorBinder>("UIParticleColorBinder");
  registry.Register<UIPrefabBinder>("UIPrefabBinder");
  registry.Register<UIEulerAngleBinder>("UIEulerAngleBinder");
  registry.Register<UINormalizedPositionBinder>("UINormalizedPositionBinder");
  registry.Register<UIValueChangedBinder>("UIValueChangedBinder");
  registry.Register<game_binding::UIImageNormalizedFillBinder>("Game.UIImageNormalizedFillBinder");
  registry.Register<UISlicedFilledImageFillBinder>("UISlicedFilledImageFillBinder");
  registry.Register<UISlicedFilledImageNormalizedFillBinder>("UISlicedFilledImageNormalizedFillBinder");
  registry.Register<UINormalizedSliderBinder>("UINormalizedSliderBinder");
  registry.Register<UINormalizedPositionBinderFixed>("UINormalizedPositionBinderFixed");
  registry.Register<UIPooledPrefabBinder>("UIPooledPrefabBinder");
  registry.Register<UIInputFieldBinder>("UIInputFieldBinder");
  registry.Register<UIGradientBinder>("UIGradientBinder");
  registry.Register<UIObjectPreviewBinder>("UIObjectPreviewBinder");
  registry.Register<UIRandomGameObjectBinder>("UIRandomGameObjectBinder");
  registry.Register<game_binding::UIEulerAngleBinder>("Game.UIEulerAngleBinder");
  registry.Register<game_binding::UINormalizedPositionBinder>("Game.UINormalizedPositionBinder");
  registry.Register<UIStateBinder>("UIStateBinder");
  registry.Register<UIActiveBinder>("UIActiveBinder");
  registry.Register<UIListBinder>("UIListBinder");
  registry.Register<UIViewModelBinder>("UIViewModelBinder");
  registry.Register<UIComplexViewModelBinder>("UIComplexViewModelBinder");
  registry.Register<UIAnimatedProgressBar>("UIAnimatedProgressBar");
  registry.Register<UIAnimatedProgressBarBinder>("UIAnimatedProgressBarBinder");
  registry.Register<AnimatedText>("AnimatedText");
  registry.Register<AnimatedToggle>("AnimatedToggle");
  registry.Register<ObjectPreview>("ObjectPreview");
  registry.Register<ForceLayout>("ForceLayout");
  registry.Register<FitRectTransform>("FitRectTransform");
  registry.Register<FadeAnimation>("FadeAnimation");
  registry.Register<LegacyAnimationRunner>("LegacyAnimationRunner");
  registry.Register<TMPMargin>("TMPMargin");
  registry.Register<Tooltip>("Tooltip");
  registry.Register<SlicedFilledImage>("SlicedFilledImage");
  registry.Register<UIButton>("UIButton");
  registry.Register<ListController>("ListController");
  registry.Register<UIVelkVirtualListBinder>("UIVelkVirtualListBinder");
  registry.Register<VelkVirtualGridLayoutGroup>("VelkVirtualGridLayoutGroup");
  registry.Register<UITooltipModule>("UITooltipModule");
  registry.Register<GenericTooltipObject>("GenericTooltipObject");
  registry.Register<ShowGenericTooltip>("ShowGenericTooltip");
  registry.Register<MetaScreenModule>("MetaScreenModule");
  registry.Register<ChaptersMetaScreenPage>("ChaptersMetaScreenPage");
  registry.Register<MainMetaScreenPage>("MainMetaScreenPage");
  registry.Register<SettingsMetaScreenPage>("SettingsMetaScreenPage");
  registry.Register<ShopMetaScreenPage>("ShopMetaScreenPage");
  registry.Register<AreaView>("AreaView");
  registry.Register<RewardViewModel>("RewardViewModel");
  registry.Register<RewardChestAnimation>("RewardChestAnimation");
  registry.Register<RewardProgressionUIAnimationController>("RewardProgressionUIAnimationController");
  registry.Register<BannerCloseUI>("BannerCloseUI");
}

}  // namespace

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
  RegisterUIKitTypes(registry);
}
