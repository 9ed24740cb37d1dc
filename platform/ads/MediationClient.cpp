/*
 * Loads adverts from a mediation service, shows them and raises events about them. A request goes
 * out through Call, its answer is queued in Shared by the HTTP worker, and SdkHost has Pump run it
 * on the main thread. The per-unit state in units_ is thus used on the main thread alone.
 * Full-screen adverts report their impression first and open when it is accepted, while strips are
 * drawn first and report afterwards. Initialize has to finish before a load is sent.
 */
#include "platform/ads/MediationClient.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/LoadRequest.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace ads {

using nlohmann::json;

// Work finished on the HTTP worker, waiting for the main thread.
struct MediationClient::Shared {
  // Guards the list below, which the worker fills and the main thread empties. It is not held
  // while actions run.
  std::mutex mutex;
  // An entry holds either a plain `run` or a `done` with the status and text of a reply.
  std::vector<Action> actions;
};

// The SDK's own scene object: it hands the worker's results to the main
// thread once a frame, late, so a routine its callbacks start waits for the
// next frame.
class SdkHost final : public engine::Behaviour {
 public:
  // A bare pointer, so the host must not outlive the client; the client's destructor removes it.
  MediationClient* client = nullptr;

 protected:
  void LateUpdate() override {
    if (client != nullptr) client->Pump(engine::GetTime().unscaledDeltaTime);
  }
};

namespace {

// These texts are sent to the service and also compared in the code to pick events, so both uses
// change together.
const char* kBanner = "BANNER";
const char* kMrec = "MREC";
const char* kInterstitial = "INTER";
const char* kRewarded = "REWARDED";

// {"error": {"code": 204}} gives 204. A missing error, one that isn't an object or a code that
// isn't an integer gives kBadReply.
int ErrorCodeOf(const json& reply) {
  const auto error = reply.find("error");
  if (error == reply.end() || !error->is_object()) return ErrorCode::kBadReply;
  const auto code = error->find("code");
  return code != error->end() && code->is_number_integer() ? code->get<int>() : ErrorCode::kBadReply;
}

}  // namespace

MediationClient::MediationClient(MediationSettings settings)
    : settings_(std::move(settings)), shared_(std::make_shared<Shared>()) {
  http::HttpSettings options;
  options.connectTimeoutSeconds = settings_.timeoutSeconds;
  options.timeoutSeconds = settings_.timeoutSeconds;
  // Without a URL there is no HTTP client, and Call then answers each request with status 0.
  if (!settings_.url.empty()) http_ = std::make_unique<http::HttpClient>(options);
}

MediationClient::~MediationClient() {
  // The worker ends first, so nothing is queued for a client that is gone.
  http_.reset();
  for (auto& [unit, state] : units_)
    if (engine::GameObject* view = state.view.get()) view->engine().DestroyImmediate(view);
  // The overlay's callbacks hold this client, so it is removed at once rather than left for a
  // later frame.
  if (AdOverlay* overlay = overlay_.get()) overlay->gameObject()->engine().DestroyImmediate(overlay->gameObject());
  if (engine::GameObject* host = hostObject_.get()) host->engine().DestroyImmediate(host);
}

void MediationClient::SetSdkKey(std::string key) { key_ = std::move(key); }

void MediationClient::SetUserId(std::string userId) { userId_ = std::move(userId); }

// Applies to requests written from now on; one already sent keeps the value it was given.
void MediationClient::SetHasUserConsent(bool consent) {
  consent_ = consent;
  consentSet_ = true;
}

void MediationClient::EnsureHost() {
  // Without an engine no host is made and queued actions wait. Call comes through here each time,
  // so the host appears with the first call after an engine exists.
  if (hostObject_ || !engine::Engine::HasCurrent()) return;
  engine::GameObject* object = engine::GameObject::Create("AdNetworkSdk");
  object->AddComponent<SdkHost>()->client = this;
  object->engine().scenes().DontDestroyOnLoad(object);
  hostObject_ = object;
}

void MediationClient::Post(std::function<void()> action) {
  std::lock_guard lock(shared_->mutex);
  shared_->actions.push_back(Action{std::move(action), {}, 0, {}});
}

