/*
 * Keeps the invite track in step with the invite service: the counts and a list with one entry for
 * each count from 1 to the maximum. Initialize subscribes to two events of the service and builds
 * the track; from then on a new install or a claim refreshes its own count and rebuilds the list.
 * Both the destructor and OnDestroy unsubscribe, since the handlers point at this object.
 */
#include "screens/popups/InviteViewModel.h"

#include <algorithm>
#include <string>

#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/invites/InviteHelper.h"

const engine::FieldTable<InviteViewModel>& InviteViewModel::Fields() {
  using T = InviteViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("InviteCount", &T::InviteCount)
                                                 .Property("InviteCountMax", &T::InviteCountMax)
                                                 .Property("LastClaimedInviteCount", &T::LastClaimedInviteCount)
                                                 .Property("Rewards", &T::Rewards);
  return table;
}

InviteViewModel::~InviteViewModel() { Unsubscribe(); }

// The service outlives the screens, but a view model that goes must not
// leave its handlers behind.
void InviteViewModel::OnDestroy() { Unsubscribe(); }

void InviteViewModel::Unsubscribe() {
  // A service the game services already destroyed has no handlers to remove.
  if (subscribed_ != nullptr && InviteHelper::Service() == subscribed_) {
    subscribed_->OnInviteInstallReceived.Unsubscribe({this, &InviteViewModel::OnInviteInstallReceived});
    subscribed_->OnClaimRewardUpdated.Unsubscribe({this, &InviteViewModel::OnClaimRewardUpdated});
  }
  // Cleared even when the service is gone, so a later Initialize subscribes afresh and a second
  // call here does nothing.
  subscribed_ = nullptr;
  initialized = false;
}

void InviteViewModel::Initialize(const BindingValue& arg) {
  ViewModelBase::Initialize(arg);
  IInviteService* invites = InviteHelper::Service();
  // Once per service: the game services may have been built again since.
  if (initialized && invites != subscribed_) Unsubscribe();
  if (!initialized && invites != nullptr) {
    initialized = true;
    subscribed_ = invites;
    invites->OnInviteInstallReceived.Subscribe({this, &InviteViewModel::OnInviteInstallReceived});
    invites->OnClaimRewardUpdated.Subscribe({this, &InviteViewModel::OnClaimRewardUpdated});
  }
  // Without a service both counts read 0, yet the track is still built.
  inviteCount_ = invites != nullptr ? static_cast<int32_t>(invites->TotalInviteCount()) : 0;
  lastClaimedInviteCount_ = invites != nullptr ? static_cast<int32_t>(invites->LastClaimedInviteCount()) : 0;
  OnPropertyChanged("InviteCount");
  OnPropertyChanged("LastClaimedInviteCount");
  UpdateContent();
}

std::vector<UIListBinder::ListBindingIndexData*> InviteViewModel::Rewards() const {
  std::vector<UIListBinder::ListBindingIndexData*> entries;
  entries.reserve(rewards_.size());
  // The raw pointers belong to rewards_ and die at the next UpdateContent, so holders must fetch
  // the list again when Rewards is announced.
  for (const auto& entry : rewards_) entries.push_back(entry.get());
  return entries;
}

std::vector<int32_t> InviteViewModel::TemplateIndices() const {
  std::vector<int32_t> indices;
  for (const auto& entry : rewards_) indices.push_back(entry->index);
  return indices;
}

void InviteViewModel::UpdateContent() {
  rewards_.clear();
  const ConfigContext& config = Contexts::sharedInstance().config();
  // The track never shrinks while the screen lives.
  inviteCountMax_ = std::max(inviteCountMax_, InviteHelper::LargestRewardedCount());
  OnPropertyChanged("InviteCountMax");
  // Starts at 1, so a maximum of 0 leaves the track empty.
  for (int32_t count = 1; count <= inviteCountMax_; ++count) {
    const bool rewarded =
        config.hasInviteRewardConfig() && config.inviteRewardConfig().inviteRewardPoolDict.contains(count);
    // With rewards at 3 and 5 and a maximum of 5, the five entries get templates 0, 0, 1, 0 and 2.
    const int32_t templateIndex = rewarded ? (count == inviteCountMax_ ? 2 : 1) : 0;
    rewards_.push_back(std::make_unique<UIListBinder::ListBindingIndexData>(BindingValue(count), templateIndex));
  }
  // Announced once the list is complete, so a listener that reads it at once gets the full track.
  OnPropertyChanged("Rewards");
}

void InviteViewModel::OnInviteInstallReceived() {
  IInviteService* invites = InviteHelper::Service();
  // Read back from the service rather than counted up, so a missed or repeated event cannot make
  // the number drift.
  inviteCount_ = invites != nullptr ? static_cast<int32_t>(invites->TotalInviteCount()) : 0;
  OnPropertyChanged("InviteCount");
  UpdateContent();
  Dbg::Log("Invite install received " + std::to_string(inviteCount_));
}

void InviteViewModel::OnClaimRewardUpdated() {
  IInviteService* invites = InviteHelper::Service();
  lastClaimedInviteCount_ = invites != nullptr ? static_cast<int32_t>(invites->LastClaimedInviteCount()) : 0;
  OnPropertyChanged("LastClaimedInviteCount");
  UpdateContent();
  Dbg::Log("Invite claim updated " + std::to_string(lastClaimedInviteCount_));
}
