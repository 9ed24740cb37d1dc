/*
 * Presents a reward bundle as list cells that burst out of a chest, or out of the popup itself
 * when no chest is chosen. Before the popup appears, the chest is selected, the cells are filled
 * but kept hidden, and their area is scaled to their number. Opening, by tap or by itself, leads
 * to AnimateObjects, directly or through the chest's event, and a later tap closes the popup. On
 * closing, the cells collect their flights, and only afterwards are they cleared and the opener's
 * callback run. Reward entries are shared with `properties`, so merging and doubling change the
 * bundle itself.
 */
#include "screens/popups/RewardPopup.h"

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/lists/ListController.h"
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/rewards/RewardChestAnimation.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UILayerColumns.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<RewardPopupProperties>;
template class UIPopup<RewardPopupProperties>;

namespace {

// Id of the chest used when none matches the bundle's `chestVisual`.
constexpr const char* kDefaultChest = "default";
constexpr const char* kDefaultTitleTerm = "UI/reward/title";
// Size of the cell area at scale 1; ScaleCellArea enlarges it for bigger bundles.
constexpr engine::Vec2 kCellAreaSize{980, 600};
constexpr engine::Vec2 kCellAreaUnderChest{0, 110};
constexpr float kHintFadeSeconds = 0.4f;
constexpr float kCellSeconds = 0.2f;
// Delay added per cell: the cell at index 5 starts after 0.5 s and, with a move of 0.2 s, arrives
// at 0.7 s.
constexpr float kCellStagger = 0.1f;

ui::RectTransform* CellArea(ListController* list) {
  return list != nullptr ? list->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
}

// The content is animated instead of the cell, so the cell keeps its place in the list while the
// content flies to it. Null when the cell is missing or has no children.
engine::GameObject* CellContent(engine::GameObject* cell) {
  return cell != nullptr && cell->childCount() > 0 ? cell->GetChild(0) : nullptr;
}

void SetAlpha(ui::CanvasGroup* group, float alpha) {
  if (group != nullptr) group->SetAlpha(alpha);
}

// The doubled grant's flights replace the first ones; those count as landed
// so each counter shows what is no longer on its way.
template <class Entries>
void DoubleGroup(Entries& entries, FlyingObjectModule* module) {
  for (auto& [id, data] : entries) {
    if (!data) continue;
    data->amount *= 2;
    if (module != nullptr)
      for (const auto& flight : data->flyingObjects) module->CancelFlyingObject(flight, /*silent=*/false);
    // Emptied before new flights are created, so the entry does not keep cancelled ones beside
    // them. This happens even without a module.
    data->flyingObjects.clear();
  }
  FlyingObjectHelper::CreateFlyingObjects(entries);
}

}  // namespace

const engine::FieldTable<RewardPopup>& RewardPopup::Fields() {
  using T = RewardPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<RewardPopupProperties>::Fields())
                                                 .Field("listController", &T::listController)
                                                 .Field("tapToOpenText", &T::tapToOpenText)
                                                 .Field("tapToClaimText", &T::tapToClaimText)
                                                 .Field("rewardedVideoViewModel", &T::rewardedVideoViewModel)
                                                 .Property("titles.id", &T::TitleIdColumn, &T::SetTitleIdColumn)
                                                 .Property("titles.go", &T::TitleObjectColumn, &T::SetTitleObjectColumn)
                                                 .Property<bool>("HasDoubleRewardOption", &T::HasDoubleRewardOption)
                                                 .Method("ClosePopup", &T::ClosePopup)
                                                 .Method("ClaimDoubleRewards", &T::ClaimDoubleRewards);
  return table;
}

// The `titles` rows are exposed as two columns, ids and objects; an id and an object belong
// together by sharing an index.
std::vector<std::string> RewardPopup::TitleIdColumn() const { return ui_columns::Get(titles, &TitleData::id); }
void RewardPopup::SetTitleIdColumn(std::vector<std::string> column) {
  ui_columns::Set(titles, &TitleData::id, std::move(column));
}
std::vector<engine::Ref<engine::GameObject>> RewardPopup::TitleObjectColumn() const {
  return ui_columns::Get(titles, &TitleData::go);
}
void RewardPopup::SetTitleObjectColumn(std::vector<engine::Ref<engine::GameObject>> column) {
  ui_columns::Set(titles, &TitleData::go, std::move(column));
}