void MediationClient::Pump(float) {
  // The two lists trade places, each keeping its room; what the actions
  // post waits for the next frame.
  {
    // Held just for the swap. An action may itself call Post or Call, which lock the same mutex,
    // and std::mutex can't be locked twice by one thread.
    std::lock_guard lock(shared_->mutex);
    pumping_.swap(shared_->actions);
  }
  struct Clear {
    std::vector<Action>& actions;
    ~Clear() { actions.clear(); }  // a throwing action drops the rest, never runs them twice
  } clear{pumping_};
  for (Action& action : pumping_) {
    if (action.run)
      action.run();
    else
      action.done(action.status, action.text);
  }
}

// Gives the address of a kept copy of the name, which a load's callback holds across frames. The
// entry must therefore stay in place for as long as a load is under way.
const std::string& MediationClient::Named(const std::string& unit) { return *names_.insert(unit).first; }

void MediationClient::Call(const std::string& path, std::string_view body, Done done) {
  EnsureHost();
  // The answer goes through the queue here too, so `done` is not run from inside Call and callers
  // see one order of events with or without a network.
  if (!http_) {
    std::lock_guard lock(shared_->mutex);
    shared_->actions.push_back(Action{{}, std::move(done), 0, {}});
    return;
  }
  // The request gets its own copy of the body, so the shared buffer it came from can be rewritten
  // straight away.
  http::Request request{http::Method::Post,
                        settings_.url + path,
                        {{"X-Sdk-Key", key_}, {"Content-Type", "application/json"}},
                        std::string(body)};
  // The worker holds the queue weakly; a reply that arrives after the client is gone finds nothing
  // and is dropped.
  std::weak_ptr<Shared> shared = shared_;
  http_->Send(std::move(request), [shared, done = std::move(done)](const http::Transfer& transfer) {
    const std::shared_ptr<Shared> alive = shared.lock();
    if (!alive) return;
    // 0: the network did not answer at all.
    const int status = transfer.error().empty() ? static_cast<int>(transfer.statusCode()) : 0;
    // Copied before the lock is taken, which keeps the main thread's wait short.
    std::string text = transfer.body();
    std::lock_guard lock(alive->mutex);
    alive->actions.push_back(Action{{}, done, status, std::move(text)});
  });
}

void MediationClient::Initialize() {
  // Repeated calls are ignored both during the start and after it, so SdkInitialized is raised
  // once.
  if (initialized_ || starting_) return;
  starting_ = true;
  EnsureHost();
  // The start asks nothing of the network, so it takes the same frames in
  // every run; only the loads wait for it.
  Post([this] {
    starting_ = false;
    // Set before the event, so that a handler can load straight away.
    initialized_ = true;
    SdkInitialized.Raise(SdkConfiguration{});
  });
}

void MediationClient::Load(const std::string& unit, const std::string& format) {
  Unit& state = units_[unit];
  state.format = format;
  // The failure is posted rather than raised here, so the caller's listeners hear it on a later
  // pump and not inside their own call.
  if (!initialized_) {
    Post([this, unit, format] { RaiseLoadFailed(unit, format, ErrorCode::kNotInitialized); });
    return;
  }
  // A second load of a unit already loading is dropped without an event of its own; the first
  // reply serves both.
  if (state.loading) return;
  state.loading = true;
  // The former creative goes as soon as a new load starts, so the unit isn't ready again until the
  // reply fills it.
  state.loaded.reset();
  WriteLoadRequest(requestBody_, unit, format, consent_, userId_, ageRestricted_);
  // Taken from names_ and not from units_, whose entry DestroyView may erase before the reply
  // comes.
  const std::string* name = &Named(unit);
  Call("/v1/load", requestBody_, [this, name](int status, const std::string& text) { OnLoaded(*name, status, text); });
}

// Banners and MRECs share the last branch, so listeners tell them apart by unit.
void MediationClient::RaiseLoadFailed(const std::string& unit, const std::string& format, int code) {
  if (format == kInterstitial)
    InterstitialLoadFailed.Raise(unit, code);
  else if (format == kRewarded)
    RewardedLoadFailed.Raise(unit, code);
  else
    BannerLoadFailed.Raise(unit, code);
}

