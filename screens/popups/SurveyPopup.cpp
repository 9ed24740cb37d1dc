/*
 * Presents a survey invitation with its rewards sorted by kind, and handles the two ways out of
 * it: the browser, or a popup that asks whether to skip. OnBeforeAppear turns the properties'
 * reward bundle into objects owned by rewards_, and the list reads them as raw pointers through
 * Rewards(), so each change of rewards_ is followed by a "Rewards" notification. Showing is
 * recorded by survey key, rewarding by address. Both ways out copy what the next popup needs out
 * of properties and then call Close().
 */
#include "screens/popups/SurveyPopup.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/lists/ListController.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/engagement/surveys/ISurveyHandler.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<SurveyPopupProperties>;
template class UIPopup<SurveyPopupProperties>;

namespace {

// Returns null until GameServices is initialized, so callers test the result. The pointer isn't
// kept between uses: even the reward popup's close callback asks again when it runs.
ISurveyHandler* Handler() {
  return GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::GetService<ISurveyHandler>) : nullptr;
}

// The address comes from the panel server: only a web page goes to the browser.
bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

const engine::FieldTable<SurveyPopupProperties>& SurveyPopupProperties::Fields() {
  using T = SurveyPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("SurveyKey", &T::SurveyKey);
    t.Field("SurveyUrl", &T::SurveyUrl);
    // Registered by name alone, without a member pointer, unlike the two strings above.
    t.Declared("RewardData");
    return t;
  }();
  return table;
}

const engine::FieldTable<SurveyPopup>& SurveyPopup::Fields() {
  using T = SurveyPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<SurveyPopupProperties>::Fields())
                                                 .Field("listController", &T::listController)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("OnOpenSurvey", &T::OnOpenSurvey)
                                                 .Method("OnClose", &T::OnClose);
  return table;
}

// The pointers are borrowed from rewards_ and stay valid only until RebuildRewards or
// OnAfterDisappear clears it.
std::vector<engine::Object*> SurveyPopup::Rewards() const {
  std::vector<engine::Object*> out;
  out.reserve(rewards_.size());
  for (const auto& reward : rewards_) out.push_back(reward.get());
  return out;
}

// Rank 3 takes both ids without a config and configs that are neither item nor currency. The item
// test comes first, so a config carrying both components ranks 0.
int SurveyPopup::RewardRank(const std::string& id) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(id, config) || config == nullptr) return 3;
  if (config->hasItemConfig()) return 0;
  if (!config->hasCurrencyConfig()) return 3;
  // The config's own unique id is searched in preference to the id passed in. A currency whose id
  // contains "blueprint" ranks 1, any other currency 2; the match is case-sensitive.
  const std::string& uid = config->hasUniqueId() ? config->uniqueId().id : id;
  return uid.find("blueprint") != std::string::npos ? 1 : 2;
}

std::vector<std::unique_ptr<RewardValue>> SurveyPopup::RankedRewards(const RewardHelper_RewardData& rewards) {
  std::vector<std::unique_ptr<RewardValue>> values;
  for (const auto& reward : rewards.allRewards) {
    auto value = std::make_unique<RewardValue>();
    value->reward = reward;
    values.push_back(std::move(value));
  }
  // Ranks 2, 0, 3, 0 come out as second, fourth, first, third: the two items keep their bundle
  // order, which a plain sort would not promise.
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    return RewardRank(a->reward.first) < RewardRank(b->reward.first);
  });
  return values;
}

// Without properties the list ends up empty, and the binding is still told, so it cannot go on
// showing the previous survey's rewards.
void SurveyPopup::RebuildRewards() {
  rewards_.clear();
  if (properties) rewards_ = RankedRewards(properties->RewardData);
  OnPropertyChanged("Rewards");
}

void SurveyPopup::OnBeforeAppear() {
  RebuildRewards();
  // This runs at every appearance, so a survey reopened from the skip popup reports the same key
  // again.
  if (ISurveyHandler* handler = Handler(); handler != nullptr && properties)
    handler->AddToShowedSurveys(properties->SurveyKey);
}

void SurveyPopup::OnOpenSurvey() {
  if (!properties) return;
  const std::string url = properties->SurveyUrl;
  if (IsWebAddress(url))
    gameObject()->engine().OpenURL(url);
  else
    Dbg::LogError("Survey address is not a web page: " + url);
  ISurveyHandler* handler = Handler();
  // The check goes by address, not by survey key, so two surveys sharing an address present their
  // rewards once between them.
  if (handler != nullptr && !handler->IsSurveyRewarded(url)) {
    const RewardHelper_RewardData rewards = properties->RewardData;
    FlyingObjectHelper::CreateFlyingObjects(rewards);
    UIViews::Popup::Reward.Show([rewards, url](RewardPopupProperties& p) {
      p.items = rewards.items;
      p.currencies = rewards.currencies;
      p.materials = rewards.materials;
      p.autoOpen = true;
      p.mergeSameItems = true;
      // The address counts as rewarded only when the reward popup closes. The callback owns its
      // copy of the string, because this popup has been told to close by then.
      p.onClose = [url] {
        if (ISurveyHandler* records = Handler()) records->AddToRewardedSurveys(url);
      };
    });
  }
  Close();
}

void SurveyPopup::OnClose() {
  // Copied by value because the back button's action runs after this popup has closed and needs
  // all three fields to show the same survey again.
  const SurveyPopupProperties again = properties ? *properties : SurveyPopupProperties{};
  UIViews::Popup::Generic.Show([again](GenericPopupProperties& p) {
    p.closeOnBackgroundClicked = false;
    p.title = UIHelper::Translate("UI/survey/skip_header");
    p.text = UIHelper::Translate("UI/survey/skip_description");
    GenericPopupProperties::ButtonData back;
    back.text = UIHelper::Translate("UI/survey/skip_back");
    back.color = GenericPopupProperties::ButtonData::ButtonColor::Green;
    back.closePopup = true;
    back.action = [again] {
      UIViews::Popup::Survey.Show([again](SurveyPopupProperties& reopened) {
        reopened.SurveyKey = again.SurveyKey;
        reopened.SurveyUrl = again.SurveyUrl;
        reopened.RewardData = again.RewardData;
      });
    };
    GenericPopupProperties::ButtonData skip;
    skip.text = UIHelper::Translate("UI/survey/skip_continue");
    skip.color = GenericPopupProperties::ButtonData::ButtonColor::Red;
    // Skip has no action: closing the question is all it does, and the survey popup is already on
    // its way out.
    skip.closePopup = true;
    p.buttons = std::vector<GenericPopupProperties::ButtonData>{back, skip};
  });
  Close();
}

// The objects go first and the notification second, so a binding that reads Rewards() again gets
// an empty list.
void SurveyPopup::OnAfterDisappear() {
  rewards_.clear();
  OnPropertyChanged("Rewards");
  if (ListController* list = listController.get()) list->ClearList();
}
