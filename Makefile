# Thin wrapper over CMake: `make run` and `make test` do all the set-up on a fresh machine.
MAKEFLAGS  += --no-print-directory
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
CTEST_ARGS ?= --output-on-failure -j $(JOBS)
FUZZ_SECONDS ?= 60
STRESS_ROUNDS ?= 100
SOAK_TOURS ?= 20
MONKEY_SEEDS ?= 1,2,3,4,5,6,7,8
MONKEY_STEPS ?= 2000

.PHONY: all deps configure configure-asan configure-fuzz build build-asan run test test-plain test-asan \
        fuzz soak stress monkey bench docs gallery-picture clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON >/dev/null

# The fuzzers: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, in a tree
# of their own (the toolkit is compiled again there, instrumented).
configure-fuzz: deps
	@cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: configure-asan
	@cmake --build $(BUILD_ASAN) -j $(JOBS)

# Only the program and what it needs beside it (font, pictures, screenplays), not the tests.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target corvane_runtime
	@./scripts/run-demo.sh $(BUILD)/bin

test-plain: build
	cd $(BUILD) && ctest $(CTEST_ARGS)

test-asan: build-asan
	cd $(BUILD_ASAN) && ctest $(CTEST_ARGS)

# The whole suite, plainly and under AddressSanitizer + UndefinedBehaviorSanitizer.
test: test-plain test-asan

# Every fuzz target for FUZZ_SECONDS each, on a copy of its corpus.
fuzz: configure-fuzz
	@cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/fuzz.sh $(BUILD_FUZZ)

# The monkey for every seed of MONKEY_SEEDS under the sanitizers; a failure is cut down to a
# minimal screenplay, printed and kept in build-asan/bin/monkey/.
monkey: build-asan
	@./scripts/monkey.py $(BUILD_ASAN)/bin --seeds $(MONKEY_SEEDS) --steps $(MONKEY_STEPS)

# corvane's own figures in one run (docs/PERFORMANCE.md says what each means).
bench: build
	@./bench/run-all.sh $(BUILD)

# The tour SOAK_TOURS times in one run, with the peak memory of each tour and its slope.
soak: configure
	@cmake --build $(BUILD) -j $(JOBS) --target corvane_runtime
	@SOAK_TOURS=$(SOAK_TOURS) ./scripts/soak.py $(BUILD)/bin

# Every dialog kind opened and closed STRESS_ROUNDS times in one run; run time and memory slope.
stress: configure
	@cmake --build $(BUILD) -j $(JOBS) --target corvane_runtime
	@./tests/stress/run-dialog-stress.sh $(BUILD)/bin/corvane $(STRESS_ROUNDS)

# The API reference (build/docs/html/index.html) from the public headers; the application
# face is checked first: an undocumented public member of it is an error.
docs:
	@command -v doxygen >/dev/null || { echo "doxygen is missing: run scripts/install-deps.sh"; exit 1; }
	@( cat docs/Doxyfile; echo "INPUT = src/app"; echo "EXTRACT_ALL = NO"; echo "WARN_IF_UNDOCUMENTED = YES"; \
	   echo "WARN_AS_ERROR = FAIL_ON_WARNINGS"; echo "GENERATE_HTML = NO"; echo "GENERATE_XML = YES"; echo "OUTPUT_DIRECTORY = $(BUILD)/docs-check" ) \
		| doxygen -
	@( cat docs/Doxyfile; echo "OUTPUT_DIRECTORY = $(BUILD)/docs" ) | doxygen -
	@echo "API reference: $(BUILD)/docs/html/index.html"

# docs/gallery.png, made by the program itself at the end of the tour.
gallery-picture: configure
	@cmake --build $(BUILD) -j $(JOBS) --target corvane_runtime
	@./scripts/gallery-picture.sh $(BUILD)/bin

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
