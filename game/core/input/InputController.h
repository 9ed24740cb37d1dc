#pragma once

#include "platform/engine/Behaviour.h"

// Turns the engine's touches into input entities each frame; the input
// systems that read them come with the game core's input.
class InputController final : public engine::Behaviour {};