void MediationClient::OnLoaded(const std::string& unit, int status, const std::string& text) {
  auto found = units_.find(unit);
  if (found == units_.end()) return;  // destroyed meanwhile
  Unit& state = found->second;
  // Cleared before any event, so a handler of the failure can start the next load at once.
  state.loading = false;
  // A copy, since a handler may destroy the unit and its state with it.
  const std::string format = state.format;
  if (status == 0) return RaiseLoadFailed(unit, format, ErrorCode::kNetworkError);
  // With exceptions turned off, unreadable text gives a discarded value, which fails the object
  // test below.
  const json reply = json::parse(text, nullptr, false);
  if (!reply.is_object()) return RaiseLoadFailed(unit, format, ErrorCode::kBadReply);
  const auto fill = reply.find("fill");
  if (status != 200 || fill == reply.end() || !fill->is_object()) {
    const int code = ErrorCodeOf(reply);
    // The service's own code wins and the HTTP status stands in when there is none: a 503 with an
    // empty error object reports 503, and a 200 without a fill or an error reports kBadReply.
    return RaiseLoadFailed(unit, format, code == ErrorCode::kBadReply && status != 200 ? status : code);
  }
  Creative creative;
  creative.id = fill->value("creative", std::string());
  creative.network = fill->value("network", std::string());
  creative.label = fill->value("label", std::string("Advert"));
  creative.placement = fill->value("placement", std::string());
  creative.duration = fill->value("duration", 0.0);
  if (const auto reward = fill->find("reward"); reward != fill->end() && reward->is_object()) {
    creative.reward.label = reward->value("label", std::string());
    creative.reward.amount = reward->value("amount", 0);
  }
  // Stored before the events, so a handler may show the advert right away.
  state.loaded = std::move(creative);
  if (format == kInterstitial)
    InterstitialLoaded.Raise(unit);
  else if (format == kRewarded)
    RewardedLoaded.Raise(unit);
  else {
    // Serves a strip that was shown before its fill arrived. One already on screen keeps its
    // present creative when a new fill comes.
    if (state.shown && state.view.get() == nullptr) DrawView(unit);
    BannerLoaded.Raise(unit);
  }
}

// `done` is told of failures as well, with an info that already names the unit, the format and the
// creative's network. It runs from Pump, so the unit may have changed or gone since the call.
void MediationClient::Impression(const std::string& unit, const std::string& format, const Creative& creative,
                                 std::function<void(bool shown, int code, const ImpressionInfo& info)> done) {
  const json body = {
      {"unit", unit}, {"format", format}, {"creative", creative.id}, {"consent", consent_}, {"user_id", userId_}};
  Call("/v1/impression", body.dump(),
       [unit, format, creative, done = std::move(done)](int status, const std::string& text) {
         ImpressionInfo info;
         info.adUnitIdentifier = unit;
         info.adFormat = format;
         info.networkName = creative.network;
         info.networkPlacement = creative.placement;
         const json reply = json::parse(text, nullptr, false);
         if (status == 0) return done(false, ErrorCode::kNetworkError, info);
         if (!reply.is_object()) return done(false, ErrorCode::kBadReply, info);
         // An error in the body refuses the impression even when the status is 200.
         if (status != 200 || reply.contains("error")) return done(false, ErrorCodeOf(reply), info);
         info.revenue = reply.value("revenue", 0.0);
         // The names from the load remain unless the reply brings its own.
         info.networkName = reply.value("network", info.networkName);
         info.networkPlacement = reply.value("placement", info.networkPlacement);
         done(true, 0, info);
       });
}

bool MediationClient::IsRewardedReady(const std::string& unit) const {
  const auto found = units_.find(unit);
  // Tells that a creative is held for this format. ShowRewarded can still fail while another
  // overlay is open.
  return found != units_.end() && found->second.format == kRewarded && found->second.loaded.has_value();
}

bool MediationClient::IsInterstitialReady(const std::string& unit) const {
  const auto found = units_.find(unit);
  return found != units_.end() && found->second.format == kInterstitial && found->second.loaded.has_value();
}

