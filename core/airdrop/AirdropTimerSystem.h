#pragma once

#include <optional>

#include "framework/utils/DateTime.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class ConfigContext;
class Contexts;
class ITimeService;
class MetaContext;
class SaveService;
enum class AirdropState : int32_t;

// Runs the airdrop's schedule on universal time: the event window of the
// configuration, occurrences at the cron's starts, each visible for the
// configured seconds. Every change of state is written to the player's
// AirdropTimer and saved; each new occurrence gets a new seed.
class AirdropTimerSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  // Takes the time and save services of the game services.
  explicit AirdropTimerSystem(Contexts& contexts);
  // `save` may be null: then nothing is saved.
  AirdropTimerSystem(Contexts& contexts, ITimeService* time, SaveService* save);

  void Initialize() override;
  void Execute() override;

 private:
  bool Start();
  void ProcessState();
  void ComputeOccurrence(DateTime now);
  bool IsSoldOut() const;
  void Publish();

  ConfigContext& config_;
  MetaContext& meta_;
  ITimeService* time_;
  SaveService* save_;
  bool started_ = false;
  bool warned_ = false;

  DateTime startTime_;
  DateTime endTime_;
  std::optional<DateTime> lastStartTime_;
  int32_t airdropSeed_ = 0;
  AirdropState lastState_{};
  AirdropState currentState_{};
};
