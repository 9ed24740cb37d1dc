/*
 * Drives the game frame by frame and runs the life of its behaviours. Activate appends a behaviour
 * to live_ with a matching byte in liveSkips_, the frame phases walk both arrays side by side,
 * Deactivate leaves a hole, and CompactLive closes the holes when no walk is running. Starts and
 * deferred destroys wait in queues that Frame drains at fixed points. Hooks run through Guarded,
 * so a standard exception from one is logged and the others still run. The backend supplies
 * elapsed time and events and presents the result.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/DeviceFacts.h"
#include "platform/engine/Entropy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCallback.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/TermSignal.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {

// Marks beside the live list's entries, above the phase bits.
constexpr unsigned char kUnstarted = 0x40;
// Every bit is set, so a hole fails the mask test of any phase, even phase 0, which tests
// kUnstarted alone.
constexpr unsigned char kHole = 0xFF;

std::filesystem::path DefaultResourceDir() {
  if (const char* env = std::getenv("ISLES_RESOURCE_DIR"); env && *env) return env;
  return ISLES_DEFAULT_RESOURCE_DIR;
}

// Runs f, and reports what it throws to the log as the engine does for a
// failing hook: the frame goes on with the next behaviour.
template <class F>
void Guarded(const char* hook, Behaviour& b, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    const auto* object = b.gameObject();
    Log::Error(std::string(hook) + " of a component on \"" + (object ? object->name() : "") + "\" failed: " + e.what());
  }
}

}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)), backend_(std::move(backend)), mainThread_(std::this_thread::get_id()) {
  // Thrown before current_ is touched. The destructor does not run for a constructor that throws,
  // so the engine already running stays current.
  if (current_) throw std::logic_error("Only one engine may exist at a time");
  current_ = this;
  frames_.pool = RoutineFrames::Create();
  Log::SetMainThread(mainThread_);
  resources_.SetRoot(config_.resourceDir.empty() ? DefaultResourceDir() : config_.resourceDir);
  // One run seed decides every generator, each through a stream of its own.
  const bool seeded = !config_.randomSeed;
  // The shift frees the low byte for the stream number, so streams of one seed never share an
  // input: seed 7 with stream 3 mixes 7 * 256 + 3 = 1795.
  auto seedFor = [&](uint64_t stream) {
    return seeded ? MixSeed((uint64_t{config_.seed} << 8) | stream) : OsEntropy64();
  };
  random_.InitState(seeded ? config_.seed : static_cast<uint32_t>(OsEntropy64()));
  guids_.seed(seedFor(1));
  utility_.seed(seedFor(2));
  seeds_.seed(seedFor(3));
  effects_.InitState(static_cast<uint32_t>(seedFor(4)));
  if (!config_.dataDir.empty()) prefs_.Open(config_.dataDir / "prefs.json");
  FillDeviceFacts(application_);
  // A valid id on disk wins over stream 5, which only matters when a new id has to be made.
  application_.deviceUniqueIdentifier = LoadOrMakeDeviceId(config_.dataDir, seedFor(5));
  scenes_ = std::make_unique<SceneManager>(*this);
  routines_ = std::make_unique<RoutineScheduler>();
  audio_ = std::make_unique<Audio>(resources_);
}

// Shutdown comes first because its hooks still need the scenes, routines and extensions. current_
// is cleared last, so destructors run from here can still call Current().
Engine::~Engine() {
  Shutdown();
  scenes_.reset();
  routines_.reset();
  extensions_.clear();
  Log::SetMainThread({});
  current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("No engine is running");
  return *current_;
}

bool Engine::HasCurrent() { return current_ != nullptr; }

bool Engine::Start(std::string& error) {
  if (started_) return true;
  if (!backend_->Start(*this, error)) return false;
  audio_->SetOutput(backend_->audioOutput());
  // Set only once the backend is up: a failed start can be tried again, and Shutdown leaves a
  // backend that never started alone.
  started_ = true;
  return true;
}

void Engine::Run(int64_t frames) {
  // Quit is looked at between frames, so a frame that calls Quit() still runs to its end.
  for (int64_t n = 0; !quitRequested_ && (frames < 0 || n < frames); ++n) {
    Frame();
    backend_->Pace(*this);
  }
}

void Engine::Frame() {
  const double delta = std::max(0.0, backend_->BeginFrame(*this));
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(delta);
  // The cap applies before the scale. With a maximum of 0.1 and a scale of 2, a stall of 0.5 s
  // gives a deltaTime of 0.2, while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(static_cast<float>(delta), time_.maximumDeltaTime) * time_.timeScale;
  time_.unscaledTime += delta;
  time_.realtimeSinceStartup += delta;
  time_.time += time_.deltaTime;
  // The lines other threads wrote since the last frame reach the main thread's callbacks first.
  Log::DeliverQueued();
  audio_->Advance(delta);

  backend_->PollEvents(*this);
  if (TermSignal::Take()) Quit();
  input_.PlayScript(time_.frameCount);
  input_.BeginFrame(application_.multiTouchEnabled);
  scenes_->ProcessPending();

  RunStarts();
  // Walked by index because OnInput may add an extension and move the vector's storage; the new
  // one gets its turn in this same loop.
  for (size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->OnInput(*this);
  RunFixedSteps();
  ForEachLive(Behaviour::kUpdate, [](Behaviour& b) { Guarded("Update", b, [&] { b.Update(); }); });
  routines_->ResumeFramePhase(time_);
  ForEachLive(Behaviour::kLateUpdate, [](Behaviour& b) { Guarded("LateUpdate", b, [&] { b.LateUpdate(); }); });

  backend_->Present(*this);

  routines_->ResumeEndOfFramePhase(time_);
  if (!endOfFrame_.empty()) {
    // The walk uses a copy, so a listener may add or remove listeners; the change counts from the
    // next frame.
    endOfFrameBuffer_.assign(endOfFrame_.begin(), endOfFrame_.end());
    for (const Action& a : endOfFrameBuffer_) a();
  }
  // Destroys run before compaction, so the holes they leave are closed in the same frame.
  ProcessDestroys();
  CompactLive();
}

void Engine::RunStarts() {
  // A Start that activates further behaviours queues them in pendingStart_, and the next round
  // starts them within this frame.
  while (!pendingStart_.empty()) {
    // Both lists keep their capacity, so a frame with starts allocates nothing.
    startBatch_.swap(pendingStart_);
    for (auto& ref : startBatch_) {
      Behaviour* b = ref.get();
      if (!b) continue;
      // Cleared even when the start is skipped, so a behaviour disabled before its first frame is
      // queued again by its next Activate.
      b->startQueued_ = false;
      if (!b->live_ || b->started_) continue;
      // Marked as started before the hook runs, so one that throws, or that disables and enables
      // itself in Start, is not started twice.
      b->started_ = true;
      liveSkips_[static_cast<size_t>(b->liveIndex_)] &= static_cast<unsigned char>(~kUnstarted);
      Guarded("Start", *b, [&] { b->Start(); });
    }
    startBatch_.clear();
  }
}

void Engine::RunFixedSteps() {
  // What is left over carries to later frames: with a step of 0.02, a deltaTime of 0.05 runs two
  // steps and keeps 0.01.
  fixedAccumulator_ += time_.deltaTime;
  // Bounded so a long stall cannot snowball into ever longer frames.
  for (int steps = 0; fixedAccumulator_ >= time_.fixedDeltaTime && steps < 8; ++steps) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedTimeStep = true;
    ForEachLive(Behaviour::kFixedUpdate, [](Behaviour& b) { Guarded("FixedUpdate", b, [&] { b.FixedUpdate(); }); });
    time_.inFixedTimeStep = false;
  }
  // More than a whole step left means the limit of eight was hit, and the backlog is dropped. With
  // a step of 0.02, 0.2 runs eight steps and discards the remaining 0.04.
  if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;
}

template <class F>
void Engine::ForEachLive(unsigned char phase, F&& f) {
  // A count, not a flag, since a hook can set off another walk. While it is above zero CompactLive
  // does nothing, so the indexes in use stay put.
  ++liveIterating_;
  // Taken once: a behaviour activated during the walk lands beyond n and waits for the next walk.
  const size_t n = live_.size();
  // A set phase bit in liveSkips_ means the class leaves that hook at its default. Phase 0
  // therefore reaches every started behaviour.
  const unsigned char skip = phase | kUnstarted;
  for (size_t i = 0; i < n; ++i)
    if ((liveSkips_[i] & skip) == 0)
      if (Behaviour* b = live_[i]) f(*b);
  --liveIterating_;
}

void Engine::CompactLive() {
  if (liveIterating_ || liveHoles_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i)
    if (Behaviour* b = live_[i]) {
      // Deactivate and RunStarts find the slot through liveIndex_, so it must follow the move: in
      // [A, hole, B], B goes from 2 to 1.
      b->liveIndex_ = static_cast<int32_t>(out);
      liveSkips_[out] = liveSkips_[i];
      live_[out++] = b;
    }
  live_.resize(out);
  liveSkips_.resize(out);
  liveHoles_ = 0;
}

size_t Engine::liveBehaviourCount() const { return live_.size() - liveHoles_; }

void Engine::OnAttached(Behaviour& b) {
  GameObject* object = b.gameObject();
  // Under an inactive object Awake is not run and awoken_ stays false, which also keeps
  // DestroyBehaviour from calling OnDestroy.
  if (!object->activeInHierarchy()) return;
  b.awoken_ = true;
  Guarded("Awake", b, [&] { b.Awake(); });
  // Asked again after Awake, which may have disabled or destroyed the behaviour or hidden its
  // object.
  if (b.enabled_ && !b.destroyed_ && object->activeInHierarchy()) Activate(b);
}

void Engine::Activate(Behaviour& b) {
  if (b.live_ || b.destroyed_) return;
  b.live_ = true;
  if (GameObject* o = b.gameObject()) o->MarkChanged();
  // Objects shown and hidden between frames leave holes; closing them keeps
  // the list from growing (the order stays that of activation).
  if (liveHoles_ > 0 && live_.size() == live_.capacity()) CompactLive();
  b.liveIndex_ = static_cast<int32_t>(live_.size());
  live_.push_back(&b);
  // One that has started before gets no kUnstarted mark and joins the phases again without a
  // second Start.
  liveSkips_.push_back(static_cast<unsigned char>(b.noHooks_ | (b.started_ ? 0 : kUnstarted)));
  // Queued once however often it is enabled before its first frame.
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStart_.emplace_back(&b);
  }
  // Runs last, when the slot and the index are set, so a hook that disables its own behaviour
  // finds them valid.
  Guarded("OnEnable", b, [&] { b.OnEnable(); });
}

void Engine::Deactivate(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  if (GameObject* o = b.gameObject()) o->MarkChanged();
  // The slot is emptied, not erased: erasing would shift later entries under a running walk and
  // make their liveIndex_ wrong.
  live_[static_cast<size_t>(b.liveIndex_)] = nullptr;
  liveSkips_[static_cast<size_t>(b.liveIndex_)] = kHole;
  b.liveIndex_ = -1;
  ++liveHoles_;
  Guarded("OnDisable", b, [&] { b.OnDisable(); });
}

void Engine::DestroyBehaviour(Behaviour& b) {
  if (b.destroyed_) return;
  // Deactivating first makes OnDisable come before OnDestroy. With destroyed_ set after it,
  // Activate refuses the behaviour from then on.
  Deactivate(b);
  b.destroyed_ = true;
  routines_->KillOwnedBy(&b);
  if (b.awoken_) Guarded("OnDestroy", b, [&] { b.OnDestroy(); });
  b.MarkDestroyed();
}

void Engine::DestroyObjectTree(GameObject& object) {
  // Lets DestroyImmediate return at once when a hook below asks to destroy this same object again.
  object.destroying_ = true;
  object.MarkChanged();
  // By index, as hooks may lengthen the list. Components go before children, and the object itself
  // is marked last; its memory is freed by the caller.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (auto* b = dynamic_cast<Behaviour*>(c))
      DestroyBehaviour(*b);
    else
      c->MarkDestroyed();
  }
  for (size_t i = 0; i < object.children_.size(); ++i) DestroyObjectTree(*object.children_[i]);
  object.activeInHierarchy_ = false;
  object.MarkDestroyed();
}

void Engine::DestroyComponentNow(Component& component) {
  GameObject* object = component.gameObject();
  object->MarkChanged();
  if (auto* b = dynamic_cast<Behaviour*>(&component))
    DestroyBehaviour(*b);
  else
    component.MarkDestroyed();
  object->Forget(&component);
  auto& list = object->components_;
  // This frees the component, so `component` must not be used afterwards.
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Engine::Destroy(Object* object) {
  // An object may be queued twice; the second entry finds nothing alive in DestroyImmediate and
  // does nothing.
  if (object && object->IsAlive()) pendingDestroy_.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroying_) return;
    DestroyObjectTree(*go);
    go->Detach().reset();
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(*c);
  }
}

void Engine::ProcessDestroys() {
  // Both lists keep their capacity, so a frame with destroys allocates nothing.
  while (!pendingDestroy_.empty()) {
    // Destroys asked for by hooks of this batch collect in the other list and are handled in the
    // next round, still in this frame.
    destroyBatch_.swap(pendingDestroy_);
    for (auto& ref : destroyBatch_) DestroyImmediate(ref.get());
    destroyBatch_.clear();
  }
}

namespace {

template <class Match>
GameObject* FindFirstActive(SceneManager& scenes, const Match& match) {
  GameObject* found = nullptr;
  for (size_t s = 0; s < scenes.sceneCount() && !found; ++s) {
    Scene* scene = scenes.GetSceneAt(s);
    for (size_t r = 0; r < scene->rootCount() && !found; ++r)
      scene->GetRoot(r)->ForEachInHierarchy([&](GameObject& o) {
        // The callback cannot end the walk of a tree, so the test of found keeps a later match
        // from replacing the first.
        if (!found && o.activeInHierarchy() && match(o)) found = &o;
      });
  }
  return found;
}

}  // namespace

GameObject* Engine::Find(const std::string& name) const {
  return FindFirstActive(*scenes_, [&](const GameObject& o) { return o.name() == name; });
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  if (tag.empty()) return nullptr;
  return FindFirstActive(*scenes_, [&](const GameObject& o) { return o.tag() == tag; });
}

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
  return routines_->Start(owner, std::move(routine), time_);
}

void Engine::StopRoutine(RoutineHandle handle) { routines_->Kill(handle); }

void Engine::StopRoutinesOf(const Behaviour& owner) { routines_->KillOwnedBy(&owner); }

void Engine::SendPause(bool paused) {
  // Written before the hooks run, so they read the new state.
  application_.isPaused = paused;
  ForEachLive(0, [paused](Behaviour& b) { Guarded("OnApplicationPause", b, [&] { b.OnApplicationPause(paused); }); });
}

void Engine::SendFocus(bool focused) {
  application_.isFocused = focused;
  ForEachLive(0, [focused](Behaviour& b) { Guarded("OnApplicationFocus", b, [&] { b.OnApplicationFocus(focused); }); });
}

void Engine::SendQuit() {
  // A backend may report the quit before Shutdown sends it as well; the hooks run for the first
  // only.
  if (application_.isQuitting) return;
  application_.isQuitting = true;
  ForEachLive(0, [](Behaviour& b) { Guarded("OnApplicationQuit", b, [&] { b.OnApplicationQuit(); }); });
}

void Engine::OpenURL(const std::string& url) {
  application_.lastOpenedUrl = url;
  backend_->OpenURL(url);
}

void Engine::AddEndOfFrameListener(const Action& action) {
  if (std::find(endOfFrame_.begin(), endOfFrame_.end(), action) == endOfFrame_.end()) endOfFrame_.push_back(action);
}

void Engine::RemoveEndOfFrameListener(const Action& action) {
  if (auto it = std::find(endOfFrame_.begin(), endOfFrame_.end(), action); it != endOfFrame_.end())
    endOfFrame_.erase(it);
}

bool Engine::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  return backend_->SaveScreenshot(*this, file, error);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before any hook runs, so a nested call returns at once.
  shutDown_ = true;
  SendQuit();
  // After the quit hooks, so that preferences they change are saved too.
  prefs_.Save();
  routines_->KillAll();
  scenes_->DestroyAll();
  // Carries out the Destroy calls that the hooks above have queued.
  ProcessDestroys();
  // The output came from the backend, so the audio lets go of it before the backend shuts down.
  audio_->SetOutput(nullptr);
  if (started_) backend_->Shutdown();
}

}  // namespace engine
