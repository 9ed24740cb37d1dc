#pragma once

#include "ui/panels/UIPanelProperties.h"

// What the level bottom panel is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(LevelBottomPanelProperties, UIPanelProperties)
