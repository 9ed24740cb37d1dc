#pragma once

#include <cstdint>

enum class GenerateLinkFailReason : int32_t { Unknown = 0, ProviderIdNotFound = 1 };
enum class CreateInviteClaimFailReason : int32_t { Unknown = 0, AlreadyReferenced = 1 };
enum class GetInviteClaimsFailReason : int32_t { Unknown = 0, NotFound = 1 };
enum class GetLastInviteClaimFailReason : int32_t { Unknown = 0, NotFound = 1 };
// One reward of the invite track as the screen shows it.
enum class InviteRewardState : int32_t { NON_CLAIMABLE = 0, CLAIMABLE = 1, CLAIMED = 2, CLAIMING = 3 };
