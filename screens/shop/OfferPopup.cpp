/*
 * Shows shop offers either one at a time or as a list. The single popup borrows a content object
 * from the scene pool by the offer's prefab path, binds it to the offer id, takes its colours from
 * the content's theme, and closes on a successful purchase. The list popups share one base that
 * turns active products into rows, while each subclass supplies the row template, the record of
 * seen ids and any extra rows. Both kinds pair what they set up before appearing with a release
 * after disappearing, and their destructors cover a popup destroyed while still open.
 */
#include "screens/shop/OfferPopup.h"

#include <algorithm>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/store/StoreHandlerService.h"
#include "game/shop/store/StorePrices.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "screens/shop/OfferPopupTheme.h"
#include "ui/binders/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<OfferPopupProperties>;
template class UIPopup<OfferPopupProperties>;

const engine::FieldTable<OfferPopupTheme>& OfferPopupTheme::Fields() {
  using T = OfferPopupTheme;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("backgroundColor1", &T::backgroundColor1)
                                                 .Field("backgroundColor2", &T::backgroundColor2)
                                                 .Field("titleBGColor", &T::titleBGColor);
  return table;
}

// ---- OfferPopup ----

const engine::FieldTable<OfferPopup>& OfferPopup::Fields() {
  using T = OfferPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<OfferPopupProperties>::Fields())
                                                 .Field("container", &T::container)
                                                 .Field("defaultBackgroundColor1", &T::defaultBackgroundColor1)
                                                 .Field("defaultBackgroundColor2", &T::defaultBackgroundColor2)
                                                 .Field("defaultTitleBGColor", &T::defaultTitleBGColor)
                                                 .Field("titleBg", &T::titleBg)
                                                 .Field("backgroundGradient", &T::backgroundGradient)
                                                 .Property<const std::string&>("Title", &T::Title)
                                                 .Property("HasTitle", &T::HasTitle)
                                                 .Method("ClosePopup", &T::ClosePopup);
  return table;
}

// After the game services are torn down the store handler is left untouched, since it may be gone
// by then.
OfferPopup::~OfferPopup() {
  if (!GameServices::IsDestroyed()) Unsubscribe();
}

// The id is captured by value, so it does not depend on the caller's string when the setup
// callback runs.
void OfferPopup::ShowOffer(const std::string& offerId) {
  UIViews::Popup::Offer.Show([offerId](OfferPopupProperties& properties) { properties.id = offerId; });
}

void OfferPopup::OnBeforeAppear() {
  const std::string id = properties ? properties->id : std::string();
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  // Returns content still held from an earlier appearance to the pool before another object
  // replaces it.
  ReleaseContent();
  const OfferPopupTheme* theme = nullptr;
  if (config == nullptr || !config->hasPrefab()) {
    Dbg::LogError("Offer popup: no content template for offer \"" + id + "\"");
  } else if (engine::GameObject* content = SceneObjectPool::Instance().GetSceneObject(config->prefab().path)) {
    // Without a container the content hangs directly under the popup. The transform is reset
    // because a pooled object may still carry values from its last use.
    content->SetParent(container ? container.get() : gameObject(), false);
    content->SetLocalPosition({0, 0, 0});
    content->SetLocalScale(engine::Vec3::One());
    content->SetLocalRotation(0);
    content->SetAsLastSibling();
    content->SetActive(true);
    content_ = engine::Ref<engine::GameObject>(content);
    viewModel = engine::Ref<ViewModelBase>(content->GetComponent<ViewModelBase>());
    if (viewModel) viewModel->Initialize(BindingValue(id));
    theme = content->GetComponent<OfferPopupTheme>();
  }
  // The defaults are written back explicitly when there is no template or the content has no
  // theme; otherwise the colours of the previous offer would remain.
  if (backgroundGradient) {
    backgroundGradient->color1 = theme ? theme->backgroundColor1 : defaultBackgroundColor1;
    backgroundGradient->color2 = theme ? theme->backgroundColor2 : defaultBackgroundColor2;
  }
  if (titleBg) titleBg->SetColor(theme ? theme->titleBGColor : defaultTitleBGColor);

  // Depends on the config alone, so an offer whose template is missing still shows its title.
  title_ = config != nullptr ? InfoExtensions::GetSpecialInfoTitle(*config) : std::string();
  OnPropertyChanged("Title");
  OnPropertyChanged("HasTitle");

  // Drops any earlier subscription before looking up the handler again, so one purchase is not
  // reported twice.
  Unsubscribe();
  store_ = StorePrices::FindStoreHandler();
  if (store_ != nullptr)
    store_->PurchaseSucceeded.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &OfferPopup::PurchaseSucceeded));
}

