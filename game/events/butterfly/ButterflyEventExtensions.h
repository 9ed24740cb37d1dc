#pragma once

#include <cstdint>
#include <string>

class ConfigEntity;
class MetaContext;
struct ButterflyEventConfigComponent_VisualData;

namespace ButterflyEventExtensions {

inline constexpr const char* kUniqueId = "butterfly_event_data";
inline constexpr const char* kFlyingObject = "Prefabs/UI/FlyingObjects/ButterflyObject";
inline constexpr const char* kIconTarget = "butterfly_event_icon";

// Starts a new butterfly event for the loaded world, in place of any old
// one, at level 1 with the next look; nothing when the world names none.
void CreateButterflyEvent(MetaContext& meta);
// The loaded world's butterfly-event configuration, or null; a world that
// names a configuration that is none is an error.
ConfigEntity* GetCurrentConfig();
// The look of the current event (the first without one); false without a
// configuration or looks.
bool GetVisualInfo(ButterflyEventConfigComponent_VisualData& out);
// The seed a level's reward is drawn with, in the preview as when paid.
int32_t RewardSeed(int32_t eventIndex, int32_t level);
// "bfly_funnel" for the current event; nothing without one.
void SendAnalytics(const std::string& type);

}  // namespace ButterflyEventExtensions
