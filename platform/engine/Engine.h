#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"

namespace engine {

class Audio;
class Behaviour;
class Component;
class GameObject;
class RoutineScheduler;

// What the placeholder renderer looks at: an orthographic view.
struct View {
  Vec2 center;
  float orthographicSize = 5;  // half the view's height in world units
  Color background{28, 32, 40, 255};
  uint32_t cullingMask = 0xFFFFFFFFu;  // the object layers drawn
};

struct EngineConfig {
  std::filesystem::path dataDir;      // preferences and saves; empty: no preferences file
  std::filesystem::path resourceDir;  // empty: the source tree's resources/
  uint32_t seed = 0;
  bool randomSeed = true;  // false: use `seed`
  // Where a headless run's wall clock starts (Unix seconds); unset: the
  // backend's default.
  std::optional<double> clockStart;
};

// The engine: one instance per process at a time, reached with Current().
// A frame: time, events, input, scene loads, fixed steps, Start, Update,
// routines, LateUpdate, present, end of frame, deferred destruction.
class Engine {
 public:
  Engine(EngineConfig config, std::unique_ptr<Backend> backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Starts the backend; false with `error` when it cannot.
  bool Start(std::string& error);
  // Runs frames until Quit() or `frames` frames (negative: no limit).
  void Run(int64_t frames = -1);
  void Frame();
  // Quit callbacks, preferences saved, every object destroyed. Idempotent.
  void Shutdown();
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  Backend& backend() { return *backend_; }
  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  WallClock& wallClock() { return wallClock_; }
  Application& application() { return application_; }
  View& view() { return view_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  // Generators beside random(): GUIDs, and the utilities' shared draws. With
  // a set seed each starts from a seed derived from it, otherwise from the
  // OS; drawing from one never moves another. Main thread only.
  std::mt19937_64& guidGenerator() { return guids_; }
  std::mt19937_64& utilityGenerator() { return utility_; }
  // Draws of visual effects (particle colours), apart so that what is on
  // screen never moves the game's own sequences.
  Random& effectsRandom() { return effects_; }
  // A seed for a generator made on the spot (a shuffle), from a sequence of
  // its own.
  uint64_t NextSeed() { return seeds_(); }
  Prefs& prefs() { return prefs_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return *scenes_; }
  Audio& audio() { return *audio_; }
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // Deferred to the end of the frame; DestroyImmediate acts at once.
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  // The first active object with that name, in scene and hierarchy order.
  GameObject* Find(const std::string& name) const;
  // The first active object with that tag, in the same order; null for an empty tag.
  GameObject* FindWithTag(const std::string& tag) const;

  // Application events, as a backend or a test reports them.
  void SendPause(bool paused);
  void SendFocus(bool focused);
  void SendQuit();
  void OpenURL(const std::string& url);

  // Called once at the end of every frame, after rendering.
  void AddEndOfFrameListener(const Action& action);
  void RemoveEndOfFrameListener(const Action& action);

  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

  // Subsystems of the layers above (the UI, the sprite cache), made on first
  // use and destroyed with the engine after every object.
  template <class T>
  T* FindExtension() const {
    for (const auto& e : extensions_)
      if (auto* t = dynamic_cast<T*>(e.get())) return t;
    return nullptr;
  }
  template <class T>
  T& GetOrAddExtension() {
    if (T* t = FindExtension<T>()) return *t;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    extensions_.push_back(std::move(made));
    return ref;
  }
  const std::vector<std::unique_ptr<EngineExtension>>& extensions() const { return extensions_; }

  size_t liveBehaviourCount() const;

 private:
  friend class Behaviour;
  friend class GameObject;
  friend class SceneManager;

  // Behaviour lifecycle, driven by GameObject.
  void OnAttached(Behaviour& b);
  void Activate(Behaviour& b);
  void Deactivate(Behaviour& b);
  void DestroyBehaviour(Behaviour& b);
  void DestroyObjectTree(GameObject& object);
  void DestroyComponentNow(Component& component);
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Behaviour& owner);

  template <class F>
  void ForEachLive(unsigned char phase, F&& f);  // skips those whose hook for `phase` is the default
  void CompactLive();
  void RunStarts();
  void RunFixedSteps();
  void ProcessDestroys();

  static Engine* current_;

  // The routine frames' memory, let go last: members below may hold frames.
  struct FramesHolder {
    RoutineFrames* pool = nullptr;
    FramesHolder() = default;
    FramesHolder(const FramesHolder&) = delete;
    ~FramesHolder() {
      if (pool) pool->Release();
    }
  };
  FramesHolder frames_;
  EngineConfig config_;
  std::unique_ptr<Backend> backend_;
  std::thread::id mainThread_;
  Time time_;
  WallClock wallClock_;
  Application application_;
  View view_;
  Input input_;
  Random random_;
  std::mt19937_64 guids_;
  std::mt19937_64 utility_;
  std::mt19937_64 seeds_;
  Random effects_;
  Prefs prefs_;
  Resources resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Audio> audio_;

  std::vector<Behaviour*> live_;  // enabled and active, in activation order
  // Beside each entry of live_, what the frame loop skips it for: the phases
  // its class leaves as defaults, and not yet started (or a hole), so a
  // frame reads these bytes in a row instead of every behaviour.
  std::vector<unsigned char> liveSkips_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Behaviour>> startBatch_;  // the starts being run, kept for its capacity
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<Ref<Object>> destroyBatch_;  // the destroys being run, kept for its capacity
  std::vector<Action> endOfFrame_;
  std::vector<std::unique_ptr<EngineExtension>> extensions_;
  std::vector<Action> endOfFrameBuffer_;
  size_t liveHoles_ = 0;
  int liveIterating_ = 0;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool started_ = false;
};

// Shorthands for the current engine.
inline Engine& Current() { return Engine::Current(); }
inline const Time& GetTime() { return Engine::Current().time(); }

}  // namespace engine
