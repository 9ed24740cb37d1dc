/*
 * Works out the state of one invite count, previews a randomly drawn reward for it and claims that
 * reward through the invite service. UpdateStatus draws an alternative and a seed, then runs the
 * script functions in a sandbox to fill the preview. ClaimRewards sends copies of both along with
 * the request, and the success answer runs the same functions with the same seed, this time as the
 * grant. Either answer refreshes the state afterwards, provided the view model still exists.
 */
#include "screens/popups/InviteRewardViewModel.h"

#include <limits>
#include <utility>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/ConfigContext.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "platform/engine/Engine.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/invites/InviteHelper.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

const engine::EnumInfo& InviteRewardStateNames() {
  static const engine::EnumInfo info{"InviteRewardState",
                                     {{"NON_CLAIMABLE", 0}, {"CLAIMABLE", 1}, {"CLAIMED", 2}, {"CLAIMING", 3}}};
  return info;
}

const engine::FieldTable<InviteRewardViewModel>& InviteRewardViewModel::Fields() {
  using T = InviteRewardViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("inviteCount", &T::InviteCount)
          .Property("HasReward", &T::HasReward)
          .Property<InviteRewardState, InviteRewardState>("State", &T::State, nullptr, &InviteRewardStateNames())
          .Property("Rewards", &T::Rewards)
          .Method("ClaimRewards", &T::ClaimRewards);
  return table;
}

namespace {

// Shared by the preview and the grant so that both run the functions in the same order, which
// equal results from one seed depend on; empty pointers are skipped.
void Run(const InviteRewardViewModel::Functions& functions, FunctionData& data) {
  for (const auto& function : functions)
    if (function) function->Execute(&data);
}

const char* StateName(InviteRewardState state) {
  switch (state) {
    case InviteRewardState::NON_CLAIMABLE: return "NON_CLAIMABLE";
    case InviteRewardState::CLAIMABLE: return "CLAIMABLE";
    case InviteRewardState::CLAIMED: return "CLAIMED";
    case InviteRewardState::CLAIMING: return "CLAIMING";
  }
  return "NON_CLAIMABLE";
}

// Grants the alternative the entry previewed, shows it and reports the claim.
void Grant(int32_t inviteCount, const InviteRewardViewModel::Functions& functions, int32_t seed) {
  Dbg::Log("Claimed reward");
  FunctionData data;
  data.source = InviteRewardViewModel::RewardSource;
  data.seed = seed;
  Run(functions, data);
  // What was granted is read back from the data the functions ran on, so this has to follow Run.
  const RewardHelper::RewardData granted = RewardHelper::GetRewardData(&data);
  if (RewardHelper::HasAnyReward(granted)) {
    UIHelper::ShowRewardPopup(std::string(), {&data}, [materials = granted.materials](RewardPopupProperties& p) {
      p.materials = materials;
      p.mergeSameItems = false;
    });
  }
  // Reporting is optional: without a locator or an analytics service the grant still stands and
  // just goes unreported.
  if (AppServices::GetLocator() != nullptr)
    if (IAnalyticsService* analytics = AppServices::Analytics())
      analytics->TrackCustomEvent("invite_reward", Json{{"claimed_invite_count", inviteCount}},
                                  AnalyticsEventType::Standard);
}

void ShowClaimFailure() {
  UIViews::Popup::Generic.Show([](GenericPopupProperties& p) {
    p.title = "Error";
    p.text = "Could not claimed reward";
    GenericPopupProperties::ButtonData ok;
    ok.text = "Ok";
    ok.closePopup = true;
    p.buttons = std::vector<GenericPopupProperties::ButtonData>{ok};
  });
}

}  // namespace

InviteRewardViewModel::~InviteRewardViewModel() {
  // Clears the pointer that pending claim answers look through, so none of them reaches this
  // object.
  if (self_) *self_ = nullptr;
}