// The limits are inclusive: 12 cells give 1.0, 13 to 16 give 0.8, and 17 or more give 0.6. The
// result is never zero, which ScaleCellArea relies on when dividing by it.
float RewardPopup::GetRewardScaleFactor(size_t count) {
  if (count <= 12) return 1.0f;
  if (count <= 16) return 0.8f;
  return 0.6f;
}

void RewardPopup::OnInitialized() {
  // Cleared first so that a repeated call does not list the same chest twice.
  chests_.clear();
  for (RewardChestAnimation* chest : gameObject()->GetComponentsInChildren<RewardChestAnimation>(true))
    chests_.emplace_back(chest);
}

void RewardPopup::OnPropertiesSet() {
  // Most rewards come without a title of their own; the banner still names them.
  if (properties->title.empty()) properties->title = UIHelper::Translate(kDefaultTitleTerm);
  // Each new set of properties decides the offer afresh, which also brings back a button hidden by
  // an earlier claim.
  ShowDoubleRewardOption(properties->doubleRewardFunctions.has_value());
  // A source of "quest" gives the type "quest_doubled", the same string ClaimDoubleRewards passes
  // to the scripts. An empty source leaves the button's type as it was.
  if (!properties->source.empty())
    if (RewardedVideoViewModel* button = rewardedVideoViewModel.get())
      button->SetRewardedType(properties->source + "_doubled");
}

void RewardPopup::ShowDoubleRewardOption(bool offered) {
  hasDoubleRewardOption_ = offered;
  OnPropertyChanged("HasDoubleRewardOption");
  if (RewardedVideoViewModel* button = rewardedVideoViewModel.get()) button->gameObject()->SetActive(offered);
}

void RewardPopup::OnBeforeAppear() {
  // ScaleCellArea multiplies the current size and scale, so both start from their base values
  // here; otherwise the factors of successive showings would pile up.
  if (ui::RectTransform* area = CellArea(listController.get())) {
    area->SetSizeDelta(kCellAreaSize);
    area->gameObject()->SetLocalScale(engine::Vec3::One());
  }
  for (const auto& chest : chests_)
    if (chest) chest->gameObject()->SetActive(false);
  // SelectChest can return without choosing a chest, so the one from the last showing must not
  // linger.
  currentChest_ = {};
  SetAlpha(tapToOpenText.get(), 0);
  SetAlpha(tapToClaimText.get(), 0);
  isOpened_ = false;
  ClearCells();

  SelectChest();
  for (const TitleData& title : titles)
    if (engine::GameObject* go = title.go.get()) go->SetActive(title.id == properties->titleVisual);
  // The cells must exist before the area is scaled by their count and before anything below
  // animates them.
  AddCells();
  ScaleCellArea();

  // Without `autoOpen` the popup waits here with hidden contents until ClosePopup receives the
  // first tap.
  if (!properties->autoOpen) return;
  isOpened_ = true;
  SetAlpha(tapToOpenText.get(), 0);
  if (RewardChestAnimation* chest = currentChest_.get())
    chest->Open();
  else
    AnimateObjects(nullptr);
}

// An empty `chestVisual` means a bundle without a chest: `currentChest_` stays empty and the cells
// come from the popup's own position. A visual that matches no chest falls back to the default
// one, and if that is missing too, the result is the same as having no chest.
void RewardPopup::SelectChest() {
  if (properties->chestVisual.empty()) return;
  if (!properties->autoOpen) FadeIn(tapToOpenText.get());
  RewardChestAnimation* chosen = nullptr;
  for (const auto& chest : chests_)
    if (chest && chest->ID() == properties->chestVisual) chosen = chest.get();
  if (chosen == nullptr)
    for (const auto& chest : chests_)
      if (chest && chest->ID() == kDefaultChest) {
        chosen = chest.get();
        break;
      }
  if (chosen == nullptr) return;
  for (const auto& chest : chests_)
    if (chest) chest->gameObject()->SetActive(chest.get() == chosen);
  currentChest_ = engine::Ref<RewardChestAnimation>(chosen);
  chosen->Appear();
  // The chest's event is what shows the cells after Open. OnBeforeDisappear removes this handler;
  // without that, a chest reused in the next showing would carry it twice.
  chosen->OnAnimateObjects += {this, &RewardPopup::AnimateObjects};
}

