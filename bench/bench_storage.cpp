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

// Another program (a database tool) holds the write lock: a write gives up after a bounded wait
// instead of holding the frame (goal: well under a 16.7 ms frame). Each iteration is the write
// back a scene load tries while the lock is still held.
void BM_WriteAgainstAHeldLock(benchmark::State& state) {
  BenchStore bench;
  bench.store->SetInt("session.coins", 0);
  platform::KeyValueStore otherProgram{bench.dir / "prefs.db"};
  platform::KeyValueStore::Transaction holdsTheLock{otherProgram};
  otherProgram.SetInt("other", 1);
  bench.store->SetInt("session.coins", 1);  // refused: the run goes on in memory
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store->WriteBack());
  }
}

BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteAgainstAHeldLock)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SetIntThenSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