AdOverlay* MediationClient::showing() const { return overlay_.get(); }

void MediationClient::LoadInterstitial(const std::string& unit) { Load(unit, kInterstitial); }

void MediationClient::LoadRewarded(const std::string& unit) { Load(unit, kRewarded); }

void MediationClient::ShowInterstitial(const std::string& unit, const std::string&, const std::string&) {
  ShowFullScreen(unit, kInterstitial);
}

void MediationClient::ShowRewarded(const std::string& unit, const std::string&, const std::string&) {
  ShowFullScreen(unit, kRewarded);
}

void MediationClient::ShowFullScreen(const std::string& unit, const std::string& format) {
  const bool rewarded = format == kRewarded;
  // Captures the unit by value, because it is called from later frames.
  auto failed = [this, unit, rewarded](int code) {
    if (rewarded)
      RewardedFailedToDisplay.Raise(unit, code);
    else
      InterstitialFailedToDisplay.Raise(unit, code);
  };
  auto found = units_.find(unit);
  if (found == units_.end() || found->second.format != format || !found->second.loaded || overlay_) {
    Post([failed] { failed(ErrorCode::kNotReady); });
    return;
  }
  // A creative shows once.
  const Creative creative = *found->second.loaded;
  // Emptied before the service is asked, so a second show during the wait gets kNotReady instead
  // of the same creative.
  found->second.loaded.reset();
  Impression(unit, format, creative,
             [this, unit, format, rewarded, creative, failed](bool shown, int code, const ImpressionInfo& info) {
               // Two units shown in quick succession both pass the test above while no overlay is
               // open. The reply that comes second finds the first one's overlay and fails with
               // kNotReady.
               if (!shown || overlay_) return failed(shown ? ErrorCode::kNotReady : code);
               AdOverlay::Options options;
               options.label = creative.label;
               options.network = creative.network;
               options.duration = creative.duration;
               options.rewarded = rewarded;
               const Reward reward = creative.reward;
               // Raised when the time is over and not at the close, so the reward comes before the
               // hidden event.
               if (rewarded) options.onWatched = [this, unit, reward] { RewardedReceivedReward.Raise(unit, reward); };
               options.onClicked = [this, unit, rewarded] {
                 if (rewarded)
                   RewardedClicked.Raise(unit);
                 else
                   InterstitialClicked.Raise(unit);
               };
               options.onClosed = [this, unit, format](bool watched) { OverlayClosed(unit, format, watched); };
               // Set before the events below, so their handlers already see the overlay through
               // showing().
               overlay_ = AdOverlay::Open(std::move(options));
               if (rewarded) {
                 RewardedDisplayed.Raise(unit);
                 RewardedRevenuePaid.Raise(unit, info);
               } else {
                 InterstitialDisplayed.Raise(unit);
                 InterstitialRevenuePaid.Raise(unit, info);
               }
             });
}

void MediationClient::OverlayClosed(const std::string& unit, const std::string& format, bool) {
  // Cleared before the hidden event, so a handler can show the next advert at once without being
  // refused for the old overlay.
  overlay_ = nullptr;
  if (format == kRewarded)
    RewardedHidden.Raise(unit);
  else
    InterstitialHidden.Raise(unit);
}

void MediationClient::CreateBanner(const std::string& unit, BannerPosition position) {
  // Banners and MRECs differ by this format alone, which sets the strip's size and the revenue
  // event.
  CreateView(unit, kBanner, position);
}
void MediationClient::ShowBanner(const std::string& unit) { ShowView(unit); }
void MediationClient::HideBanner(const std::string& unit) { HideView(unit); }
void MediationClient::DestroyBanner(const std::string& unit) { DestroyView(unit); }
void MediationClient::CreateMrec(const std::string& unit, BannerPosition position) {
  CreateView(unit, kMrec, position);
}
void MediationClient::ShowMrec(const std::string& unit) { ShowView(unit); }
void MediationClient::HideMrec(const std::string& unit) { HideView(unit); }
void MediationClient::DestroyMrec(const std::string& unit) { DestroyView(unit); }

