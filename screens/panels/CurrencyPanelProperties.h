#pragma once

#include "ui/panels/UIPanelProperties.h"

// What the currency panel is shown with; no fields of its own yet.
UI_EMPTY_PROPERTIES(CurrencyPanelProperties, UIPanelProperties)
