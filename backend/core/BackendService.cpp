/*
 * Connects the backend modules to the game server and keeps their session up to date. Start gives
 * the three built-in modules their context and begins a login; a refreshed session is pushed to
 * the modules and, until the service is initialised, leads to FirstStartUp, which checks the
 * server's health, initialises the modules from its list and raises OnInitializedLocal.
 * OnInitializedOwn then marks the service ready and tells the modules. A start-up that fails is
 * tried again with the next refreshed session.
 */
#include "backend/core/BackendService.h"

#include <optional>

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"

namespace backend {

BackendService::BackendService(IMonoService* monoService, IUserService* userService,
                               ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService,
                               ThreadDispatcherService* threadDispatcher, GameServerConnectionParams connectionParams,
                               bool isForcedUpdateCheckOpen, bool initializeOnBackground,
                               gs::ClientSettings clientSettings)
    : monoService(monoService),
      analytics(analyticsService),
      threadDispatcher(threadDispatcher),
      isForcedUpdateCheckOpen(isForcedUpdateCheckOpen),
      initializeOnBackground(initializeOnBackground) {
  OnInitializedLocal.Subscribe(Event<>::Handler(this, &BackendService::OnInitializedOwn));
  client = std::make_unique<gs::Client>(std::move(connectionParams), std::move(clientSettings));
  auto server = std::make_unique<ServerModule>();
  auto time = std::make_unique<TimeModule>(monoService);
  auto auth = std::make_unique<AuthModule>(monoService, userService, corePersistence);
  // The plain pointers are taken before ownership moves into AddModule, after which the local
  // unique pointers are null.
  serverModule = server.get();
  timeModule = time.get();
  authModule = auth.get();
  AddModule(std::move(auth));
  AddModule(std::move(time));
  AddModule(std::move(server));
}

// The client goes first: the calls it still has in flight end, with their
// errors, while the modules that wait for them are alive.
BackendService::~BackendService() { client.reset(); }

void BackendService::SetStatus(ServiceStatus value) {
  status = value;
  Status = value;
}

void BackendService::AddInitializedHandler(const Event<>::Handler& handler) {
  OnInitializedLocal.Subscribe(handler);
  // A handler added after start-up runs at once, as the event it waits for has already been
  // raised; it also stays subscribed.
  if (isInitialized) handler();
}

void BackendService::RemoveInitializedHandler(const Event<>::Handler& handler) {
  OnInitializedLocal.Unsubscribe(handler);
}

void BackendService::OnInit() { Start().Detach("backend start"); }

void BackendService::OnDestroy() { Stop().Detach("backend stop"); }

async::Task<void> BackendService::Start() {
  // In background mode the status reads INITIALIZED before any login, while isInitialized stays
  // false until FirstStartUp raises its event.
  if (initializeOnBackground) SetStatus(ServiceStatus::INITIALIZED);
  newSessionId = authModule->AddNewSessionHandler([this](gs::SessionPtr session) {
    PushSession(session);
    return async::Completed();
  });
  sessionRefreshedId = authModule->OnSessionRefreshed.Subscribe(
      [this](gs::SessionPtr session) { return SessionRefreshed(std::move(session)); });
  // A provisional Init with no session, no availability and no configuration. FirstStartUp repeats
  // it with the server's values for the time and server modules, but not for auth.
  for (IBackendModule* module : {static_cast<IBackendModule*>(authModule), static_cast<IBackendModule*>(timeModule),
                                 static_cast<IBackendModule*>(serverModule)})
    co_await module->Init(client.get(), nullptr, monoService, &analytics, threadDispatcher, false, std::nullopt);
  DefaultLogin().Detach("backend login");
}

async::Task<void> BackendService::DefaultLogin() {
  const bool reachable = engine::Engine::HasCurrent() && engine::Engine::Current().application().internetReachability !=
                                                             engine::NetworkReachability::NotReachable;
  if (!reachable) {
    Dbg::LogAsync("[RefreshSession] Won't refresh session: Internet not reachable...", LogColor);
    co_return;
  }
  co_await authModule->RenewSession();
}

void BackendService::PushSession(const gs::SessionPtr& session) {
  // The auth module is left out because the session comes from it.
  for (const Entry& e : modules)
    if (e.module.get() != authModule) e.module->UpdateSession(session);
}

async::Task<void> BackendService::SessionRefreshed(gs::SessionPtr session) {
  // Before a first start-up too: the server spends the old token on a
  // refresh, so the health check must already carry the new one.
  PushSession(session);
  if (isInitialized) co_return;
  // One first start-up at a time; the running one reads the newest session.
  if (startingUp.exchange(true)) co_return;
  try {
    co_await FirstStartUp();
  } catch (...) {
    // The failure's line came from the server module or the call; the next
    // refreshed session starts over.
  }
  // Cleared after success too; from then on isInitialized is what stops another start-up.
  startingUp = false;
}

async::Task<void> BackendService::FirstStartUp() {
  const ModuleList list = co_await serverModule->HealthCheck(true);
  for (const Entry& e : modules) {
    if (e.module.get() == authModule) continue;
    const std::string id = e.module->GetModuleId();
    const Module* entry = nullptr;
    for (const Module& m : list.Modules)
      if (m.Id == id) {
        entry = &m;
        break;
      }
    // One module missing from the list ends the whole start-up here, and SessionRefreshed catches
    // the exception. Modules earlier in the loop already have their new context and get another
    // Init on the next try.
    if (!entry) throw std::runtime_error("The server offers no module \"" + id + "\"");
    co_await e.module->Init(client.get(), authModule->GetSession(), monoService, &analytics, threadDispatcher,
                            entry->IsAvailable, entry->Config);
  }
  if (isForcedUpdateCheckOpen) {
    const std::string version =
        engine::Engine::HasCurrent() ? engine::Engine::Current().application().version : std::string();
    const std::optional<ForcedUpdate> update = co_await GetModule<ServerModule>().GetForcedUpdate(version, true);
    // Raising this does not stop the start-up: the service still becomes initialised.
    if (update) OnForcedUpdateCheckFailed.Raise(*update);
  }
  OnInitializedLocal.Raise();
}

void BackendService::OnInitializedOwn() {
  isInitialized = true;
  Dbg::LogAsync("Initialization of Backend Service", LogColor);
  SetStatus(ServiceStatus::INITIALIZED);
  for (const Entry& e : modules) e.module->OnBackendInitialized().Detach("module's backend-initialised step");
}

async::Task<void> BackendService::Stop() {
  OnInitializedLocal.Unsubscribe(Event<>::Handler(this, &BackendService::OnInitializedOwn));
  // The handlers go before the modules are destroyed, so a session that arrives during the awaits
  // below is not pushed into a module that has already let go of its context.
  authModule->RemoveNewSessionHandler(newSessionId);
  authModule->OnSessionRefreshed.Unsubscribe(sessionRefreshedId);
  for (const Entry& e : modules) co_await e.module->Destroy();
  SetStatus(ServiceStatus::DESTROYED);
}

}  // namespace backend
