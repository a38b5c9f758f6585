# Set-up, build, run and test. `make run` starts the suite; `make test` builds and runs every test.
# `make windows` cross-builds the Windows programs into one zip; `make test-windows` runs their
# tests under Wine.
JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test
PREFIX ?= /usr/local
HOME_DIR ?=

WINDOWS_BUILD := build-windows
WINDOWS_TEST_BUILD := build-windows-test
WINDOWS_ZIP := $(WINDOWS_BUILD)/osv-windows.zip
WINDOWS_TOOLCHAIN := cmake/mingw-w64-x86_64.cmake
WINE := /usr/lib/wine/wine64
# Wine keeps its own Windows installation for the tests inside the test build.
WINE_ENV := WINEPREFIX=$(CURDIR)/$(WINDOWS_TEST_BUILD)/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

.PHONY: all setup build run test install clean setup-windows windows test-windows

all: build

setup:
	@scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSV_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-suite.sh "$(BUILD)/bin" "$(HOME_DIR)"

$(TEST_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOSV_SANITIZE=ON -DOSV_TESTS=ON

test: setup $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

setup-windows:
	@scripts/setup.sh windows

$(WINDOWS_BUILD)/CMakeCache.txt: | setup-windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release -DOSV_TESTS=OFF

windows: setup-windows $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	scripts/windows/pack.sh $(WINDOWS_BUILD)/bin $(WINDOWS_ZIP)

$(WINDOWS_TEST_BUILD)/CMakeCache.txt: | setup-windows
	cmake -S . -B $(WINDOWS_TEST_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Debug -DOSV_TESTS=ON

test-windows: setup-windows $(WINDOWS_TEST_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_TEST_BUILD) -j $(JOBS)
	@test -d $(WINDOWS_TEST_BUILD)/wine || $(WINE_ENV) $(WINE) wineboot --init
	cd $(WINDOWS_TEST_BUILD) && $(WINE_ENV) ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(WINDOWS_BUILD) $(WINDOWS_TEST_BUILD)
