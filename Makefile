# The two commands a new machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test test-asan bench fuzz clean deps

deps:
	@bash scripts/install-deps

play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./build/release/moonbroom $(ARGS)

test: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

# The libFuzzer targets (clang, ASan + UBSan): 1,000,000 executions each.
fuzz: deps
	bash scripts/fuzz

clean:
	rm -rf build