void InviteRewardViewModel::Initialize(const BindingValue& arg) {
  const int32_t* count = arg.get<int32_t>();
  if (count == nullptr) return;
  inviteCount = *count;
  UpdateStatus();
}

void InviteRewardViewModel::UpdateStatus() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  const auto* pool = config.hasInviteRewardConfig() ? &config.inviteRewardConfig().inviteRewardPoolDict : nullptr;
  // The empty iterator merely gives both branches one type; the pool check on the next line keeps
  // it from being compared.
  const auto entry = pool != nullptr ? pool->find(inviteCount) : decltype(pool->find(inviteCount)){};
  hasReward_ = pool != nullptr && entry != pool->end();
  IInviteService* invites = InviteHelper::Service();
  const std::vector<int64_t> claimed = invites != nullptr ? invites->ClaimedInviteCounts() : std::vector<int64_t>{};
  const int64_t total = invites != nullptr ? invites->TotalInviteCount() : 0;
  // The claimed check comes first because a claimed count can also be a reached one: for count 5
  // and a total of 7, an unclaimed entry is CLAIMABLE and a claimed one CLAIMED.
  if (invites != nullptr && invites->IsRewardClaimed(inviteCount))
    state_ = InviteRewardState::CLAIMED;
  else if (total >= inviteCount)
    state_ = InviteRewardState::CLAIMABLE;
  else
    state_ = InviteRewardState::NON_CLAIMABLE;
  std::string joined;
  for (const int64_t c : claimed) joined += (joined.empty() ? "" : ",") + std::to_string(c);
  Dbg::Log("Invite Count: " + std::to_string(inviteCount) + " Claimed Invites: " + joined +
           " Total Invite Count: " + std::to_string(total) + " State: " + StateName(state_));
  OnPropertyChanged("inviteCount");
  OnPropertyChanged("State");
  OnPropertyChanged("HasReward");

  // The old functions go first, so an entry without alternatives keeps nothing from an earlier
  // draw.
  rewards.clear();
  if (hasReward_ && !entry->second.empty()) {
    engine::Random& random = engine::Engine::Current().random();
    const auto& alternatives = entry->second;
    // With three alternatives this asks for Range(0, 3), so the upper bound must be exclusive for
    // the index to stay within 0 to 2.
    rewards = alternatives[static_cast<size_t>(random.Range(0, static_cast<int32_t>(alternatives.size())))];
    // The preview and the grant run on one seed, so random rewards match too.
    seed_ = random.Range(0, std::numeric_limits<int32_t>::max());
    FunctionData preview;
    preview.isSandbox = true;
    preview.seed = seed_;
    Run(rewards, preview);
    rewardValues_.Set(RewardHelper::GetRewardData(&preview).allRewards);
  } else {
    rewardValues_.Set({});
  }
  OnPropertyChanged("Rewards");
}

void InviteRewardViewModel::ClaimRewards() {
  IInviteService* invites = InviteHelper::Service();
  // While the state is CLAIMING further presses are dropped, so a double press sends one request.
  if (invites == nullptr || state_ == InviteRewardState::CLAIMING) return;
  // Made at the first claim and kept for later ones; the callbacks hold it weakly, so they do not
  // keep it alive.
  if (!self_) self_ = std::make_shared<InviteRewardViewModel*>(this);
  const std::weak_ptr<InviteRewardViewModel*> entry = self_;
  state_ = InviteRewardState::CLAIMING;
  OnPropertyChanged("State");
  const int32_t count = inviteCount;
  // Count, functions and seed are copied into the answer, since an update in the meantime draws
  // another alternative and seed.
  invites->ClaimInviteReward(
      count,
      [entry, count, functions = rewards, seed = seed_](const backend_base::InviteClaim&) {
        Grant(count, functions, seed);
        if (const auto self = entry.lock(); self && *self) (*self)->UpdateStatus();
      },
      [entry](CreateInviteClaimFailReason) {
        ShowClaimFailure();
        if (const auto self = entry.lock(); self && *self) (*self)->UpdateStatus();
      });
}
