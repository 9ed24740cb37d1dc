/*
 * Enters the binders, lists, meta screen pages, reward views, tooltips and small widgets in the
 * type registry, pairing each C++ class with a string name. It is a flat run of independent calls
 * that pass on the caller's registry and keep no state. RegisterUITypes runs it last, after its
 * own types and the flying objects. The includes supply the class definitions the template calls
 * are made with.
 */
#include "framework/utils/lists/ListController.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/InputField.h"
#include "ui/UITypes.h"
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
#include "ui/lists/VelkVirtualGridLayoutGroup.h"
#include "ui/meta/AreaView.h"
#include "ui/meta/MainMetaScreenPage.h"
#include "ui/meta/MetaScreenModule.h"
#include "ui/meta/SettingsMetaScreenPage.h"
#include "ui/meta/ShopMetaScreenPage.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/progress/UIAnimatedProgressBar.h"
#include "ui/progress/UIAnimatedProgressBarBinder.h"
#include "ui/rewards/RewardChestAnimation.h"
#include "ui/rewards/RewardProgressionUIAnimationController.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/tooltips/GenericTooltipObject.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/utils/BannerCloseUI.h"
#include "ui/widgets/FadeAnimation.h"
#include "ui/widgets/FitRectTransform.h"
#include "ui/widgets/ForceLayout.h"
#include "ui/widgets/LegacyAnimationRunner.h"
#include "ui/widgets/SlicedFilledImage.h"
#include "ui/widgets/TMPMargin.h"
#include "ui/widgets/Tooltip.h"
#include "ui/widgets/UIButton.h"

// The binders, the bar and the small widgets. The game's copies of three
// library binders go by "Game." and the library's name; a view picks one.
void RegisterUIKitTypes(engine::TypeRegistry& registry) {
  // Names are plain strings that the compiler doesn't check against the class, so a slip in one
  // still builds. A copied line needs both the type and the string changed.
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
  // This class shares its unqualified name with the global UIImageNormalizedFillBinder registered
  // above, but the namespace makes it a separate type. The prefix in the string keeps the two
  // entries apart; without it both would claim one name.
  registry.Register<game_binding::UIImageNormalizedFillBinder>("Game.UIImageNormalizedFillBinder");
  registry.Register<UISlicedFilledImageFillBinder>("UISlicedFilledImageFillBinder");
  registry.Register<UISlicedFilledImageNormalizedFillBinder>("UISlicedFilledImageNormalizedFillBinder");
  registry.Register<UINormalizedSliderBinder>("UINormalizedSliderBinder");
  // A type of its own, next to UINormalizedPositionBinder and the game_binding class of that name,
  // so three separate names cover normalized position.
  registry.Register<UINormalizedPositionBinderFixed>("UINormalizedPositionBinderFixed");
  registry.Register<UIPooledPrefabBinder>("UIPooledPrefabBinder");
  registry.Register<UIInputFieldBinder>("UIInputFieldBinder");
  registry.Register<UIGradientBinder>("UIGradientBinder");
  registry.Register<UIObjectPreviewBinder>("UIObjectPreviewBinder");
  registry.Register<UIRandomGameObjectBinder>("UIRandomGameObjectBinder");
  // As with the fill binder, both the namespace and the prefix matter here: dropping game_binding
  // would still compile, but would tie the "Game." name to the global class.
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
  // This one comes from the framework's list utilities rather than the ui folders, yet is
  // registered here with the types that surround it.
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
