#pragma once

#include <cstdint>
#include <functional>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"

class SaveService;

// Connects the cloud save to the game: the choice between local and cloud
// data, the restart on recovered data, the different-device popup, and the
// silent uploads that follow enough progress (upload points).
class FirebaseSaveSyncHandlerService final : public AbstractService,
                                             public IAnyPlayerLevelListener,
                                             public IAnyCurrencyListener,
                                             public IAnyNewItemListener {
 public:
  using ReloadGame = std::function<void(const FirebaseSaveSyncService::Completion&)>;

  static constexpr int32_t PurchasePoints = 200;
  static constexpr int32_t PlayerLevelPoints = 20;
  static constexpr int32_t NewItemPoints = 2;
  static constexpr int32_t DiamondPoints = 2;
  static constexpr int32_t TokenPoints = 1;
  static constexpr int32_t MinTriggerPoints = 30;
  static constexpr int32_t MaxTriggerPoints = 200;
  static constexpr double TriggerInterval = 120;

  FirebaseSaveSyncHandlerService(FirebaseSaveSyncService* saveSyncService, SaveService* saveService);

  void OnInit() override;
  void OnDestroy() override;

  // The restart in place; the composition root fills it, since only it
  // reaches the scenes. Empty: a recover replaces the data and stops there.
  ReloadGame reloadGame;

  void BeforeUpload();
  // A store purchase went through; the composition root connects the store.
  void PurchaseSucceeded();
  void OnAnyPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;
  void OnAnyCurrency(MetaEntity* entity, double amount) override;
  void OnAnyNewItem(MetaEntity* entity) override;
  void IncreaseUploadPoints(int32_t points);

  int32_t TriggerUploadPoints() const { return triggerUploadPoints; }

 private:
  void StartRecover(const FirebaseSaveSyncService::Payload& payload);
  void ConfirmToRecoverCloudData(const FirebaseSaveSyncService::Payload& payload);
  void OpenPlayingOnDifferentDevicePopup(const FirebaseSaveSyncService::Payload& payload);
  void StartReloadGame(const FirebaseSaveSyncService::Completion& done);
  // The cloud save's answer whether an upload may go now, asked at most once
  // a frame: a burst of currency changes asks it once.
  bool UploadsAllowed();

  FirebaseSaveSyncService* saveSyncService;
  SaveService* saveService;
  int32_t triggerUploadPoints = 0;
  // The minimum time: the first trigger of a run is never held back.
  DateTime lastTrigger;
  entities::EntityHandle<MetaEntity> metaListener;
  int64_t checkedFrame = -1;
  bool checkedAllowed = false;
};