void RewardPopup::AddCells() {
  // Cleared even when nothing is merged, because ClaimDoubleRewards gathers over these pairs later
  // and must not meet those of an earlier showing.
  mergedInto_.clear();
  if (properties->mergeSameItems) {
    itemsBuffer_.clear();
    for (const auto& [id, data] : properties->items) {
      if (!data) continue;
      // Items merge only when both id and rarity match, so one id in two rarities gets two cells.
      const std::string key = id + ToString(data->rarity);
      if (auto it = itemsBuffer_.find(key); it != itemsBuffer_.end()) {
        RewardEntry& kept = it->second.second;
        // Counts entries, not their former amounts: three matching entries set the first to 1,
        // then 2, then 3, and leave one cell showing 3.
        kept->amount += 1;
        // The same shared entry may be listed twice. Paired with itself, its flights would be
        // appended to their own list and then cleared, so it is left out.
        if (kept != data) mergedInto_.emplace_back(data, kept);
        continue;
      }
      data->amount = 1;
      itemsBuffer_.insert_or_assign(key, std::make_pair(id, data));
    }
    GatherMergedFlights();
    for (const auto& [key, reward] : itemsBuffer_) AddCell(reward);
  } else {
    for (const auto& reward : properties->items) AddCell(reward);
  }
  for (const auto& reward : properties->currencies) AddCell(reward);
  for (const auto& reward : properties->materials) AddCell(reward);
}

void RewardPopup::GatherMergedFlights() {
  // A merged-away entry has no cell: its flights leave with the cell that
  // shows it, or they would wait for good.
  for (const auto& [merged, kept] : mergedInto_) {
    kept->flyingObjects.insert(kept->flyingObjects.end(), merged->flyingObjects.begin(), merged->flyingObjects.end());
    // Emptied after the copy, so a second gathering cannot hand over the same flights again.
    merged->flyingObjects.clear();
  }
}

void RewardPopup::AddCell(const std::pair<std::string, RewardEntry>& reward) {
  ListController* list = listController.get();
  if (list == nullptr) return;
  ListController::ListElementHandle& handle = list->AddElement();
  engine::GameObject* cell = handle.SceneObject();
  // An element without a scene object stays in the list and still counts towards its length, but
  // gets no model.
  if (cell == nullptr) return;
  cell->SetActive(true);
  if (auto* model = cell->GetComponent<RewardViewModel>()) {
    model->Initialize(RewardViewModel::Reward(reward.first, reward.second));
    // Ties the model's teardown to the removal of its cell; the object or its model may already be
    // gone by then, hence both checks.
    handle.OnDestroy([](engine::GameObject* go) {
      if (auto* removed = go != nullptr ? go->GetComponent<RewardViewModel>() : nullptr) removed->Destroy();
    });
  }
  // Hidden until AnimateObjects reveals it, so the rewards are not seen before the chest opens.
  if (engine::GameObject* content = CellContent(cell)) content->SetActive(false);
}

void RewardPopup::ScaleCellArea() {
  ui::RectTransform* area = CellArea(listController.get());
  if (area == nullptr) return;
  // For 14 cells the factor is 0.8: the area grows from 980x600 to 1225x750 and is then scaled by
  // 0.8, so it covers the same space while holding more, smaller cells.
  const float factor = GetRewardScaleFactor(listController->Length());
  area->SetSizeDelta(area->sizeDelta() * (1.0f / factor));
  area->gameObject()->SetLocalScale(area->gameObject()->localScale() * factor);
}

