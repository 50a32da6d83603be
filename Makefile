# The two commands of the README: `make run` plays the game, `make test` runs
# every test. Both install what is missing first.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
WEB_BUILD ?= build-web
WEB_PORT ?= 8000

.PHONY: deps build run test test-sanitize bench clean web web-run web-test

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

bench: build
	@bash bench/run.sh $(BUILD)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD)

# The game in the browser (README, "In the browser").
web:
	@bash tools/web/build.sh $(WEB_BUILD) $(JOBS)

web-run: web
	@python3 tools/web/serve.py $(WEB_BUILD) $(WEB_PORT)

# The autoplay journey in Debian's headless Chromium, its scenes checked against the desktop's.
web-test: web build
	@/usr/bin/python3 tools/web/browser_test.py $(WEB_BUILD) --car 4 --desktop $(BUILD)/taxi
