#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Curve.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;

// A clip file that does not read as a clip. The message names the file.
class ClipFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ClipWrapMode : uint8_t {
  Once,  // stops on its last frame; what is queued behind it starts then
  Loop,  // plays until stopped
};

// A call a clip makes at a moment of its timeline, to the components of the
// player's object that implement IAnimationEventReceiver.
struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string argument;
};

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Lets a clip drive a named float of a component ("alpha", "fillAmount"...).
class IAnimatedPropertyTarget {
 public:
  virtual ~IAnimatedPropertyTarget() = default;
  virtual bool HasAnimatedProperty(std::string_view property) const = 0;
  virtual void SetAnimatedProperty(std::string_view property, float value) = 0;
};

// One animated value: the object at `path` below the player's object ("" is
// the object itself, "a/b" a descendant) and its property: "localPosition.x",
// ".y", ".z", "localRotation" (degrees about z), "localScale.x", ".y", ".z",
// or any other name, handed to an IAnimatedPropertyTarget on that object.
struct ClipCurve {
  std::string path;
  std::string property;
  Curve curve;
};

// A clip as data. File form (JSON):
//   {"wrapMode": "once"|"loop",
//    "curves": [{"path": "", "property": "localScale.x", "keys": [...]}],
//    "events": [{"time": 0.5, "function": "AnimateObjects", "argument": ""}]}
// Keys are those of Curve::FromJson. Its length is its last key's time.
class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, std::vector<ClipCurve> curves, ClipWrapMode wrapMode = ClipWrapMode::Once);

  // Throws ClipFormatError naming `source` and what is wrong.
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, const std::string& name,
                                              const std::string& source);
  // A clip resource by path without extension ("Animations/ChestOpen"), from
  // the running engine's resource folder; null with `error` set when it is
  // missing or malformed.
  static std::shared_ptr<AnimationClip> Load(const std::string& resourcePath, std::string& error);
  static std::shared_ptr<AnimationClip> LoadFile(const std::filesystem::path& file, const std::string& name,
                                                 std::string& error);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ClipWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(ClipWrapMode mode) { wrapMode_ = mode; }
  float length() const;
  const std::vector<ClipCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  void AddCurve(ClipCurve curve) { curves_.push_back(std::move(curve)); }
  // Events stay in time order.
  void AddEvent(AnimationEvent event);

 private:
  std::string name_;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
  ClipWrapMode wrapMode_ = ClipWrapMode::Once;
};

// The clip player: holds clips by name and plays one at a time on scaled
// time, with more queued behind it. A clip started during a frame begins to
// advance in the next one, as a routine's wait would. In scene files,
// "clips" lists clip resources, each held under the last part of its path.
class Animation : public Behaviour, public Reflectable {
  ENGINE_REFLECT(Animation)
  // Under its own name, or `name` when given; replaces a clip of that name.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  // Loads a clip resource; false (and logged) when it cannot be read.
  bool AddClip(const std::string& resourcePath, std::string name = {});
  void RemoveClip(const std::string& name);
  // Null when the player holds no clip of that name.
  const AnimationClip* GetClip(const std::string& name) const;
  size_t clipCount() const { return clips_.size(); }

  // The clip played by Play() and, with playAutomatically, on enable.
  const std::string& defaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  bool playAutomatically = true;

  // Stops what plays and what is queued, then plays the clip from its start.
  // False (and logged) for a name the player does not hold.
  bool Play(const std::string& name);
  bool Play();
  // Starts the clip once everything playing now has ended; at once when
  // nothing plays.
  bool PlayQueued(const std::string& name);
  // Like Play, but the values the clip drives go from where they stand now
  // to the clip's own over `duration` seconds of scaled time, so a change of
  // clip does not jump. Named properties, which cannot be read back, follow
  // the clip at once. A duration of 0 or less is Play.
  bool CrossFade(const std::string& name, float duration);
  // Stops everything and forgets the queue; animated values stay as they are.
  void Stop();
  // Stops that clip if it plays (the next queued one then starts) and drops
  // it from the queue.
  void Stop(const std::string& name);
  bool isPlaying() const { return current_.has_value(); }
  // The clip resources loaded through the "clips" field, in its order.
  std::vector<std::string> clipPaths() const { return clipPaths_; }
  void LoadClips(std::vector<std::string> resourcePaths);
  bool IsPlaying(const std::string& name) const { return current_ && current_->name == name; }
  // Seconds into the clip that plays now; 0 when none.
  float time() const { return current_ ? current_->time : 0.0f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  enum class Channel : uint8_t { PositionX, PositionY, PositionZ, Rotation, ScaleX, ScaleY, ScaleZ, Named };
  struct Binding {
    const ClipCurve* curve = nullptr;
    Ref<GameObject> object;
    Channel channel = Channel::Named;
    IAnimatedPropertyTarget* target = nullptr;
    Ref<Object> targetAlive;
    float from = 0;  // the value when a cross-fade began
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0;
    float fade = 0;     // seconds of cross-fade; 0 for none
    float elapsed = 0;  // seconds since the start, across loops
    int64_t startFrame = 0;
    std::vector<Binding> bindings;
  };

  void Begin(const std::string& name, const std::shared_ptr<const AnimationClip>& clip, float fade = 0);
  void Bind(State& state);
  void Sample(const State& state, float time);
  static float Read(const GameObject& object, Channel channel);
  // False when an event stopped this clip, started another or destroyed the player.
  bool FireEvents(float after, float upTo);
  void Finish();
  // Ends the current clip, keeping its state's room for the next.
  void Release();
  std::shared_ptr<const AnimationClip> Find(const std::string& name) const;

  std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> clips_;
  std::vector<std::string> clipPaths_;
  std::string defaultClip_;
  std::optional<State> current_;
  // The last clip's state, kept for the room of its name and bindings.
  State spare_;
  std::deque<std::string> queue_;
  uint64_t generation_ = 0;
  bool autoPlayPending_ = false;  // enabled with playAutomatically, nothing played since
};

}  // namespace engine
