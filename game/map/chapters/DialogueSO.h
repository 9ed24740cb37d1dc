#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

// One look of an actor and the object template that shows it.
struct ActorEmotion {
  std::string name;
  std::string visual;
};

// Who speaks a dialogue's lines, with the looks the lines pick from.
class ActorSO final : public engine::Object {
 public:
  std::string actorName;
  std::vector<ActorEmotion> emotions;

  // The visual of the first emotion of exactly that name; null when none.
  const std::string* GetActorEmotionResource(std::string_view emotion) const;

  // The asset at `path`, read once and kept for the process; null with
  // `error` when it is missing or faulty.
  static ActorSO* Load(const std::string& path, std::string& error);
};

enum class ActorPosition : int32_t { Left = 0, Right = 1 };

struct DialogueLine {
  engine::Ref<ActorSO> actor;  // may be none: a narrator's line
  ActorPosition actorPosition = ActorPosition::Left;
  std::string actorEmotion;
  std::string text;
};

// The lines a dialogue popup plays, in order, over an optional background.
// File form (JSON): {"background": "<template>", "lines": [{"actor":
// "<actor asset>", "actorPosition": "Left"|"Right", "actorEmotion": "happy",
// "text": "<term or text>"}]}; an actor asset is {"actorName": "...",
// "emotions": [{"name": "happy", "visual": "<template>"}]}.
class DialogueSO final : public engine::Object {
 public:
  std::string name;  // the asset's name: "clear_path" for "Dialogue/clear_path"
  std::string background;
  std::vector<DialogueLine> lines;

  // As ActorSO::Load; the actors it names are loaded with it.
  static DialogueSO* Load(const std::string& path, std::string& error);
  // From an asset's text; `label` names the asset in errors. The result is
  // kept for the process, so references to it never dangle.
  static DialogueSO* Parse(std::string_view text, const std::string& label, std::string& error);
  static ActorSO* ParseActor(std::string_view text, const std::string& label, std::string& error);
};
