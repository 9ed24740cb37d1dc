#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"

// Every live-ops event popup is built; the hook stays for the next least one.
void RegisterLeastEventFrames(engine::TypeRegistry&) {}
