# Set-up, build, run and test. `make run` starts the suite; `make test` builds and runs every test;
# `make bench` runs the benchmarks in a release build. `make windows` cross-builds the Windows
# programs into one zip and the installer osv-setup.exe; `make test-windows` runs their tests
# (the installer's among them) under Wine.
JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test
BENCH_BUILD := build-bench
FUZZ_BUILD := build-fuzz
# The fuzz targets are the files fuzz/NAME_fuzzer.cpp (fuzz/CMakeLists.txt finds them the same way).
FUZZ_TARGETS := $(patsubst fuzz/%_fuzzer.cpp,%,$(wildcard fuzz/*_fuzzer.cpp))
# How long `make fuzz` runs each target, in seconds.
FUZZ_SECONDS ?= 300
PREFIX ?= /usr/local
HOME_DIR ?=

WINDOWS_BUILD := build-windows
WINDOWS_TEST_BUILD := build-windows-test
WINDOWS_ZIP := $(WINDOWS_BUILD)/osv-windows.zip
WINDOWS_TOOLCHAIN := cmake/mingw-w64-x86_64.cmake
WINE := /usr/lib/wine/wine64
# Wine keeps its own Windows installation for the tests inside the test build.
WINE_ENV := WINEPREFIX=$(CURDIR)/$(WINDOWS_TEST_BUILD)/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

.PHONY: all setup build run test fuzz-build fuzz bench install clean setup-windows windows test-windows pictures package

all: build

setup:
	@scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSV_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Quiet: nothing printed when nothing needs building, a short line per step when it does.
run: setup
	@scripts/quiet-build.sh $(BUILD) $(JOBS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSV_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	@scripts/run-suite.sh "$(BUILD)/bin" "$(HOME_DIR)"

$(TEST_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOSV_SANITIZE=ON -DOSV_TESTS=ON -DOSV_WERROR=ON

# The tests never read the settings of the user who runs them: their configuration folder is
# one of the build's own, empty (a test that wants settings makes a folder of its own).
TEST_SETTINGS := XDG_CONFIG_HOME=$(CURDIR)/$(TEST_BUILD)/no-user-settings

test: setup $(TEST_BUILD)/CMakeCache.txt fuzz-build
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && $(TEST_SETTINGS) ctest --output-on-failure -j $(JOBS)
	cd $(TEST_BUILD) && $(TEST_SETTINGS) ctest --output-on-failure -j $(JOBS)

# The fuzz targets: clang with libFuzzer, the address and undefined-behaviour checks. `make
# test` runs each briefly; `make fuzz` runs each for FUZZ_SECONDS and adds the new inputs it
# finds to fuzz/corpus/ (commit those worth keeping); failing inputs go to build-fuzz/fuzz-findings/.
$(FUZZ_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DOSV_FUZZ=ON -DOSV_TESTS=OFF

# The build folder is read again first: one made before the fuzz_targets target existed (an
# older checkout) would not know it.
fuzz-build: setup $(FUZZ_BUILD)/CMakeCache.txt
	@cmake -S . -B $(FUZZ_BUILD) > /dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/fuzz-findings
	@set -e; for t in $(FUZZ_TARGETS); do \
	  echo "== $$t ($(FUZZ_SECONDS) s)"; \
	  $(FUZZ_BUILD)/bin/$${t}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=1024 \
	    -artifact_prefix=$(FUZZ_BUILD)/fuzz-findings/$$t- fuzz/corpus/$$t; \
	done

# Benchmarks, in a release build of their own; never part of `make test`. Optimised at -O2, as
# the programs are built: GCC 12 at -O3 warns falsely (-Wrestrict) inside std::string.
$(BENCH_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DOSV_TESTS=ON

bench: setup $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target letter_benchmark
	$(BENCH_BUILD)/bin/letter_benchmark

setup-windows:
	@scripts/setup.sh windows

$(WINDOWS_BUILD)/CMakeCache.txt: | setup-windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release -DOSV_TESTS=OFF

windows: setup-windows $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	scripts/windows/pack.sh $(WINDOWS_BUILD)/bin $(WINDOWS_ZIP)
	@ls $(WINDOWS_BUILD)/osv-setup.exe

$(WINDOWS_TEST_BUILD)/CMakeCache.txt: | setup-windows
	cmake -S . -B $(WINDOWS_TEST_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Debug -DOSV_TESTS=ON -DOSV_WERROR=ON

test-windows: setup-windows $(WINDOWS_TEST_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_TEST_BUILD) -j $(JOBS)
	@test -d $(WINDOWS_TEST_BUILD)/wine || $(WINE_ENV) $(WINE) wineboot --init
	cd $(WINDOWS_TEST_BUILD) && $(WINE_ENV) ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The pictures of the screens in docs/schermate, drawn again by the programs (the test build
# has the test console they run on).
pictures: setup $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS) --target screen_pictures
	$(TEST_BUILD)/bin/screen_pictures docs/schermate

# A Debian package of the suite in $(BUILD): programs, manual pages and the guide.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/osv-suite_*.deb

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(WINDOWS_BUILD) $(WINDOWS_TEST_BUILD)
