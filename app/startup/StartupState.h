/*
 * Defines the start-up machine's states and the two events they can send, and joins both into the
 * base type of the state classes.
 */
#pragma once

#include <cstdint>

#include "app/fsm/FSMState.h"

enum class StartupState : int32_t {
  InitializeApp = 0,
  InitializeAppServices = 1,
  InitializeGameServices = 2,
  LoadUIScene = 3,
  LoadConfigData = 4,
  LoadSaveData = 5,
  LoadPlayerData = 6,
  StartGame = 7,
  Failed = 8,
};

enum class StartupStateEvent : int32_t { Success = 0, Fail = 1 };

const char* ToString(StartupState state);
const char* ToString(StartupStateEvent e);

using StartupFSMState = FSMState<StartupState, StartupStateEvent>;
