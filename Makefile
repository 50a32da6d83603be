# The two commands of the README: `make run` plays the game, `make test` runs
# every test. Both install what is missing first.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
THREAD_BUILD ?= build-thread
# The drawing tests, whose sprites are rasterised on worker threads.
THREAD_TESTS ?= Painter.*:RasterWorkers.*:BackgroundRasters.*:HeldPose.*:RendererChoice.*
FUZZ_SECONDS ?= 60
FUZZ_SEED ?= 0
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-sanitize test-thread bench fuzz clean

deps:
	@bash tools/install_deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/taxi

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAXI_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The drawing tests under ThreadSanitizer (a Debug build of the test binary).
test-thread: deps
	@cmake -S . -B $(THREAD_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAXI_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
	@cmake --build $(THREAD_BUILD) -j $(JOBS) --target taxi_tests
	@TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" TINYTAXI_ASSETS=$(CURDIR)/assets ./$(THREAD_BUILD)/taxi_tests --gtest_filter='$(THREAD_TESTS)'

bench: build
	@bash bench/run.sh $(BUILD)

# The scene loader's fuzz target (clang, libFuzzer, ASan, UBSan) for FUZZ_SECONDS;
# FUZZ_SEED 0 draws a new seed each run.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAXI_FUZZ=ON -DTAXI_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target scene_loader_fuzz
	@bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_SEED)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(THREAD_BUILD)
