# The two commands of the README: `make run` plays the game, `make test` runs
# every test. Both install what is missing first. `make package` builds the
# Debian package from a Release build made for installing.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
THREAD_BUILD ?= build-thread
# The drawing tests, whose sprites are rasterised on worker threads.
THREAD_TESTS ?= Painter.*:RasterWorkers.*:BackgroundRasters.*:HeldPose.*:RendererChoice.*:ThreadJobs.*
FUZZ_SECONDS ?= 60
FUZZ_SEED ?= 0
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)
WEB_BUILD ?= build-web
WEB_PORT ?= 8000

.PHONY: deps build run test test-sanitize test-thread package-build package test-package bench fuzz clean web web-run web-test record-autoplay-logs

deps:
	@bash tools/install_deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXI_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/taxi

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAXI_SANITIZE=ON -DTAXI_WERROR=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Only the game is compiled (no tests, no benchmarks), as Debian lays games out
# (/usr/games/taxi); the .deb lands in $(PACKAGE_BUILD)/.
# Debian's hardening flags (fortify, stack protector, full RELRO), without -g.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package-build: deps
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAXI_WERROR=ON -DTAXI_INSTALL_BUILD=ON \
	  -DTAXI_INSTALL_BINDIR=games -DTAXI_TESTS=OFF -DTAXI_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(filter-out -g,$(shell $(DEB_FLAGS) CPPFLAGS) $(shell $(DEB_FLAGS) CXXFLAGS))" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(shell $(DEB_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)

package: package-build
	@cd $(PACKAGE_BUILD) && cpack >/dev/null && ls -1 $$PWD/tinytaxi_*.deb

# The package checked as shipped (it makes the .deb itself): staged install,
# the whole journey played by the installed game, the desktop files, the
# .deb's contents and lintian.
test-package: package-build
	@bash tests/package/check_package.sh $(PACKAGE_BUILD) --release

# The drawing tests under ThreadSanitizer (a Debug build of the test binary).
test-thread: deps
	@cmake -S . -B $(THREAD_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAXI_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
	@cmake --build $(THREAD_BUILD) -j $(JOBS) --target taxi_tests
	@TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" TINYTAXI_ASSETS=$(CURDIR)/assets ./$(THREAD_BUILD)/taxi_tests --gtest_filter='$(THREAD_TESTS)'

bench: build
	@bash bench/run.sh $(BUILD)

# Records the autoplay logs the suite compares the journey with, noting why:
# make record-autoplay-logs REASON="the wash gained a step"
record-autoplay-logs: build
	@bash tools/record_autoplay_logs.sh $(BUILD) "$(REASON)"

# The scene loader's fuzz target (clang, libFuzzer, ASan, UBSan) for FUZZ_SECONDS;
# FUZZ_SEED 0 draws a new seed each run.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAXI_FUZZ=ON -DTAXI_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target scene_loader_fuzz
	@bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_SEED)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(THREAD_BUILD)

# The game in the browser (README, "In the browser").
web:
	@bash tools/web/build.sh $(WEB_BUILD) $(JOBS)

web-run: web
	@python3 tools/web/serve.py $(WEB_BUILD) $(WEB_PORT)

# The game in Debian's headless Chromium (tools/web/browser_test.py): the journey, stored settings
# across a closed tab, offline play, a hidden tab, touch, a screenshot against the desktop's.
web-test: web build
	@/usr/bin/python3 tools/web/browser_test.py $(WEB_BUILD) --car 4 --desktop $(BUILD)/taxi
