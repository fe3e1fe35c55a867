#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# With everything present it prints nothing and touches no network.
set -euo pipefail

packages=(
    make
    cmake
    ninja-build
    g++
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libsqlite3-dev
    libprotobuf-dev
    protobuf-compiler
    libssl-dev
    libsdl2-dev
    libsdl2-image-dev
    libsdl2-ttf-dev
    libsdl2-mixer-dev
    fonts-noto-core
    # The CJK font of the developer panel's texts and toasts.
    fonts-wqy-microhei
    xdg-utils
    # The tests close a real window on a virtual display.
    xvfb
    # Xlib: the game stops when its window's display goes away; a test tool closes a window as a desktop does.
    libx11-dev
)

# `install-deps.sh fuzz`: also clang's libFuzzer runtime, for the fuzz build.
if [ "${1:-}" = "fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    if [ "$status" != "install ok installed" ]; then
        missing+=("$pkg")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-deps: missing packages (${missing[*]}) and not root; install them as root." >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}"
