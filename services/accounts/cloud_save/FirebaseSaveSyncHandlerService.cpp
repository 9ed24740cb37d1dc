/*
 * Sits between the cloud save service and the game. It forwards the service's events to the popup
 * helpers and the game restart, and has the game's records saved before an upload reads the
 * database. In the other direction it listens to level, currency and item changes and to
 * purchases, turns them into points, and requests a silent upload once enough have gathered.
 * OnInit connects everything and OnDestroy takes it apart again, so the cloud save service has to
 * live until OnDestroy.
 */
#include "services/accounts/cloud_save/FirebaseSaveSyncHandlerService.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "save/SaveService.h"
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"
#include "services/accounts/cloud_save/FirebaseRecoverHelper.h"

using Payload = FirebaseSaveSyncService::Payload;
using PayloadHandler = Event<const Payload&>::Handler;

FirebaseSaveSyncHandlerService::FirebaseSaveSyncHandlerService(FirebaseSaveSyncService* saveSync, SaveService* save)
    : saveSyncService(saveSync), saveService(save) {}

void FirebaseSaveSyncHandlerService::OnInit() {
  // Each handler is an object and method pair. OnDestroy builds the same pairs again to
  // unsubscribe, so a subscription added here needs its counterpart there.
  saveSyncService->OnStartRecover.Subscribe(PayloadHandler(this, &FirebaseSaveSyncHandlerService::StartRecover));
  saveSyncService->OnStartReloadGame.Subscribe(Event<const FirebaseSaveSyncService::Completion&>::Handler(
      this, &FirebaseSaveSyncHandlerService::StartReloadGame));
  saveSyncService->OnPlayingAtDifferentDevice.Subscribe(
      PayloadHandler(this, &FirebaseSaveSyncHandlerService::OpenPlayingOnDifferentDevicePopup));
  saveSyncService->OnDecideBetweenLocalOrCloudData.Subscribe(
      PayloadHandler(this, &FirebaseSaveSyncHandlerService::ConfirmToRecoverCloudData));
  saveSyncService->OnBeforeUploadSaveData.Subscribe(
      Event<>::Handler(this, &FirebaseSaveSyncHandlerService::BeforeUpload));
  // The component listeners hang on an entity of their own in the meta context. It is kept through
  // a handle so OnDestroy can remove it.
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
  listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
  listener->AddAnyNewItemListener(static_cast<IAnyNewItemListener*>(this));
  metaListener = entities::EntityHandle<MetaEntity>(listener);
  Status = ServiceStatus::INITIALIZED;
}

void FirebaseSaveSyncHandlerService::OnDestroy() {
  saveSyncService->OnStartRecover.Unsubscribe(PayloadHandler(this, &FirebaseSaveSyncHandlerService::StartRecover));
  saveSyncService->OnStartReloadGame.Unsubscribe(Event<const FirebaseSaveSyncService::Completion&>::Handler(
      this, &FirebaseSaveSyncHandlerService::StartReloadGame));
  saveSyncService->OnPlayingAtDifferentDevice.Unsubscribe(
      PayloadHandler(this, &FirebaseSaveSyncHandlerService::OpenPlayingOnDifferentDevicePopup));
  saveSyncService->OnDecideBetweenLocalOrCloudData.Unsubscribe(
      PayloadHandler(this, &FirebaseSaveSyncHandlerService::ConfirmToRecoverCloudData));
  saveSyncService->OnBeforeUploadSaveData.Unsubscribe(
      Event<>::Handler(this, &FirebaseSaveSyncHandlerService::BeforeUpload));
  // The entity may already be gone when the service is destroyed, in which case the handle gives
  // null and there is nothing left to destroy.
  if (MetaEntity* listener = metaListener.Get()) listener->Destroy();
  metaListener.Reset();
  Status = ServiceStatus::DESTROYED;
}

