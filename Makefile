# The two set-up commands: `make run` and `make test`. Both install what is
# missing (Debian packages), configure, build, and then run.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: run test bench deps build core-asan fuzz clean package
.PHONY: windows windows-build windows-test

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/veltaron

# Every test: the whole build's suite, the core once more under ASan and UBSan,
# bounded fuzzing runs, and the Windows build's tests under wine64.
test: build core-asan fuzz windows-test
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE ui
	ctest --test-dir $(BUILD) --output-on-failure -L ui

core-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DVELTARON_WITH_QT=OFF -DVELTARON_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELTARON_WITH_QT=OFF -DVELTARON_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure

bench: build
	$(BUILD)/bench/number_text_bench
	cmake --build $(BUILD) --target window_bench
	bench/cli/calc_vs_awk.sh $(BUILD)/cli/veltaron-calc $(BUILD)/bench/cli

# The Debian package, veltaron_<version>_<arch>.deb, built in $(BUILD) and
# copied here for `sudo apt install ./veltaron_<version>_amd64.deb`.
package: build
	cmake --build $(BUILD) --target package
	cp "$$(ls -t $(BUILD)/veltaron_*.deb | head -n 1)" .

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)

# ---- Windows: cross-built with mingw-w64, no Qt, tested under wine64 --------
WINDOWS_BUILD ?= build-windows

windows-build: deps
	cmake -S . -B $(WINDOWS_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVELTARON_WITH_QT=OFF -DVELTARON_BENCH=OFF
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The core's tests (and the command line's) as Windows programs, with the wine
# prefix of the build folder.
windows-test: windows-build
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# veltaron-calc-<version>-win64.zip in the build folder.
windows: windows-build
	cd $(WINDOWS_BUILD) && cpack -G ZIP
	cd $(WINDOWS_BUILD) && cmake -E tar tf veltaron-calc-*-win64.zip

# The stability check, not part of `make test`: the `ui` tests 20 rounds in a
# row while two busy processes keep both cores loaded (README, "Tests").
.PHONY: soak
soak: build
	scripts/soak.sh $(BUILD) 20
