# Set-up, build, run and test. `make run` starts the suite; `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test
PREFIX ?= /usr/local
HOME_DIR ?=

.PHONY: all setup build run test install clean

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
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOSV_SANITIZE=ON -DOSV_TESTS=ON -DOSV_WERROR=ON

test: setup $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