// Closes at once unless the properties ask for confirmation. Otherwise a second popup puts the
// question, and this one stays open beneath it until the player chooses to leave.
void OfferPopup::ClosePopup() {
  if (!properties || !properties->requireConfirmationBeforeClose) {
    Close();
    return;
  }
  // The button's action runs later, when this popup may already be gone, so it holds a reference
  // and tests it before closing.
  engine::Ref<OfferPopup> self(this);
  UIViews::Popup::Generic.Show([self](GenericPopupProperties& p) {
    using Button = GenericPopupProperties::ButtonData;
    // A tap outside must not dismiss the question; the player answers with one of the two buttons.
    p.closeOnBackgroundClicked = false;
    p.title = UIHelper::Translate("UI/offer_confirmation/title");
    p.text = UIHelper::Translate("UI/offer_confirmation/desc");
    Button back;
    back.text = UIHelper::Translate("UI/offer_confirmation/back");
    back.color = Button::ButtonColor::Green;
    // With no action set, this button closes only the question. The other one closes the question
    // and the offer.
    back.closePopup = true;
    Button leave;
    leave.text = UIHelper::Translate("UI/offer_confirmation/continue");
    leave.color = Button::ButtonColor::Red;
    leave.closePopup = true;
    leave.action = [self] {
      if (self) self->Close();
    };
    p.buttons = std::vector<Button>{back, leave};
  });
}

// The arguments are not compared with the offer id: whichever purchase succeeds while subscribed
// closes the popup.
void OfferPopup::PurchaseSucceeded(StoreHandlerService*, const StorePurchaseArgs&) { Close(); }

void OfferPopup::OnAfterDisappear() {
  Unsubscribe();
  ReleaseContent();
}

// Clearing the pointer makes repeated calls harmless, which matters because appearing,
// disappearing and the destructor all come through here.
void OfferPopup::Unsubscribe() {
  if (store_ != nullptr)
    store_->PurchaseSucceeded.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &OfferPopup::PurchaseSucceeded));
  store_ = nullptr;
}

// The view model is destroyed before its object returns to the pool, so the object is not stored
// while still bound. Both references are then emptied, and a second call does nothing.
void OfferPopup::ReleaseContent() {
  if (viewModel) viewModel->Destroy();
  viewModel = engine::Ref<ViewModelBase>();
  if (engine::GameObject* content = content_.get()) SceneObjectPool::Instance().PoolSceneObject(content);
  content_ = engine::Ref<engine::GameObject>();
}

// ---- OfferListPopup ----

OfferListPopup::~OfferListPopup() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
}

// The pointers are borrowed from packs_ and become invalid when PopulateList next clears it.
std::vector<engine::Object*> OfferListPopup::Packs() const {
  std::vector<engine::Object*> out;
  out.reserve(packs_.size());
  for (const auto& pack : packs_) out.push_back(pack.get());
  return out;
}

void OfferListPopup::OnBeforeAppear() {
  // One listener entity serves the whole time the popup is open. RegisterListeners is overridden
  // by subclasses that need to hear more than product removals.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    RegisterListeners(*listener);
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  PopulateList();
}

