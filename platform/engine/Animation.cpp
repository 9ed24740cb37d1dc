/*
 * Reads animation clips from JSON and plays them on a game object, one at a time. Begin binds a
 * clip's curves to objects or component properties, makes it the current state, samples it at time
 * 0 and fires its opening events; Update then advances the time, writes curve values and fires the
 * events passed. A clip that ends goes through Finish, which starts the next queued name. Event
 * receivers can stop, restart or destroy the player in the middle of this, so a change of playback
 * raises generation_, and FireEvents returns false when it sees one.
 */
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonNumbers.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

std::string ObjectName(const Component& c) { return c.gameObject() ? c.gameObject()->name() : std::string(); }

// Returns an empty string for a missing field, so callers treat missing and empty alike.
std::string StringField(const nlohmann::json& object, const char* field, const std::string& where) {
  auto it = object.find(field);
  if (it == object.end()) return {};
  if (!it->is_string()) throw std::invalid_argument(where + ": \"" + field + "\" must be a string");
  return it->get<std::string>();
}

}  // namespace

AnimationClip::AnimationClip(std::string name, std::vector<ClipCurve> curves, ClipWrapMode wrapMode)
    : name_(std::move(name)), curves_(std::move(curves)), wrapMode_(wrapMode) {}

// The end of the longest curve; events do not count. Update plays no further than this, so an
// event with a later time is not reached.
float AnimationClip::length() const {
  float length = 0;
  for (const ClipCurve& c : curves_) length = std::max(length, c.curve.length());
  return length;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // Keeps events_ sorted by time, which lets FireEvents stop at the first event past its range.
  // upper_bound places an event after those with the same time, so equal times fire in the order
  // they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

// Curves and events are both optional. Inner code throws invalid_argument naming the place in the
// clip, and the last catch puts the source in front. The first error ends the parse, so no partly
// filled clip is returned.
std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& name,
                                                    const std::string& source) {
  const std::string prefix = "Animation clip " + source + ": ";
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double's range is the reader's out_of_range, not
    // its parse_error: both are text that is not a clip.
    throw ClipFormatError(prefix + "not valid JSON (" + e.what() + ")");
  }
  if (!json.is_object()) throw ClipFormatError(prefix + "must be a JSON object");

  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = name;
  try {
    const std::string wrap = StringField(json, "wrapMode", "the clip");
    if (wrap == "loop")
      clip->wrapMode_ = ClipWrapMode::Loop;
    else if (wrap.empty() || wrap == "once")
      clip->wrapMode_ = ClipWrapMode::Once;
    else
      throw std::invalid_argument("\"wrapMode\" must be \"once\" or \"loop\", not \"" + wrap + "\"");

    if (auto curves = json.find("curves"); curves != json.end()) {
      if (!curves->is_array()) throw std::invalid_argument("\"curves\" must be an array");
      for (size_t i = 0; i < curves->size(); ++i) {
        const nlohmann::json& c = (*curves)[i];
        const std::string where = "curve " + std::to_string(i);
        if (!c.is_object()) throw std::invalid_argument(where + " must be an object");
        ClipCurve curve;
        curve.path = StringField(c, "path", where);
        curve.property = StringField(c, "property", where);
        if (curve.property.empty()) throw std::invalid_argument(where + " needs a \"property\"");
        try {
          // The catch adds the curve's index, which Curve::FromJson is not given.
          curve.curve = Curve::FromJson(c);
        } catch (const std::invalid_argument& e) {
          throw std::invalid_argument(where + " (\"" + curve.property + "\"): " + e.what());
        }
        clip->curves_.push_back(std::move(curve));
      }
    }
    if (auto events = json.find("events"); events != json.end()) {
      if (!events->is_array()) throw std::invalid_argument("\"events\" must be an array");
      for (size_t i = 0; i < events->size(); ++i) {
        const nlohmann::json& e = (*events)[i];
        const std::string where = "event " + std::to_string(i);
        if (!e.is_object()) throw std::invalid_argument(where + " must be an object");
        AnimationEvent event;
        auto t = e.find("time");
        if (t == e.end() || !t->is_number()) throw std::invalid_argument(where + " needs a number \"time\"");
        event.time = FloatOf(*t, where + ": \"time\"");
        event.function = StringField(e, "function", where);
        if (event.function.empty()) throw std::invalid_argument(where + " needs a \"function\"");
        event.argument = StringField(e, "argument", where);
        // AddEvent sorts as it inserts, so the text may list events in any order.
        clip->AddEvent(std::move(event));
      }
    }
  } catch (const std::invalid_argument& e) {
    throw ClipFormatError(prefix + e.what());
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::filesystem::path& file, const std::string& name,
                                                       std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on text and not on in, so it goes on to Parse and is reported
  // there as invalid JSON.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    error = "Could not read animation clip " + file.string();
    return nullptr;
  }
  try {
    return Parse(text.str(), name, file.string());
  } catch (const ClipFormatError& e) {
    error = e.what();
    return nullptr;
  }
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& resourcePath, std::string& error) {
  if (!Engine::HasCurrent()) {
    error = "Animation clip \"" + resourcePath + "\" cannot be loaded without a running engine";
    return nullptr;
  }
  auto file = Engine::Current().resources().Locate(resourcePath, {".json"});
  if (!file) {
    error = "No animation clip at resource path \"" + resourcePath + "\"";
    return nullptr;
  }
  // "clips/walk" gives the clip the name "walk".
  const size_t slash = resourcePath.find_last_of('/');
  return LoadFile(*file, slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1), error);
}

