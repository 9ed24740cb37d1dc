#pragma once

#include "ui/panels/UIPanelProperties.h"

// What the orders panel is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(OrdersPanelProperties, UIPanelProperties)