void FirebaseSaveSyncHandlerService::BeforeUpload() {
  // The records the game keeps in memory go into the database first.
  if (saveService != nullptr) saveService->SaveAll();
}

// A purchase is worth 200 points, which equals MaxTriggerPoints, so when uploads are allowed it
// triggers one at once, even within the 120 seconds after the last trigger.
void FirebaseSaveSyncHandlerService::PurchaseSucceeded() { IncreaseUploadPoints(PurchasePoints); }

void FirebaseSaveSyncHandlerService::OnAnyPlayerLevel(MetaEntity*, int32_t) { IncreaseUploadPoints(PlayerLevelPoints); }

void FirebaseSaveSyncHandlerService::OnAnyNewItem(MetaEntity*) { IncreaseUploadPoints(NewItemPoints); }

// The amount is ignored: a change earns the same points whether large or small, gain or loss.
void FirebaseSaveSyncHandlerService::OnAnyCurrency(MetaEntity* entity, double) {
  if (entity == nullptr || !entity->hasUniqueId()) return;
  const std::string& id = entity->uniqueId().id;
  // Diamonds are recognised by id before the config is consulted; other currencies count only when
  // their config carries the "token" tag.
  if (id == "diamond") return IncreaseUploadPoints(DiamondPoints);
  ConfigEntity* config = nullptr;
  if (ConfigManager::TryGetConfig(id, config) && config != nullptr && TagExtensions::HasTag(*config, "token"))
    IncreaseUploadPoints(TokenPoints);
}

bool FirebaseSaveSyncHandlerService::UploadsAllowed() {
  const int64_t frame = engine::Engine::Current().time().frameCount;
  if (frame != checkedFrame) {
    checkedFrame = frame;
    // Forced, so the minimum interval between uploads does not count here; the points have their
    // own timing. Without the progress override, an upload is still refused when the local event
    // index has not passed the cloud's.
    checkedAllowed = saveSyncService->CanSaveDataToCloud(true, false) == FirebaseSaveSyncError::None;
  }
  return checkedAllowed;
}

void FirebaseSaveSyncHandlerService::IncreaseUploadPoints(int32_t points) {
  // Points earned while uploads are refused are dropped, not saved up for later.
  if (!UploadsAllowed()) return;
  triggerUploadPoints += points;
  if (triggerUploadPoints < MinTriggerPoints) return;
  const DateTime now = DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
  // With 30 to 199 points the trigger waits until more than 120 seconds have passed since the last
  // one; 200 points go through regardless. So 45 points after 60 seconds are kept and keep
  // growing, and the next gain after the interval releases them.
  if (now.SecondsSince(lastTrigger) <= TriggerInterval && triggerUploadPoints < MaxTriggerPoints) return;
  // The count starts over whatever becomes of the upload, so a failed one is not retried from here
  // until new points gather.
  triggerUploadPoints = 0;
  Dbg::Log("Triggered cloud save.");
  FirebaseCloudSaveHelper::CloudSave(*saveSyncService, true);
  lastTrigger = now;
  // The upload now running refuses the next; ask again.
  checkedFrame = -1;
}

void FirebaseSaveSyncHandlerService::StartRecover(const Payload& payload) {
  FirebaseRecoverHelper::StartRecover(*saveSyncService, payload);
}

void FirebaseSaveSyncHandlerService::ConfirmToRecoverCloudData(const Payload& payload) {
  FirebaseRecoverHelper::ConfirmToRecoverCloudData(*saveSyncService, payload);
}

void FirebaseSaveSyncHandlerService::OpenPlayingOnDifferentDevicePopup(const Payload& payload) {
  FirebaseCloudSaveHelper::OpenPlayingOnDifferentDevicePopup(payload);
}

void FirebaseSaveSyncHandlerService::StartReloadGame(const FirebaseSaveSyncService::Completion& done) {
  // The completion is passed on for the restart to call when it is done; with no restart set, it
  // is never called from here.
  if (reloadGame) reloadGame(done);
}
