#pragma once

#include <optional>
#include <string>

#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class ActionQueue;
class ConfigEntity;
class Contexts;
class TutorialService;
struct FlowEventArgs;

// When play comes to rest on the main island (a popup closed, a tutorial
// flow ended, a queued action completed) opens at most one special offer
// the player has not seen or that is due again, queues the invite popup
// once, and shows the rotating offer on the day's second level-up, at the
// next rest when another offer opened in the same one.
class ShowSpecialOffersSystem final : public entities::IInitializeSystem, public entities::ITearDownSystem {
 public:
  static constexpr const char* kTag = "special_offer";
  static constexpr const char* kChapterQueue = "chapter";

  explicit ShowSpecialOffersSystem(Contexts& contexts) : contexts_(contexts) {}

  void Initialize() override;
  void TearDown() override;

  void ShowOffer();

 private:
  void OnPopupClose(const std::string&) { ShowOffer(); }
  void OnFlowEnded(TutorialService*, const FlowEventArgs&) { ShowOffer(); }
  void OnActionCompleted(ActionQueue*) { ShowOffer(); }
  bool IsResting() const;
  // The id of the offer it opened, if any.
  std::optional<std::string> ShowDueOffer();
  void Show(const ConfigEntity& product, bool record);

  Contexts& contexts_;
  TutorialService* tutorial_ = nullptr;
  ActionQueue* defaultQueue_ = nullptr;
  ActionQueue* chapterQueue_ = nullptr;
  bool popupsSubscribed_ = false;
};
