# The two commands of the README (`make play`, `make test`), the benchmarks and the fuzzers.
BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
FUZZ_DIR  ?= build-fuzz
# Seconds each fuzz target runs for.
FUZZ_SECONDS ?= 60
JOBS      ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test bench soak fuzz tsan deps build build-asan format clean

deps:
	scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUSLINE_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

$(ASAN_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DBUSLINE_SANITIZE=ON -DBUSLINE_BENCH=OFF -DBUSLINE_WERROR=ON $(CMAKE_FLAGS)

build-asan: deps $(ASAN_DIR)/CMakeCache.txt
	cmake --build $(ASAN_DIR) -j $(JOBS)

play: build
	$(BUILD_DIR)/busline $(ARGS)

# Every test in the optimised build; under the sanitizers all but the window tests, whose time is
# the GL driver's and which the optimised pass has already run.
test: build build-asan
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --label-exclude window

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# Not part of `make test`: 1,000 random kills of headless autoplay per driving scene, each followed
# by a check of the store, then a 100-ride ASan autoplay with its memory sampled (SOAK_ARGS passes
# flags to scripts/soak.py, e.g. SOAK_ARGS="--kills 300").
soak: build build-asan
	python3 scripts/soak.py --busline $(BUILD_DIR)/busline --asan-busline $(ASAN_DIR)/busline $(SOAK_ARGS)

# Not part of `test`: a fuzzer finds what it finds in its own time. Clang's libFuzzer builds it.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUSLINE_FUZZ=ON -DBUSLINE_BENCH=OFF -DBUSLINE_WERROR=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Not part of `test`: the sound backend decodes on a worker thread; ThreadSanitizer watches its
# tests (the real SDL_mixer backend on SDL's disk driver).
TSAN_DIR ?= build-tsan
tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUSLINE_TSAN=ON -DBUSLINE_BENCH=OFF \
	  -DBUSLINE_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target busline_unit_tests
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN_DIR) --output-on-failure -R 'MixerBackend|AudioSource'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