const FieldTable<Animation>& Animation::Fields() {
  static const FieldTable<Animation> table = FieldTable<Animation>()
                                                 .Property("clips", &Animation::clipPaths, &Animation::LoadClips)
                                                 .Field("playAutomatically", &Animation::playAutomatically);
  return table;
}

// Adds to the clips already held. A path that fails to load is logged by AddClip and left out of
// clipPaths_.
void Animation::LoadClips(std::vector<std::string> resourcePaths) {
  for (const std::string& path : resourcePaths)
    if (AddClip(path)) clipPaths_.push_back(path);
}

// The first clip added supplies the default name. A name already held gets the new clip in place,
// while a playback in progress keeps its own pointer to the old clip until it is started again.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name();
  if (defaultClip_.empty()) defaultClip_ = name;
  for (auto& [key, held] : clips_)
    if (key == name) {
      held = std::move(clip);
      return;
    }
  clips_.emplace_back(std::move(name), std::move(clip));
}

bool Animation::AddClip(const std::string& resourcePath, std::string name) {
  std::string error;
  auto clip = AnimationClip::Load(resourcePath, error);
  if (!clip) {
    Log::Error("Clip player of \"" + ObjectName(*this) + "\": " + error);
    return false;
  }
  AddClip(std::move(clip), std::move(name));
  return true;
}

// Leaves a running playback, the queue and defaultClip_ as they are; a name that no longer
// resolves is noticed when Play or Finish looks it up.
void Animation::RemoveClip(const std::string& name) {
  std::erase_if(clips_, [&](const auto& entry) { return entry.first == name; });
}

std::shared_ptr<const AnimationClip> Animation::Find(const std::string& name) const {
  for (const auto& [key, clip] : clips_)
    if (key == name) return clip;
  return nullptr;
}

// The raw pointer does not keep the clip alive, so it must not outlast the clip's place in clips_
// unless something else holds it.
const AnimationClip* Animation::GetClip(const std::string& name) const { return Find(name).get(); }

bool Animation::Play() {
  if (defaultClip_.empty()) {
    Log::Error("Clip player of \"" + ObjectName(*this) + "\" has no default clip to play");
    return false;
  }
  return Play(defaultClip_);
}

