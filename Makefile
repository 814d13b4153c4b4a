# The two commands a new machine needs: `make play` and `make test`.
# The browser build: `make web` (then open the printed address) and `make test-web`.
JOBS ?= $(shell nproc)
WEB_PORT ?= 8080

.PHONY: play test test-asan bench fuzz clean deps web web-build web-deps test-web levels check-levels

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

web-deps:
	@JOBS=$(JOBS) bash scripts/install-web-deps

web-build: web-deps
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# Serves build/web/site on 127.0.0.1 until Ctrl+C; the folder itself is the
# whole game for any static web host.
web: web-build
	node web/serve.mjs build/web/site $(WEB_PORT)

test-web: web-build
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cd tests/web && node --test --test-concurrency=1 *.test.mjs

# The level files are made from the plans in tools/levels/plans (docs/levels-authoring.md).
levels:
	python3 tools/levels/build.py

# Fails, naming the file and its first differing line, when a level file is not what its plan makes.
check-levels:
	python3 tools/levels/test_build.py --quiet
	python3 tools/levels/build.py --check

clean:
	rm -rf build
