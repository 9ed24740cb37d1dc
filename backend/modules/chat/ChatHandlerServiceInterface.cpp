#include "backend/modules/chat/ChatHandlerServiceInterface.h"

// The shell is all inline; this unit keeps it compiled.