// The lookup comes before the queue is cleared, so an unknown name leaves the playback and the
// queue untouched. Begin may run receivers that destroy this player, so no member is used after
// it.
bool Animation::Play(const std::string& name) {
  auto clip = Find(name);
  if (!clip) {
    Log::Error("Clip player of \"" + ObjectName(*this) + "\" holds no clip \"" + name + "\"");
    return false;
  }
  queue_.clear();
  Begin(name, clip);
  return true;
}

// Fades from the pose the objects have now to the new clip's curves; the old clip stops at once
// and does not play on beneath. A duration of 0 or less is a plain Play.
bool Animation::CrossFade(const std::string& name, float duration) {
  if (duration <= 0) return Play(name);
  auto clip = Find(name);
  if (!clip) {
    Log::Error("Clip player of \"" + ObjectName(*this) + "\" holds no clip \"" + name + "\" to fade to");
    return false;
  }
  queue_.clear();
  Begin(name, clip, duration);
  return true;
}

// Starts at once when nothing is playing. The name is checked here and again in Finish, as the
// clip may be removed while it waits. Behind a looping clip it waits until that clip is stopped by
// name, since Update does not finish a loop.
bool Animation::PlayQueued(const std::string& name) {
  if (!current_) return Play(name);
  if (!Find(name)) {
    Log::Error("Clip player of \"" + ObjectName(*this) + "\" holds no clip \"" + name + "\" to queue");
    return false;
  }
  queue_.push_back(name);
  return true;
}

// Also cancels a pending automatic start. The objects keep the pose last written to them.
void Animation::Stop() {
  autoPlayPending_ = false;
  queue_.clear();
  Release();
  ++generation_;
}

// The name leaves the queue first, or Finish could start it again straight away. Other queued
// clips stay, and the next one starts now.
void Animation::Stop(const std::string& name) {
  std::erase(queue_, name);
  if (IsPlaying(name)) Finish();
}

// If the default clip is not there yet, the flag stays set and Start tries once more; a successful
// Play clears it in Begin.
void Animation::OnEnable() {
  autoPlayPending_ = playAutomatically;
  if (autoPlayPending_ && Find(defaultClip_)) Play();
}

void Animation::Start() {
  // Clips set up after the component was enabled still play automatically.
  if (autoPlayPending_ && !current_ && Find(defaultClip_)) Play();
}

void Animation::OnDisable() { Stop(); }

// Takes its state from spare_ before Release puts the old one there, so the two can reuse each
// other's string and vector storage from one start to the next.
void Animation::Begin(const std::string& name, const std::shared_ptr<const AnimationClip>& clip, float fade) {
  autoPlayPending_ = false;
  ++generation_;
  State state = std::move(spare_);
  state.name.assign(name);
  state.clip = clip;
  state.time = 0;
  state.fade = fade;
  state.elapsed = 0;
  // Update skips this frame, so the clip does not advance by a delta measured before it began.
  state.startFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
  state.bindings.clear();
  // Must come before Sample, because it reads the values a fade starts from.
  Bind(state);
  Release();
  current_ = std::move(state);
  Sample(*current_, 0);
  // The range leaves out its lower end, so -1 lets events at time 0 fire. This stays the last
  // step, since a receiver may replace current_ or destroy the player.
  FireEvents(-1, 0);
}

