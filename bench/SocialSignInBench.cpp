// What the social and platform sign-in add to start-up: the two sign-in
// services and their handlers made and initialised in the background (as the
// framework does), beside the social SDK's adapter alone, in the same run.
// Nothing here asks the network: background handlers wait for the end of
// start-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchEngine.h"
#include "framework/services/MonoService.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/signin/SignInServiceFacebook.h"
#include "services/ads/analytics/FacebookSDKAdapter.h"

namespace {

void BM_StartUpWithoutSocialSignIn(benchmark::State& state) {
  BenchEngine engine;
  MonoService mono;
  mono.OnInit();
  for (auto _ : state) {
    FacebookSDKAdapter adapter(&mono, AnalyticsEventType::None);
    benchmark::DoNotOptimize(&adapter);
  }
}
BENCHMARK(BM_StartUpWithoutSocialSignIn);

void BM_StartUpWithBothBackgroundHandlers(benchmark::State& state) {
  BenchEngine engine;
  MonoService mono;
  mono.OnInit();
  for (auto _ : state) {
    FacebookSDKAdapter adapter(&mono, AnalyticsEventType::None);
    SignInServiceFacebook facebook(FacebookAppType::None, &adapter);
    AuthenticationHandlerServiceFacebook facebookHandler(&mono, &facebook, true);
    std::unique_ptr<SignInService> platform = NewSignInService();
    std::unique_ptr<AuthenticationHandlerService> platformHandler =
        NewAuthenticationHandlerService(&mono, platform.get(), true);
    facebook.OnInit();
    facebookHandler.OnInit();
    platform->OnInit();
    platformHandler->OnInit();
    benchmark::DoNotOptimize(platformHandler->GetStatus());
    facebook.OnDestroy();
    facebookHandler.OnDestroy();
    platform->OnDestroy();
    platformHandler->OnDestroy();
  }
}
BENCHMARK(BM_StartUpWithBothBackgroundHandlers);

}  // namespace
