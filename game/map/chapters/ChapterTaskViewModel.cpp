/*
 * Feeds one chapter task's price and affordability to bound UI and turns the unlock command into a
 * request on the task's entity. Initialize copies the price out of the task and subscribes to the
 * entity of the currency it costs; a change of that currency recomputes affordability until
 * Unregister drops the subscription. The task is kept by id rather than by pointer, so Unlock
 * looks it up anew.
 */
#include "game/map/chapters/ChapterTaskViewModel.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"

const engine::FieldTable<ChapterTaskViewModel>& ChapterTaskViewModel::Fields() {
  using T = ChapterTaskViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<int32_t>("UnlockCost", &T::UnlockCost)
                                                 .Property<const std::string&>("UnlockCurrency", &T::UnlockCurrency)
                                                 .Property<bool>("CanAfford", &T::CanAfford)
                                                 .Method("Unlock", &T::Unlock);
  return table;
}

void ChapterTaskViewModel::Initialize(GameEntity* task) {
  // Drops the earlier subscription before a new one is made, so a view model that is used again
  // doesn't stay registered on two currencies.
  Unregister();
  if (task == nullptr || !task->hasChapterTask() || !task->hasUniqueId()) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  taskId_ = task->uniqueId().id;
  unlockCost_ = task->chapterTask().unlockCost;
  unlockCurrency_ = task->chapterTask().unlockCurrency;
  canAfford_ = CurrencyExtensions::CanAfford(meta, unlockCurrency_, unlockCost_);
  OnPropertyChanged("UnlockCost");
  OnPropertyChanged("UnlockCurrency");
  OnPropertyChanged("CanAfford");
  // Without a currency entity the values above still stand, but no later change of the balance
  // reaches canAfford_.
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, unlockCurrency_)) {
    currency->AddCurrencyListener(this);
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
}

void ChapterTaskViewModel::OnCurrency(MetaEntity*, double) {
  canAfford_ = CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), unlockCurrency_, unlockCost_);
  OnPropertyChanged("CanAfford");
}

void ChapterTaskViewModel::Unregister() {
  if (MetaEntity* currency = currency_.Get())
    if (currency->hasCurrencyListener()) currency->RemoveCurrencyListener(this);
  currency_.Reset();
}

void ChapterTaskViewModel::Destroy() {
  taskId_.clear();
  Unregister();
  unlockCost_ = 0;
  canAfford_ = false;
  unlockCurrency_.clear();
  OnPropertyChanged("UnlockCost");
  OnPropertyChanged("CanAfford");
  OnPropertyChanged("UnlockCurrency");
}

void ChapterTaskViewModel::Unlock() {
  if (taskId_.empty()) return;
  GameEntity* task = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().game(), taskId_);
  // Adds the request once: while the component is still on the task, a second press does nothing.
  // The price isn't checked or paid here.
  if (task != nullptr && !task->hasCompleteChapterTask()) task->AddCompleteChapterTask(engine::Vec2{0, 0});
}
