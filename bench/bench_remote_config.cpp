// Time of one remote-configuration fetch against an HTTP server on this machine: the request
// alone, changed (200 with the record) and unchanged (304 without a body), and the whole fetch
// as the game sees it, from FetchAsync on the main thread to its completion there (the worker
// thread, the parse and the write of the kept record included).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/ads/HttpRemoteConfig.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameFixture.h"
#include "support/LocalHttpServer.h"

namespace {

using busline::testsupport::LocalHttpServer;

constexpr const char* kTag = "\"r1\"";

// A record of the size a service sends: the four ad-unit identifiers and a few values more.
std::string Record() {
  nlohmann::json record = nlohmann::json::object();
  record["AdmobSettings"] = R"({"BannerID":"ca-app-pub-3940256099942544/6300978111",)"
                            R"("MrecID":"ca-app-pub-3940256099942544/6300978112",)"
                            R"("InterstitialID":"ca-app-pub-3940256099942544/1033173712",)"
                            R"("RewardedID":"ca-app-pub-3940256099942544/5224354917"})";
  for (int i = 0; i < 16; ++i) {
    record["value" + std::to_string(i)] = std::string(64, 'v');
  }
  return record.dump();
}

LocalHttpServer Service() {
  return LocalHttpServer([record = Record()](const LocalHttpServer::Request& request) {
    return request.ifNoneMatch == kTag ? LocalHttpServer::Reply::Of(304, "", kTag)
                                       : LocalHttpServer::Reply::Of(200, record, kTag);
  });
}

// First, before the requests below leave thousands of closed connections behind. The fetch of a
// first start, each time with nothing kept: a 200 and its record stored.
void BM_FetchAsGameSeesIt(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);  // a line a fetch would be timed too
  LocalHttpServer server = Service();
  busline::testsupport::TempFolder folder;
  platform::KeyValueStore store(folder.path() / "prefs.db");
  platform::Engine engine;
  for (auto _ : state) {
    state.PauseTiming();
    store.DeleteKey(platform::HttpRemoteConfig::kRecordKey);
    state.ResumeTiming();
    platform::HttpRemoteConfig config(server.Url(), store);
    config.FetchAsync();
    while (!config.LastResponse()) {
      engine.Step(0.0f);
    }
    if (config.LastResponse()->requestStatus != platform::FetchStatus::Success) {
      state.SkipWithError("the fetch failed");
      break;
    }
  }
}
BENCHMARK(BM_FetchAsGameSeesIt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Request(benchmark::State& state, const std::string& ifNoneMatch, long expected) {
  LocalHttpServer server = Service();
  const platform::HttpRequest request{server.Url(), ifNoneMatch};
  for (auto _ : state) {
    const platform::HttpResponse response = platform::HttpClient::Get(request);
    if (response.status != expected) {
      state.SkipWithError("unexpected answer");
      break;
    }
  }
}

void BM_RequestChanged(benchmark::State& state) {
  Request(state, "", 200);
}
BENCHMARK(BM_RequestChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RequestUnchanged(benchmark::State& state) {
  Request(state, kTag, 304);
}
BENCHMARK(BM_RequestUnchanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
