/*
 * Hands each preview driver and the two list view models to the type registry under a string equal
 * to the class name.
 */
#include "devtools/preview/PreviewTypes.h"

#include "devtools/preview/PreviewListViewModels.h"
#include "devtools/preview/ProducerPreview.h"
#include "devtools/preview/RewardPopupPreview.h"
#include "devtools/preview/StoryPreview.h"
#include "devtools/preview/UIFramesPreview.h"
#include "devtools/preview/UIKitPreview.h"
#include "platform/engine/TypeRegistry.h"

// The string is written apart from the template argument, so renaming a class leaves its
// registered name as it was until the string is changed too.
void RegisterPreviewTypes(engine::TypeRegistry& registry) {
  registry.Register<UIFramesPreview>("UIFramesPreview");
  registry.Register<UIKitPreview>("UIKitPreview");
  registry.Register<RewardPopupPreview>("RewardPopupPreview");
  registry.Register<ProducerPreview>("ProducerPreview");
  registry.Register<StoryPreview>("StoryPreview");
  registry.Register<PreviewListViewModel>("PreviewListViewModel");
  registry.Register<PreviewCellViewModel>("PreviewCellViewModel");
}
