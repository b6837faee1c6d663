// Cost of one saved-progress operation on a real file: the game writes settings mid-drive, so
// a write must stay well under a frame (goal: at most 1 ms median).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards. TMPDIR chooses the disk.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "busline-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      dir = pattern;
    }
    store.emplace(dir / "prefs.db");
  }
  ~BenchStore() {
    store.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  fs::path dir;
  std::optional<platform::KeyValueStore> store;
};

void BM_SetInt(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) {
    bench.store->SetInt("session.coins", ++value);
  }
}

void BM_GetInt(benchmark::State& state) {
  BenchStore bench;
  for (int i = 0; i < 100; ++i) {
    bench.store->SetInt("key" + std::to_string(i), i);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store->GetInt("key42"));
  }
}

// The real use: a few writes at the end of a ride, then one Save.
void BM_SetIntThenSave(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) {
    bench.store->SetInt("session.coins", ++value);
    bench.store->Save();
  }
}

BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetIntThenSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
