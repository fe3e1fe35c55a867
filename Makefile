# The two commands of the README: `make run` and `make test`. `make bench` runs the benchmarks.
JOBS  ?= $(shell nproc)
ARGS  ?=
CMAKE_LAUNCHER := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)

.PHONY: run test bench deps release test-build clean

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_LAUNCHER) >/dev/null
	@cmake --build build/release -j $(JOBS)

run: release
	./build/release/bramble-tide $(ARGS)

test-build: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Sanitize $(CMAKE_LAUNCHER) >/dev/null
	@cmake --build build/test -j $(JOBS)

# A test without its own limit fails after 300 s, so a hang never reaches CI's limit.
test: test-build
	@cd build/test && ctest -j $(JOBS) --timeout 300 --output-on-failure

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; "$$b" --benchmark_min_time=0.2 || exit 1; done

clean:
	rm -rf build
