# The two commands of the README: `make run` and `make test`. `make bench` runs the benchmarks.
JOBS  ?= $(shell nproc)
ARGS  ?=
CMAKE_LAUNCHER := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)

.PHONY: run test bench bench-start bench-game fuzz fuzz-build deps release test-build clean content-report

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

# A test without its own limit fails after 300 s, so a hang never reaches CI's limit. The fuzz tree is part of
# the test too, built and each target run briefly, so a clang-only fault or a found crash fails here.
TEST_FUZZ_SECONDS := 10
test: test-build fuzz-build
	@cd build/test && ctest -j $(JOBS) --timeout 300 --output-on-failure
	@$(call fuzz_run,$(TEST_FUZZ_SECONDS))

# The content report on the shipped sources: variety numbers, and contact sheets into build/content_report.
content-report: release
	./build/release/tools/content_report --sources assets/levels --sheets build/content_report

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; "$$b" --benchmark_min_time=0.2 || exit 1; done

# Launch to a tappable START in a window on a virtual X display, median of five starts.
bench-start: release
	@bash bench/start-to-tap.sh build/release/bramble-tide 5

# The whole windowed game at rest on the title, a level and the pack map: CPU share and resident size, median of five.
bench-game: release
	@bash bench/whole-game.sh build/release/bramble-tide 5 20

# The fuzz targets with clang's libFuzzer, each run for FUZZ_SECONDS on a copy of its seed corpus.
FUZZ_SECONDS ?= 60
fuzz-build: deps
	@bash scripts/install-deps.sh fuzz
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_COMPILER=clang++ -DBT_FUZZ=ON \
		-DBT_BUILD_TESTS=OFF -DBT_BUILD_BENCH=OFF $(CMAKE_LAUNCHER) >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_all

# Runs every built fuzz target for $(1) seconds (an input that takes over 60 s counts as a hang); a crash's input
# is kept in build/fuzz/crashes/<target>/.
fuzz_run = for f in build/fuzz/fuzz/fuzz_*; do n=$${f\#\#*/fuzz_}; mkdir -p build/fuzz/corpus/$$n build/fuzz/crashes/$$n; \
	cp -n fuzz/corpus/$$n/* build/fuzz/corpus/$$n/ 2>/dev/null || true; echo "== $$f"; \
	"$$f" -max_total_time=$(1) -timeout=60 -artifact_prefix=build/fuzz/crashes/$$n/ build/fuzz/corpus/$$n || exit 1; done

fuzz: fuzz-build
	@$(call fuzz_run,$(FUZZ_SECONDS))

clean:
	rm -rf build
