#pragma once

// Adds the registry handles whose properties live above the core (the
// features' and the screens') to UIViews's list; the scene types'
// installation calls it.
void RegisterScreenViews();