// Resolves paths and properties once per start, so that Sample needs no lookups. A curve without
// an object or a taker is logged and skipped while the others still play.
void Animation::Bind(State& state) {
  GameObject* self = gameObject();
  for (const ClipCurve& curve : state.clip->curves()) {
    GameObject* object = curve.path.empty() ? self : self->Find(curve.path);
    if (!object) {
      Log::Warning("Clip \"" + state.name + "\" on \"" + self->name() + "\": no object at \"" + curve.path + "\"");
      continue;
    }
    Binding b;
    // Points into the clip, which state.clip keeps alive for as long as the state uses its
    // bindings.
    b.curve = &curve;
    b.object = object;
    static const std::pair<const char*, Channel> kChannels[] = {
        {"localPosition.x", Channel::PositionX}, {"localPosition.y", Channel::PositionY},
        {"localPosition.z", Channel::PositionZ}, {"localRotation", Channel::Rotation},
        {"localScale.x", Channel::ScaleX},       {"localScale.y", Channel::ScaleY},
        {"localScale.z", Channel::ScaleZ}};
    for (const auto& [property, channel] : kChannels)
      if (curve.property == property) b.channel = channel;
    // A property outside the table goes to the first live component that has it.
    if (b.channel == Channel::Named) {
      for (const auto& component : object->components())
        if (auto* target = dynamic_cast<IAnimatedPropertyTarget*>(component.get());
            target && component->IsAlive() && target->HasAnimatedProperty(curve.property)) {
          b.target = target;
          // Sample tests this before it uses target.
          b.targetAlive = component.get();
          break;
        }
      if (!b.target) {
        Log::Warning("Clip \"" + state.name + "\" on \"" + self->name() + "\": nothing on \"" + object->name() +
                     "\" takes the property \"" + curve.property + "\"");
        continue;
      }
    }
    b.from = Read(*object, b.channel);
    state.bindings.push_back(std::move(b));
  }
}

float Animation::Read(const GameObject& o, Channel channel) {
  switch (channel) {
    case Channel::PositionX: return o.localPosition().x;
    case Channel::PositionY: return o.localPosition().y;
    case Channel::PositionZ: return o.localPosition().z;
    case Channel::Rotation: return o.localRotation();
    case Channel::ScaleX: return o.localScale().x;
    case Channel::ScaleY: return o.localScale().y;
    case Channel::ScaleZ: return o.localScale().z;
    case Channel::Named: return 0;
  }
  return 0;
}

// With fade 0.5 and elapsed 0.125 the weight is 0.25, so a position going from 2 to 6 is written
// as 3. Without a fade the weight is 1 and the curve's value is written as it is.
void Animation::Sample(const State& state, float time) {
  const float weight = state.fade > 0 ? std::min(1.0f, state.elapsed / state.fade) : 1.0f;
  for (const Binding& b : state.bindings) {
    GameObject* o = b.object.get();
    if (!o) continue;
    float v = b.curve->curve.Evaluate(time);
    // Named properties take the curve's value from the first sample on, since Read has no starting
    // value for them.
    if (weight < 1 && b.channel != Channel::Named) {
      // Rotations turn the short way round.
      const float delta = b.channel == Channel::Rotation ? std::remainder(v - b.from, 360.0f) : v - b.from;
      // From 350 to 10 degrees the plain difference is -340; remainder makes it 20, and a weight
      // of 0.25 gives 355.
      v = b.from + delta * weight;
    }
    // Read afresh for each binding, so a y curve keeps the x that an earlier binding has just
    // written to the same object.
    Vec3 p = o->localPosition();
    Vec3 s = o->localScale();
    switch (b.channel) {
      case Channel::PositionX:
        p.x = v;
        o->SetLocalPosition(p);
        break;
      case Channel::PositionY:
        p.y = v;
        o->SetLocalPosition(p);
        break;
      case Channel::PositionZ:
        p.z = v;
        o->SetLocalPosition(p);
        break;
      case Channel::Rotation: o->SetLocalRotation(v); break;
      case Channel::ScaleX:
        s.x = v;
        o->SetLocalScale(s);
        break;
      case Channel::ScaleY:
        s.y = v;
        o->SetLocalScale(s);
        break;
      case Channel::ScaleZ:
        s.z = v;
        o->SetLocalScale(s);
        break;
      case Channel::Named:
        if (b.targetAlive) b.target->SetAnimatedProperty(b.curve->property, v);
        break;
    }
  }
}

