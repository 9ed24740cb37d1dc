/*
 * Enters popup classes in the type registry under string names, so that code holding only a name
 * can reach the class. The registry belongs to the caller and is only filled here.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/combat/items/ItemMergePopup.h"
#include "screens/combat/items/MergeAllAnimationPopup.h"
#include "screens/events/EventRewardPopup.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/EnergyPopup.h"
#include "screens/popups/FeatureUnlockPopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/InGameMessagePopup.h"
#include "screens/shop/RewardedConfirmationPopup.h"
#include "screens/shop/ShopConfirmationPopup.h"
#include "screens/world/HeroBotPopup.h"
#include "screens/world/HeroUpgradesPopup.h"
#include "screens/world/WorkersPopup.h"

// Each string repeats its class name letter for letter. The compiler checks the class but not the
// string, so a rename has to change both, and a new popup needs its header as well as a line here.
void RegisterPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<GenericPopup>("GenericPopup");
  registry.Register<ConfirmationPopup>("ConfirmationPopup");
  registry.Register<HeroBotPopup>("HeroBotPopup");
  registry.Register<HeroUpgradesPopup>("HeroUpgradesPopup");
  registry.Register<RewardedConfirmationPopup>("RewardedConfirmationPopup");
  registry.Register<ShopConfirmationPopup>("ShopConfirmationPopup");
  registry.Register<InGameMessagePopup>("InGameMessagePopup");
  registry.Register<FeatureUnlockPopup>("FeatureUnlockPopup");
  registry.Register<EnergyPopup>("EnergyPopup");
  registry.Register<EventRewardPopup>("EventRewardPopup");
  registry.Register<ItemMergePopup>("ItemMergePopup");
  registry.Register<MergeAllAnimationPopup>("MergeAllAnimationPopup");
  registry.Register<WorkersPopup>("WorkersPopup");
  // This class has no include under its own name; its declaration arrives through one of the
  // headers above.
  registry.Register<WorkerInfoPopup>("WorkerInfoPopup");
}
