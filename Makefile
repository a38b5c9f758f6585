# Set-up, build, run and test. `make run` starts the suite; `make test` builds and runs every test;
# `make bench` runs the benchmarks in a release build.
JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test
BENCH_BUILD := build-bench
PREFIX ?= /usr/local
HOME_DIR ?=

.PHONY: all setup build run test bench install clean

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

# Benchmarks, in a release build of their own; never part of `make test`. Optimised at -O2, as
# the programs are built: GCC 12 at -O3 warns falsely (-Wrestrict) inside std::string.
$(BENCH_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DOSV_TESTS=ON

bench: setup $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target letter_benchmark
	$(BENCH_BUILD)/bin/letter_benchmark

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD)
