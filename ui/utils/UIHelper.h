#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/rewards/RewardHelper.h"

class ActionQueue;
class FunctionData;
class ILocalizationService;
class RewardPopupProperties;

// Currency texts, and the reward and worker popups for what script runs
// granted.
class UIHelper {
 public:
  using RewardPair = std::pair<std::string, RewardEntry>;

  UIHelper() = delete;

  // The term's translation, or the term itself when it has none (reported
  // missing) or no localization service runs (as in tools and tests).
  static std::string Translate(const std::string& term);
  // The same through a given service.
  static std::string Translate(const std::string& term, ILocalizationService* localization);
  // The inline picture of the currency in rich text; without the currency's
  // configuration, an empty text.
  static std::string GetCurrencyRichText(const std::string& currency);
  // The picture, a space and the amount ("0.##").
  static std::string FormatCurrency(const std::string& currency, double amount);

  // Sums what the runs granted; when anything was, prepares its flights and
  // queues the reward popup, then the worker-info popup of every new worker.
  static RewardHelper::RewardData ShowRewardPopup(const std::string& chestId,
                                                  const std::vector<const FunctionData*>& records,
                                                  const std::function<void(RewardPopupProperties&)>& update = {});
  // Queues the worker-info popup for each worker the entries just gave.
  static void ShowNewWorkers(const std::vector<RewardPair>& entries);

  // The same on a given queue; the forms above use the default one, and
  // queue nothing before the game services exist.
  static RewardHelper::RewardData ShowRewardPopup(ActionQueue* queue, const std::string& chestId,
                                                  const std::vector<const FunctionData*>& records,
                                                  const std::function<void(RewardPopupProperties&)>& update = {});
  static void ShowNewWorkers(ActionQueue* queue, const std::vector<RewardPair>& entries);
};
