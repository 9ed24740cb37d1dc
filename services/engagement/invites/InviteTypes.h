#pragma once

#include <cstdint>

enum class GenerateLinkFailReason : int32_t { Unknown = 0, ProviderIdNotFound = 1 };
enum class CreateInviteClaimFailReason : int32_t { Unknown = 0, AlreadyReferenced = 1 };
enum class GetInviteClaimsFailReason : int32_t { Unknown = 0, NotFound = 1 };
enum class GetLastInviteClaimFailReason : int32_t { Unknown = 0, NotFound = 1 };
