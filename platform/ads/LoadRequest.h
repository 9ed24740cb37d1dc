#pragma once

#include <string>
#include <string_view>

namespace ads {

// The body of a load request: {"age_restricted", "consent", "format",
// "unit", "user_id"}, byte for byte as the JSON library writes that object
// (keys in order, no spaces). It is written over `out`, which keeps its
// room, so a retry of the same unit allocates nothing.
void WriteLoadRequest(std::string& out, std::string_view unit, std::string_view format, bool consent,
                      std::string_view userId, bool ageRestricted);

}  // namespace ads