bool MediationClient::IsViewShown(const std::string& unit) const {
  const auto found = units_.find(unit);
  // Tells whether a strip exists, not whether one was asked for; a unit shown before its fill
  // gives false.
  return found != units_.end() && found->second.view.get() != nullptr;
}

void MediationClient::CreateView(const std::string& unit, const std::string& format, BannerPosition position) {
  Unit& state = units_[unit];
  // Read when the strip is drawn, so a new position doesn't move one already on screen.
  state.position = position;
  Load(unit, format);
}

void MediationClient::ShowView(const std::string& unit) {
  auto found = units_.find(unit);
  // A unit has to be created first, as an unknown one is ignored. A second show is ignored too, so
  // there is one strip and one impression.
  if (found == units_.end() || found->second.shown) return;
  found->second.shown = true;
  // One shown before its fill is drawn when the fill comes.
  if (found->second.loaded) DrawView(unit);
}

// The unit must exist and hold a creative, which both callers make sure of.
void MediationClient::DrawView(const std::string& unit) {
  Unit& state = units_.at(unit);
  const Creative creative = *state.loaded;
  const std::string format = state.format;
  // A strip at the edge the position names, above every canvas.
  const int row = static_cast<int>(state.position) / 3;
  // Each row is three values wide: 0 to 2 is the top, 3 to 5 the middle and 6 or more the bottom.
  // A position of 7 gives row 2 and y = 0.
  const float y = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
  const bool mrec = format == kMrec;
  engine::GameObject* root = engine::GameObject::Create("AdNetworkBanner");
  auto* canvas = root->AddComponent<ui::Canvas>();
  if (!ui::SortingLayers::names().empty()) canvas->SetSortingLayerName(ui::SortingLayers::names().back());
  // Below the full-screen overlay's 32000, so that one covers the strips.
  canvas->SetSortingOrder(31000);
  canvas->referenceResolution = {540, 960};
  canvas->matchWidthOrHeight = 0.5f;
  root->engine().scenes().DontDestroyOnLoad(root);
  engine::GameObject* strip = engine::GameObject::Create("Strip", root);
  auto* rect = strip->AddComponent<ui::RectTransform>();
  rect->SetAnchorMin({0.5f, y});
  rect->SetAnchorMax({0.5f, y});
  // With the pivot at the anchor's height a strip at the top hangs down from the edge and one at
  // the bottom stands on it, so neither runs off the screen.
  rect->SetPivot({0.5f, y});
  rect->SetSizeDelta(mrec ? ui::Vec2{300, 250} : ui::Vec2{540, 80});
  strip->AddComponent<ui::Image>()->SetColor({40, 96, 160, 255});
  engine::GameObject* labelObject = engine::GameObject::Create("Label", strip);
  auto* labelRect = labelObject->AddComponent<ui::RectTransform>();
  labelRect->SetAnchorMin({0, 0});
  labelRect->SetAnchorMax({1, 1});
  auto* label = labelObject->AddComponent<ui::Text>();
  label->SetText(creative.label);
  label->SetFontSize(24);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  state.view = root;
  Impression(unit, format, creative, [this, unit, mrec](bool shown, int, const ImpressionInfo& info) {
    // A refused impression leaves the strip on screen and just raises no revenue event.
    if (!shown) return;
    if (mrec)
      MrecRevenuePaid.Raise(unit, info);
    else
      BannerRevenuePaid.Raise(unit, info);
  });
}

// The creative stays loaded, so a later ShowView draws it again and reports another impression.
void MediationClient::HideView(const std::string& unit) {
  auto found = units_.find(unit);
  if (found == units_.end()) return;
  found->second.shown = false;
  if (engine::GameObject* view = found->second.view.get()) view->engine().Destroy(view);
  // Emptied at once rather than left to the destroyed object, so IsViewShown answers false from
  // here on.
  found->second.view = nullptr;
}

void MediationClient::DestroyView(const std::string& unit) {
  // Has to come before the erase, which drops the unit's reference to its strip. A load still
  // under way then finds no unit and ends without an event.
  HideView(unit);
  units_.erase(unit);
}

}  // namespace ads
