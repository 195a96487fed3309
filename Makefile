# Thin driver: the real work lives in scripts/ and CMake.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=

.PHONY: play test sanitize bench fuzz deps package ui-kit-screen tuning-screen pictures FORCE

deps:
	@scripts/install-deps.sh

# The flags of the last configure; a change re-configures.
build/cmake-flags.txt: FORCE
	@mkdir -p build
	@echo '$(CMAKE_FLAGS)' | cmp -s - $@ || echo '$(CMAKE_FLAGS)' > $@

build/build.ninja: build/cmake-flags.txt
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

play: deps build/build.ninja
	cmake --build build -j $(JOBS) --target bumpball
	./build/bumpball

test: deps build/build.ninja
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)

package: deps build/build.ninja
	cmake --build build -j $(JOBS)
	cmake --build build --target package

sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBUMPBALL_SANITIZE=ON -DBUMPBALL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

bench: deps build/build.ninja
	cmake --build build -j $(JOBS)
	scripts/run-benchmarks.sh build

# The UI kit's test screen rendered off-screen to build/ui-kit-screen.png (look at it).
ui-kit-screen: deps build/build.ninja
	cmake --build build -j $(JOBS) --target ui-kit-screen
	./build/ui-kit-screen build/ui-kit-screen.png

# The physics tuning screen, as it opens and with its dialogs, to build/tuning-*.png.
tuning-screen: deps build/build.ninja
	cmake --build build -j $(JOBS) --target tuning-screen
	for k in rows input error apply list; do ./build/tuning-screen build/tuning-$$k.png $$k || exit 1; done

fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBUMPBALL_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# Pictures of the game that no test checks, in build/presentation-pictures/.
pictures: deps build/build.ninja
	cmake --build build -j $(JOBS) --target test_presentation
	cmake --build build --target pictures
