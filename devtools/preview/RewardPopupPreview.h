#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

// Opens the UI scene beside its own and plays two rewards in a row, so the
// reward popup can be looked at without playing to it: the first bundle
// shows, closes after `closeAfterSeconds` and sends its flights to the
// counters; the second opens at once and counts up while they fly.
class RewardPopupPreview final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(RewardPopupPreview)
  std::string uiScene = "UI";
  // Seeds the shared draws (the flights' delays and paths) so the picture
  // repeats; below 0 the run's own draws stay.
  int32_t seed = -1;
  std::vector<std::string> dataFiles;
  std::vector<std::string> basePanels;
  float closeAfterSeconds = 1;
  // Each bundle: currency ids with their amounts, in order.
  std::vector<std::string> firstIds;
  std::vector<double> firstAmounts;
  std::vector<std::string> secondIds;
  std::vector<double> secondAmounts;
  std::string secondTitle;

  bool isShown() const { return shown_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowBundle(const std::vector<std::string>& ids, const std::vector<double>& amounts, const std::string& title,
                  bool showSecondOnClose);

  float elapsed_ = 0;
  bool firstClosed_ = false;
  bool shown_ = false;
};
