#pragma once

// Defines the registry handles whose properties live above the core, and
// adds them to UIViews's list; the scene types' installation calls it.
void RegisterScreenViews();
