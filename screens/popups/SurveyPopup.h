#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/popups/SurveyPopupProperties.h"
#include "ui/frames/UIPopup.h"

class ListController;
class RewardValue;

// Compiled once, in SurveyPopup.cpp.
extern template class UIFrame<SurveyPopupProperties>;
extern template class UIPopup<SurveyPopupProperties>;

// Invites the player to a panel survey in the browser and shows what it
// pays; the first open of an address presents the rewards.
class SurveyPopup final : public UIPopup<SurveyPopupProperties> {
  ENGINE_REFLECT(SurveyPopup)
  engine::Ref<ListController> listController;

  std::vector<engine::Object*> Rewards() const;

  void OnOpenSurvey();
  void OnClose();
  bool Back() override {
    OnClose();
    return true;
  }

  // Items first, then blueprint currencies, other currencies and the rest.
  static int RewardRank(const std::string& id);
  // The bundle's rewards as list values in that order; equal ranks keep theirs.
  static std::vector<std::unique_ptr<RewardValue>> RankedRewards(const RewardHelper_RewardData& rewards);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void RebuildRewards();
  std::vector<std::unique_ptr<RewardValue>> rewards_;
};
