#pragma once

#include "framework/script/PendingVelkScriptFunction.h"

// The registered script functions whose features are not built yet, under
// their final class names, grouped by the folder they will live in. When a
// feature lands, its real class replaces the line here and the registration
// table includes the feature's header instead.

// Equipment and combat: game/combat/

// World map, islands and chapters: game/map/

// Live-ops events and mini-games: game/events/

// Shop, offers, passes, funds and daily rewards: game/shop/
