# The two commands of the README: `make run` plays the game, `make test` runs
# every test. Both install what is missing first. `make package` builds the
# Debian package from a Release build made for installing.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-sanitize package-build package test-package bench clean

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

bench: build
	@bash bench/run.sh $(BUILD)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD)
