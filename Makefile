# Set-up, build, run and test. `make run` starts the suite; `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test
PREFIX ?= /usr/local
HOME_DIR ?=

.PHONY: all setup build run test install clean pictures package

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
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOSV_SANITIZE=ON -DOSV_TESTS=ON

test: setup $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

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
	rm -rf $(BUILD) $(TEST_BUILD)