// The argument is ignored in favour of `currentChest_`, which lets the paths without a chest pass
// null.
void RewardPopup::AnimateObjects(RewardChestAnimation*) {
  RewardChestAnimation* chest = currentChest_.get();
  const engine::Vec3 origin =
      chest != nullptr && chest->SpawnPoint() != nullptr ? chest->SpawnPoint()->position() : gameObject()->position();
  if (ui::RectTransform* area = CellArea(listController.get()))
    area->SetAnchoredPosition(chest != nullptr ? kCellAreaUnderChest : engine::Vec2{0, 0});
  if (ListController* list = listController.get()) {
    for (size_t i = 0; i < list->Length(); ++i) {
      engine::GameObject* content = CellContent(list->Item(i).SceneObject());
      if (content == nullptr) continue;
      // Stops tweens left from an earlier run, which would otherwise compete with the new ones
      // over position and scale.
      tween::Kill(content);
      // Set in world space at the spawn point; the move below then ends at local zero, the
      // content's resting place in its cell.
      content->SetPosition(origin);
      content->SetLocalScale(engine::Vec3{0, 0, 0});
      content->SetActive(false);
      const float delay = static_cast<float>(i) * kCellStagger;
      // The callback runs later, so it holds a Ref and checks it instead of trusting a raw
      // pointer.
      engine::Ref<engine::GameObject> shown(content);
      tween::LocalMove(content, engine::Vec3{0, 0, 0}, kCellSeconds).SetDelay(delay).SetLink(content).OnStart([shown] {
        if (shown) shown->SetActive(true);
      });
      tween::Scale(content, engine::Vec3::One(), kCellSeconds).SetDelay(delay).SetLink(content);
    }
  }
  SetAlpha(tapToClaimText.get(), 0);
  FadeIn(tapToClaimText.get());
}

// Starts from the group's present alpha, so callers set it to 0 first to get a full fade.
void RewardPopup::FadeIn(ui::CanvasGroup* group) {
  if (group == nullptr) return;
  engine::Ref<ui::CanvasGroup> target(group);
  tween::Value(group->alpha(), 1, kHintFadeSeconds, [target](float alpha) {
    if (target) target->SetAlpha(alpha);
  }).SetLink(group);
}

void RewardPopup::ClosePopup() {
  if (isOpened_) {
    Close();
    return;
  }
  SetAlpha(tapToOpenText.get(), 0);
  // Set before the chest opens, so the next tap closes the popup even while the cells are still
  // flying in.
  isOpened_ = true;
  // Without a chest nothing else would show the cells before they fly off.
  if (RewardChestAnimation* chest = currentChest_.get())
    chest->Open();
  else
    AnimateObjects(nullptr);
}

void RewardPopup::ClaimDoubleRewards() {
  // The flag makes this work once per offer: it is cleared at the end, and a further call returns
  // here before any script runs.
  if (!properties || !hasDoubleRewardOption_ || !properties->doubleRewardFunctions) return;
  FunctionData data;
  data.source = properties->source + "_doubled";
  for (const auto& function : *properties->doubleRewardFunctions)
    if (function) function->Execute(&data);
  FlyingObjectModule* module = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  // The scripts above grant the second share; these calls only bring the displayed amounts and
  // flights in line, so an entry of 5 now reads 10.
  DoubleGroup(properties->currencies, module);
  DoubleGroup(properties->materials, module);
  DoubleGroup(properties->items, module);
  // Doubling gave the merged-away entries flights of their own again, so they are handed to the
  // visible entries once more.
  GatherMergedFlights();
  if (ListController* list = listController.get())
    for (size_t i = 0; i < list->Length(); ++i)
      if (engine::GameObject* cell = list->Item(i).SceneObject())
        if (auto* model = cell->GetComponent<RewardViewModel>()) model->Double();
  ShowDoubleRewardOption(false);
}

// Runs while the cells still exist, because Collect needs their models; ClearCells has to wait for
// OnAfterDisappear.
void RewardPopup::OnBeforeDisappear() {
  if (RewardChestAnimation* chest = currentChest_.get())
    chest->OnAnimateObjects -= {this, &RewardPopup::AnimateObjects};
  if (ListController* list = listController.get())
    for (size_t i = 0; i < list->Length(); ++i)
      if (engine::GameObject* cell = list->Item(i).SceneObject())
        if (auto* model = cell->GetComponent<RewardViewModel>()) model->Collect();
}

void RewardPopup::OnAfterDisappear() {
  ClearCells();
  // Called last, when this popup's cells are already cleared.
  if (properties && properties->onClose) properties->onClose();
}

void RewardPopup::ClearCells() {
  if (ListController* list = listController.get()) list->ClearList();
}
