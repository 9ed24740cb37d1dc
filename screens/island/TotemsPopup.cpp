/*
 * Lists the totems the player's context holds and lets the new ones come alive one after another.
 * The popup builds an entry for each totem before it appears and publishes them through Items. A
 * cell's view model takes one entry, then starts its animation controller, which asks the popup
 * for the totem's place among the new ones and waits accordingly. The entries belong to the popup
 * and last until it has disappeared or is filled again.
 */
#include "screens/island/TotemsPopup.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/combat/items/ItemViewModel.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "ui/registry/UIViews.h"

template class UIFrame<TotemsPopupProperties>;
template class UIPopup<TotemsPopupProperties>;

// ---- TotemViewModel ----

const engine::FieldTable<TotemViewModel>& TotemViewModel::Fields() {
  using T = TotemViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("itemViewModel", &T::itemViewModel)
                                                 .Property("Entity", &T::ItemValue)
                                                 .Property("IsNew", &T::IsNew);
  return table;
}

// An argument that isn't a TotemEntry leaves the cell as it was.
void TotemViewModel::Initialize(const BindingValue& arg) {
  if (const auto* entry = dynamic_cast<const TotemEntry*>(arg.object())) Initialize(*entry);
}

void TotemViewModel::Initialize(const TotemEntry& entry) {
  entity_.Set(entry.item.Get());
  isNew_ = entry.isNew;
  OnPropertyChanged("Entity");
  OnPropertyChanged("IsNew");
  if (ItemViewModel* item = itemViewModel.get())
    if (MetaEntity* totem = entity_.Get()) item->Initialize(*totem);
  // Comes last because the controller reads the entity and the new flag set above.
  if (auto* controller = gameObject()->GetComponent<TotemAnimationController>()) controller->PlayAnimation();
}

void TotemViewModel::Destroy() {
  entity_.Set(nullptr);
  isNew_ = false;
}

// ---- TotemsPopup ----

const engine::FieldTable<TotemsPopup>& TotemsPopup::Fields() {
  using T = TotemsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<TotemsPopupProperties>::Fields())
                                                 .Field("scrollRect", &T::scrollRect)
                                                 .Property("Items", &T::Items);
  return table;
}

void TotemsPopup::Open() { UIViews::Popup::Totems.Show(); }

// Hands out bare pointers to entries that items_ owns, so they are invalid once items_ is cleared.
std::vector<engine::Object*> TotemsPopup::Items() const {
  std::vector<engine::Object*> out;
  out.reserve(items_.size());
  for (const auto& entry : items_) out.push_back(entry.get());
  return out;
}

// The place counts new totems only. With A old and B and C new, B gives 0, C gives 1 and A gives
// -1. The scratch list is rebuilt on each call, so the result follows the current entries.
int32_t TotemsPopup::GetIndex(const MetaEntity* totem) const {
  newList_.clear();
  for (const auto& entry : items_)
    if (entry->isNew) newList_.push_back(entry->item.Get());
  const auto it = std::find(newList_.begin(), newList_.end(), totem);
  return it == newList_.end() ? -1 : static_cast<int32_t>(it - newList_.begin());
}

void TotemsPopup::OnBeforeAppear() {
  items_.clear();
  // Opened without properties, the popup marks no totem as new.
  const std::vector<MetaEntity*>* fresh = properties ? &properties->newItems : nullptr;
  for (MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(Contexts::sharedInstance().meta(), kTotemType)) {
    const bool isNew = fresh != nullptr && std::find(fresh->begin(), fresh->end(), item) != fresh->end();
    items_.push_back(std::make_unique<TotemEntry>(item, isNew));
  }
  OnPropertyChanged("Items");
}

void TotemsPopup::OnAfterAppear() {
  // Keeps a scroll still pending from an earlier showing from running beside this one.
  StopRoutine(scroll_);
  scroll_ = StartRoutine(ScrollToTop());
}

engine::Routine TotemsPopup::ScrollToTop() {
  // The list lays itself out in the frame after it is shown.
  co_await engine::NextFrame{};
  if (ui::ScrollRect* rect = scrollRect.get()) rect->SetVerticalNormalizedPosition(1);
}

void TotemsPopup::OnAfterDisappear() {
  // The popup may close within the frame ScrollToTop waits for.
  StopRoutine(scroll_);
  items_.clear();
  // Sent after the clear, so whoever reads Items in response gets an empty list.
  OnPropertyChanged("Items");
}

// ---- TotemAnimationController ----

const engine::FieldTable<TotemAnimationController>& TotemAnimationController::Fields() {
  using T = TotemAnimationController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("totemViewModel", &T::totemViewModel)
                                                 .Field("totemsPopup", &T::totemsPopup)
                                                 .Field("anim", &T::anim)
                                                 .Field("idleClip", &T::idleClip)
                                                 .Field("disableClip", &T::disableClip)
                                                 .Field("newClip", &T::newClip)
                                                 .Field("delay", &T::delay)
                                                 .Method("PlayAnimation", &T::PlayAnimation);
  return table;
}

void TotemAnimationController::PlayAnimation() {
  // Ends the wait of an earlier call, which could otherwise start the new clip over whatever this
  // call plays.
  StopRoutine(waiting_);
  waiting_ = {};
  engine::Animation* player = anim.get();
  const TotemViewModel* model = totemViewModel.get();
  if (player == nullptr || model == nullptr) return;
  if (!model->IsNew()) {
    player->Play(idleClip);
    return;
  }
  // A new totem holds this clip until its turn comes.
  player->Play(disableClip);
  // A cell made inside the popup's list finds the popup above it.
  const TotemsPopup* popup = totemsPopup ? totemsPopup.get() : gameObject()->GetComponentInParent<TotemsPopup>(true);
  const int32_t index = popup != nullptr ? popup->GetIndex(model->Entity()) : 0;
  // Each new totem starts one delay after the one before it: with a delay of 0.2, indices 0, 1 and
  // 2 wait 0, 0.2 and 0.4 seconds. A totem the popup doesn't count as new gives -1, which is
  // raised to 0 and so doesn't wait.
  waiting_ = StartRoutine(PlayNewLater(delay * static_cast<float>(std::max(index, 0))));
}

engine::Routine TotemAnimationController::PlayNewLater(float seconds) {
  if (seconds > 0) co_await engine::WaitForSeconds{seconds};
  waiting_ = {};
  // The player is fetched again here, since it may have gone during the wait.
  if (engine::Animation* player = anim.get()) player->Play(newClip);
}
