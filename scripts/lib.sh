# Shared by the scripts in this folder: package installation and the build.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building and running the program needs.
RUN_PACKAGES=(cmake g++ make qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-ipafont-gothic)
# What the tests and benchmarks need on top: a real X server, a window
# manager, a Wayland compositor and the tools that drive and photograph a
# window.
TEST_PACKAGES=(libbenchmark-dev xvfb openbox weston xdotool imagemagick x11-utils valgrind)

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "error: installing packages needs root or sudo: $*" >&2
        return 1
    fi
}

# Installs those of the named Debian packages that are missing; quick when
# nothing is.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            missing+=("$package")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures a tree once: configure_tree DIR [cmake options...]
# The options may set another CMAKE_BUILD_TYPE; Release is the default.
configure_tree() {
    local dir="$1"
    shift
    if [[ ! -f "$ROOT/$dir/CMakeCache.txt" ]]; then
        cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE=Release "$@"
    fi
}

# Configures (once) and builds everything in a tree: build_tree DIR [cmake options...]
build_tree() {
    configure_tree "$@"
    cmake --build "$ROOT/$1" --parallel "$(nproc)"
}
