/*
 * Turns JSON text into actors and dialogues and hands out plain pointers to them, while static
 * containers here keep ownership. Load reads an asset by path through a cache for its type; Parse
 * and ParseActor take the text directly and store the result outside that cache. Both routes share
 * the same parsers, which throw on malformed data, catch it themselves and answer null with an
 * error text. A dialogue line that names an actor loads it through the actor cache, so lines with
 * the same path share one actor.
 */
#include "game/map/chapters/DialogueSO.h"

#include <map>
#include <memory>
#include <optional>

#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"

namespace {

// Being a template, this has a separate map for each asset type, so an actor and a dialogue under
// the same path don't collide.
template <class T>
std::map<std::string, std::unique_ptr<T>>& Cache() {
  static std::map<std::string, std::unique_ptr<T>> cache;
  return cache;
}

// Parsed assets live for the process: tasks and popups hold plain references.
template <class T>
T* Keep(std::unique_ptr<T> asset) {
  // Growth of the vector moves the owning pointers, not the assets, so addresses returned earlier
  // stay valid.
  static std::vector<std::unique_ptr<T>> kept;
  kept.push_back(std::move(asset));
  return kept.back().get();
}

std::optional<std::string> ReadText(const std::string& path, std::string& error) {
  if (!engine::Engine::HasCurrent()) {
    error = "No engine to read the asset \"" + path + "\"";
    return std::nullopt;
  }
  std::optional<std::string> text = engine::Engine::Current().resources().LoadText(path);
  if (!text) error = "No asset at \"" + path + "\"";
  return text;
}

std::string StringField(const Json& object, const char* key, const std::string& label) {
  auto it = object.find(key);
  // A missing or null field reads as empty text, while a value of another type throws. Callers
  // therefore run inside the parsers' try blocks.
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(label + ": \"" + key + "\" is not a text");
  return it->get<std::string>();
}

template <class T, class F>
T* LoadCached(const std::string& path, std::string& error, F parse) {
  auto& cache = Cache<T>();
  // Only successes are stored: a repeated path returns the same object without reading again,
  // while a failed one is read and parsed anew on the next call.
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  std::optional<std::string> text = ReadText(path, error);
  if (!text) return nullptr;
  std::unique_ptr<T> asset = parse(*text, path, error);
  if (!asset) return nullptr;
  // Taken before the move, which leaves asset empty.
  T* kept = asset.get();
  cache.emplace(path, std::move(asset));
  return kept;
}

std::unique_ptr<ActorSO> ParseActorText(std::string_view text, const std::string& label, std::string& error) {
  try {
    const Json json = Json::parse(text);
    if (!json.is_object()) throw std::runtime_error(label + ": an actor is an object");
    auto actor = std::make_unique<ActorSO>();
    actor->actorName = StringField(json, "actorName", label);
    if (auto it = json.find("emotions"); it != json.end() && !it->is_null()) {
      if (!it->is_array()) throw std::runtime_error(label + ": \"emotions\" is not a list");
      for (const Json& emotion : *it) {
        if (!emotion.is_object()) throw std::runtime_error(label + ": an emotion is an object");
        actor->emotions.push_back({StringField(emotion, "name", label), StringField(emotion, "visual", label)});
      }
    }
    return actor;
  } catch (const std::exception& e) {
    error = std::string("Actor ") + label + " does not read: " + e.what();
    return nullptr;
  }
}

std::unique_ptr<DialogueSO> ParseDialogueText(std::string_view text, const std::string& label, std::string& error) {
  try {
    const Json json = Json::parse(text);
    if (!json.is_object()) throw std::runtime_error(label + ": a dialogue is an object");
    // The name set below is what follows the label's last slash: "a/b/intro" gives "intro".
    // Without a slash, npos + 1 wraps to 0 and the whole label is used.
    auto dialogue = std::make_unique<DialogueSO>();
    // The asset's own name, without its folders: the id analytics report.
    dialogue->name = label.substr(label.find_last_of('/') + 1);
    dialogue->background = StringField(json, "background", label);
    if (auto it = json.find("lines"); it != json.end() && !it->is_null()) {
      if (!it->is_array()) throw std::runtime_error(label + ": \"lines\" is not a list");
      for (const Json& entry : *it) {
        if (!entry.is_object()) throw std::runtime_error(label + ": a line is an object");
        DialogueLine line;
        // A line without an actor is valid and loads nothing.
        if (const std::string actor = StringField(entry, "actor", label); !actor.empty()) {
          std::string actorError;
          line.actor = ActorSO::Load(actor, actorError);
          // One unreadable actor fails the whole dialogue; its message ends up inside the
          // dialogue's own error.
          if (!line.actor) throw std::runtime_error(actorError);
        }
        const std::string position = StringField(entry, "actorPosition", label);
        // An empty position or "Left" keeps the value DialogueLine starts with; any other word is
        // an error rather than a silent default.
        if (position == "Right")
          line.actorPosition = ActorPosition::Right;
        else if (!position.empty() && position != "Left")
          throw std::runtime_error(label + ": no actor position \"" + position + "\"");
        line.actorEmotion = StringField(entry, "actorEmotion", label);
        line.text = StringField(entry, "text", label);
        dialogue->lines.push_back(std::move(line));
      }
    }
    return dialogue;
  } catch (const std::exception& e) {
    error = std::string("Dialogue ") + label + " does not read: " + e.what();
    return nullptr;
  }
}

}  // namespace

// The first entry wins when names repeat. The result points into this actor's own list, so it
// holds only while that list is unchanged; null means the emotion isn't listed.
const std::string* ActorSO::GetActorEmotionResource(std::string_view emotion) const {
  for (const ActorEmotion& entry : emotions)
    if (entry.name == emotion) return &entry.visual;
  return nullptr;
}

ActorSO* ActorSO::Load(const std::string& path, std::string& error) {
  return LoadCached<ActorSO>(path, error, ParseActorText);
}

DialogueSO* DialogueSO::Load(const std::string& path, std::string& error) {
  return LoadCached<DialogueSO>(path, error, ParseDialogueText);
}

DialogueSO* DialogueSO::Parse(std::string_view text, const std::string& label, std::string& error) {
  std::unique_ptr<DialogueSO> dialogue = ParseDialogueText(text, label, error);
  // Each successful call keeps another object, even for the same label, and Load never finds it.
  return dialogue ? Keep(std::move(dialogue)) : nullptr;
}

ActorSO* DialogueSO::ParseActor(std::string_view text, const std::string& label, std::string& error) {
  std::unique_ptr<ActorSO> actor = ParseActorText(text, label, error);
  return actor ? Keep(std::move(actor)) : nullptr;
}
