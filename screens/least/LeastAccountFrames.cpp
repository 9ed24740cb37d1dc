#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"

// The account screens all have popups of their own now.
void RegisterLeastAccountFrames(engine::TypeRegistry& registry) { (void)registry; }
