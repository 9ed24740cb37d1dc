#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

// Opens the UI scene beside its own and plays a dialogue in the dialogue
// popup, so the story's lines can be read without playing to them. With
// `advanceEverySeconds` above 0 it taps on by itself at that pace.
class StoryPreview final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(StoryPreview)
  std::string uiScene = "UI";
  std::string dialogue;
  std::vector<std::string> dataFiles;
  float advanceEverySeconds = 0;

  bool isShown() const { return shown_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0;
  bool shown_ = false;
};