void OfferListPopup::OnAfterDisappear() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void OfferListPopup::RegisterListeners(MetaEntity& listener) {
  listener.AddAnyShopProductRemovedListener(static_cast<IAnyShopProductRemovedListener*>(this));
}

// Rebuilds all rows from the products active under the subclass's tag. An offer without a usable
// template is logged and skipped, and the rest still show.
void OfferListPopup::PopulateList() {
  packs_.clear();
  std::vector<std::string>* seen = Seen();
  for (ConfigEntity* offer : ShopExtensions::GetActiveProducts(Tag())) {
    const std::string& id = offer->uniqueId().id;
    // Recorded once per id, and before the template check, so a skipped offer counts as seen too.
    if (seen != nullptr && std::find(seen->begin(), seen->end(), id) == seen->end()) seen->push_back(id);
    const std::string path = RowTemplate(*offer);
    ObjectTemplateRef row = path.empty() ? ObjectTemplateRef() : ObjectTemplate::Load(path);
    if (!row) {
      Dbg::LogError("Offer list: no row template for offer \"" + id + "\"");
      continue;
    }
    packs_.push_back(std::make_unique<UIListBinder::ListBindingResourceData>(BindingValue(id), std::move(row)));
  }
  // Extra rows join before the list is announced and tested for emptiness, so they alone can keep
  // the popup open.
  AddRows();
  OnPropertyChanged("Packs");
  if (packs_.empty()) Close();
}

namespace {

// The list seen from each popup's own field table.
template <class T>
auto PacksOf() {
  // A field table of T needs a member pointer of T, while Packs belongs to the base. The cast is
  // valid only for classes derived from OfferListPopup.
  return static_cast<std::vector<engine::Object*> (T::*)() const>(&OfferListPopup::Packs);
}

}  // namespace

// ---- SpecialOffersPopup ----

const engine::FieldTable<SpecialOffersPopup>& SpecialOffersPopup::Fields() {
  using T = SpecialOffersPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<>::Fields()).Property("Packs", PacksOf<T>());
  return table;
}

void SpecialOffersPopup::RegisterListeners(MetaEntity& listener) {
  // The base call keeps product removals heard alongside the daily offers.
  OfferListPopup::RegisterListeners(listener);
  listener.AddAnyDailyIAPOffersListener(static_cast<IAnyDailyIAPOffersListener*>(this));
}

void SpecialOffersPopup::AddRows() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasDailyIAPOffers()) return;
  // The count only decides whether a row exists: counts of 2 for "a" and 0 for "b" give one row
  // for "a" and none for "b".
  for (const auto& [offerId, count] : meta.dailyIAPOffers().offers)
    if (count >= 1) packs_.push_back(std::make_unique<UIListBinder::ListBindingIndexData>(BindingValue(offerId), 0));
}

// Points into the stats themselves, so PopulateList writes straight to them. Without stats it is
// null and nothing is recorded.
std::vector<std::string>* SpecialOffersPopup::Seen() const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() ? &meta.stats().data.seenSpecialOffers : nullptr;
}

// An empty path makes PopulateList log the offer and leave it out.
std::string SpecialOffersPopup::RowTemplate(const ConfigEntity& offer) const {
  return offer.hasSpecialOffer() ? offer.specialOffer().banner : std::string();
}

// ---- SkinPacksPopup ----

const engine::FieldTable<SkinPacksPopup>& SkinPacksPopup::Fields() {
  using T = SkinPacksPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<>::Fields()).Property("Packs", PacksOf<T>());
  return table;
}

std::vector<std::string>* SkinPacksPopup::Seen() const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() ? &meta.stats().data.seenSkinPacks : nullptr;
}

// Skin packs take their row from the offer's prefab, where special offers use a separate banner.
std::string SkinPacksPopup::RowTemplate(const ConfigEntity& offer) const {
  return offer.hasPrefab() ? offer.prefab().path : std::string();
}
