#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/binders/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"

class IInviteService;

// The invite track: how many joined, the last claimed count and one entry
// per invite count up to the largest rewarded one (template 2 for that
// last reward, 1 for another reward, 0 for a count without one).
class InviteViewModel final : public ViewModelBase {
  ENGINE_REFLECT(InviteViewModel)
  ~InviteViewModel() override;

  void Initialize(const BindingValue& arg) override;

  int32_t InviteCount() const { return inviteCount_; }
  int32_t InviteCountMax() const { return inviteCountMax_; }
  int32_t LastClaimedInviteCount() const { return lastClaimedInviteCount_; }
  std::vector<UIListBinder::ListBindingIndexData*> Rewards() const;
  // The template index of each entry, in order.
  std::vector<int32_t> TemplateIndices() const;

  void UpdateContent();

 protected:
  void OnDestroy() override;

 private:
  void OnInviteInstallReceived();
  void OnClaimRewardUpdated();
  void Unsubscribe();

  IInviteService* subscribed_ = nullptr;
  bool initialized = false;
  int32_t inviteCount_ = 0;
  int32_t inviteCountMax_ = 0;
  int32_t lastClaimedInviteCount_ = 0;
  std::vector<std::unique_ptr<UIListBinder::ListBindingIndexData>> rewards_;
};
