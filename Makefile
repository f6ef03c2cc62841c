# Two commands set up a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
# The Windows cross build: its folder, and Qt for Windows (unpacked into it when not given).
WIN_BUILD_DIR ?= build-win
QT_WINDOWS ?=

.PHONY: all deps configure build test run package clean windows

all: build

deps:
	bash scripts/install-deps

# ccache, where the machine has it, makes a rebuild of the same sources (another clone, CI's
# later stages) cheap.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(LAUNCHER) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure

run: build
	bash scripts/run $(BUILD_DIR)

# The Debian package pendlovka_VERSION_ARCH.deb in the build folder.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# pendlovka-1.0-win64.zip and pendlovka-1.0-setup.exe in $(WIN_BUILD_DIR), cross-built with
# MinGW-w64; .ci/windows runs the tests under Wine.
windows:
	bash scripts/install-deps --windows
	qt=$$(QT_WINDOWS=$(QT_WINDOWS) bash scripts/qt-windows $(WIN_BUILD_DIR)) && \
	cmake --preset windows -B $(WIN_BUILD_DIR) -DQT_WINDOWS=$$qt -DCMAKE_PREFIX_PATH=$$qt $(CMAKE_FLAGS)
	cmake --build $(WIN_BUILD_DIR)
	cmake --build $(WIN_BUILD_DIR) --target windows_packages

clean:
	rm -rf $(BUILD_DIR)