// Fires events with after < time <= upTo. On false the playback has ended or changed, or the
// player is gone, and the caller must return without touching its state.
bool Animation::FireEvents(float after, float upTo) {
  if (!current_) return false;
  // Receivers may stop or restart this player, or destroy its object.
  const Ref<Object> self(this);
  const uint64_t generation = generation_;
  // Holds the clip so that its events outlast the loop even if a receiver stops playback or
  // removes the clip.
  const auto clip = current_->clip;
  for (const AnimationEvent& event : clip->events()) {
    if (event.time <= after) continue;
    if (event.time > upTo) break;
    // Collected before any call, because a receiver may change the component list. Each entry is
    // tested again at its turn, as an earlier receiver may have destroyed it.
    std::vector<std::pair<IAnimationEventReceiver*, Ref<Object>>> receivers;
    for (const auto& component : gameObject()->components())
      if (auto* r = dynamic_cast<IAnimationEventReceiver*>(component.get()); r && component->IsAlive())
        receivers.emplace_back(r, component.get());
    if (receivers.empty())
      Log::Warning("Animation event \"" + event.function + "\" of clip \"" + clip->name() + "\" on \"" +
                   ObjectName(*this) + "\" has no receiver");
    for (auto& [receiver, alive] : receivers) {
      if (alive) receiver->OnAnimationEvent(event);
      // self is tested first, because generation_ cannot be read once the player is gone.
      if (!self || generation_ != generation) return false;
    }
  }
  return true;
}

void Animation::Release() {
  if (!current_) return;
  spare_ = std::move(*current_);
  // Moving the state out leaves the optional engaged, so it must be reset for current_ to read as
  // idle.
  current_.reset();
}

void Animation::Finish() {
  Release();
  ++generation_;
  while (!queue_.empty()) {
    // A copy, since pop_front destroys the element and Begin still needs the name.
    const std::string name = queue_.front();
    queue_.pop_front();
    if (auto clip = Find(name)) {
      Begin(name, clip);
      return;
    }
    Log::Warning("Clip player of \"" + ObjectName(*this) + "\": queued clip \"" + name + "\" was removed");
  }
}

void Animation::Update() {
  if (!current_) return;
  const Time& time = gameObject()->engine().time();
  if (current_->startFrame == time.frameCount) return;
  const float dt = time.deltaTime;
  if (dt <= 0) return;
  // Stays valid after each FireEvents call that returns true, since replacing current_ raises
  // generation_.
  State& state = *current_;
  // Counted apart from time, which wraps in a loop: a 2-second fade over a 0.5-second loop would
  // otherwise not complete.
  state.elapsed += dt;
  const float length = state.clip->length();
  float from = state.time;
  float now = from + dt;
  if (state.clip->wrapMode() == ClipWrapMode::Loop) {
    // A zero length would make fmod return NaN and keep the lap loop from ending.
    if (length <= 0) return;
    if (state.clip->events().empty()) {
      // With no events to miss, whole laps drop out at once: length 2 and now 6.5 give 0.5.
      now = std::fmod(now, length);
    } else {
      // Each lap passed fires its own events. With length 2, from 1.5 and now 6.5, this covers 1.5
      // to 2 and two full laps, and the call after the loop covers the rest up to 0.5. Setting
      // from to -1 lets events at time 0 fire in each new lap.
      while (now > length) {
        if (!FireEvents(from, length)) return;
        now -= length;
        from = -1;
      }
    }
    state.time = now;
    Sample(state, now);
    FireEvents(from, now);
    return;
  }
  if (now < length) {
    state.time = now;
    Sample(state, now);
    FireEvents(from, now);
    return;
  }
  // The end is sampled exactly, however far the frame overshot, and the surplus is not passed on
  // to a queued clip.
  state.time = length;
  Sample(state, length);
  // A receiver may have started another clip, which Finish would cut off.
  if (!FireEvents(from, length)) return;
  Finish();
}

}  // namespace engine
