/*
 * Plays two reward bundles through the same popup, driven by a timer and the popup's close
 * callback. Awake seeds the random draws and loads data, Start makes sure the UI scene is there
 * and shows the first bundle, and Update hides it once its time is up. Closing it calls ShowBundle
 * again with the second bundle, which has no follow-up, so the chain ends there.
 */
#include "devtools/preview/RewardPopupPreview.h"

#include "core/config/ConfigManager.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RandomUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<RewardPopupPreview>& RewardPopupPreview::Fields() {
  using T = RewardPopupPreview;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("uiScene", &T::uiScene)
                                                 .Field("seed", &T::seed)
                                                 .Field("dataFiles", &T::dataFiles)
                                                 .Field("basePanels", &T::basePanels)
                                                 .Field("closeAfterSeconds", &T::closeAfterSeconds)
                                                 .Field("firstIds", &T::firstIds)
                                                 .Field("firstAmounts", &T::firstAmounts)
                                                 .Field("secondIds", &T::secondIds)
                                                 .Field("secondAmounts", &T::secondAmounts)
                                                 .Field("secondTitle", &T::secondTitle);
  return table;
}

void RewardPopupPreview::Awake() {
  // 0 is a seed like any other; only a negative value leaves the generator untouched.
  if (seed >= 0) RandomUtils::ChangeSeed(seed);
  for (const std::string& file : dataFiles)
    if (!ConfigManager::LoadJsonFile(file)) engine::Log::Error("The reward preview cannot load the data file " + file);
}

void RewardPopupPreview::Start() {
  // Loaded at once, so the popup opens on this frame.
  if (!UIManager::GetInstance() && !engine::Current().scenes().Load(uiScene, engine::LoadSceneMode::Additive)) {
    // Leaving here keeps `shown_` false, which also keeps Update from running its timer.
    engine::Log::Error("The reward preview cannot open the scene " + uiScene);
    return;
  }
  if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) {
    PanelLayout layout;
    // Each id is paired with a null value, so a panel is named without properties of its own; an
    // id listed twice ends up as one entry.
    for (const std::string& id : basePanels) layout.insert_or_assign(id, nullptr);
    control->SetBasePanels(layout, true);
  }
  ShowBundle(firstIds, firstAmounts, {}, true);
  shown_ = true;
}

void RewardPopupPreview::Update() {
  // Time counts only between the first bundle's showing and its closing; afterwards Update has
  // nothing left to do.
  if (!shown_ || firstClosed_) return;
  elapsed_ += engine::Current().time().deltaTime;
  // With closeAfterSeconds at 1 and frames of 0.25 seconds, the fourth counted frame hides the
  // popup.
  if (elapsed_ < closeAfterSeconds) return;
  // Set before Hide, so the popup is hidden from here once only, and the second bundle stays open
  // until something else closes it.
  firstClosed_ = true;
  UIViews::Popup::Reward.Hide();
}

void RewardPopupPreview::ShowBundle(const std::vector<std::string>& ids, const std::vector<double>& amounts,
                                    const std::string& title, bool showSecondOnClose) {
  OrderedMap<std::string, RewardEntry> currencies;
  // Ids and amounts are paired by index and the longer list's tail is dropped: three ids with two
  // amounts give two rewards. A repeated id keeps its last amount.
  for (size_t i = 0; i < ids.size() && i < amounts.size(); ++i)
    currencies.insert_or_assign(ids[i], RewardViewModel::FromAmount(amounts[i]));
  FlyingObjectHelper::CreateFlyingObjects(currencies);
  // The close callback outlives this call, so it holds a Ref and tests it before use, not a bare
  // `this`. The setup lambda captures locals by reference and is therefore good only while Show
  // runs.
  engine::Ref<RewardPopupPreview> self(this);
  UIViews::Popup::Reward.Show([&](RewardPopupProperties& p) {
    p.title = title;
    p.currencies = currencies;
    p.autoOpen = true;
    if (showSecondOnClose)
      p.onClose = [self] {
        if (self) self->ShowBundle(self->secondIds, self->secondAmounts, self->secondTitle, false);
      };
  });
}
