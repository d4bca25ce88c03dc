# Shared by the scripts in this folder: package installation and the build.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building and running the program needs.
RUN_PACKAGES=(cmake g++ make qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n qt6-l10n-tools
              fonts-ipafont-gothic fonts-noto-cjk)
# What the tests and benchmarks need on top: the core's test runner (doctest,
# for the native and the em++ build alike), a real X server, a window
# manager, a Wayland compositor and the tools that drive and photograph a
# window, the PDF rasteriser, and the validators of the menu entry and the
# AppStream metadata.
TEST_PACKAGES=(libbenchmark-dev doctest-dev xvfb openbox weston xdotool wmctrl imagemagick x11-utils valgrind
               poppler-utils desktop-file-utils appstream dbus-daemon at-spi2-core python3-pyatspi)
# What building and checking the Debian package needs, and what the package
# depends on beyond the libraries (installed ahead, so that installing the
# package for its test fetches nothing).
PACKAGE_PACKAGES=(dpkg-dev lintian fonts-ipafont-gothic fonts-noto-cjk qt6-wayland qt6-translations-l10n)
# What the browser edition needs: Debian's WebAssembly toolchain (its system
# libraries come prebuilt), and for its tests and benchmarks a browser of
# each engine family with a Japanese font: Debian's Chromium, Firefox ESR,
# and WebKitGTK's MiniBrowser with its WebDriver, which wants an X display
# (Xvfb, and xauth for xvfb-run). Node.js and npm come with the machine
# (ensure_node installs Debian's where they are missing). zip packs the
# page for learning platforms (SCORM).
WEB_PACKAGES=(emscripten cmake make python3 gzip zip)
# The tests print the page to PDF and read it back with poppler-utils, and
# read the SCORM package with unzip.
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xauth fonts-ipafont-gothic fonts-noto-cjk poppler-utils unzip)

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
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# How long apt_get waits for another installer (apt, dpkg, unattended
# upgrades) to let go of the package manager's locks.
APT_LOCK_WAIT_SECONDS=${APT_LOCK_WAIT_SECONDS:-900}

# apt-get as root, non-interactively; where another installer holds one of
# the package manager's locks, says which and who holds it, and tries again
# every 10 s until it is free (or APT_LOCK_WAIT_SECONDS have passed).
apt_get() {
    local waited=0 status errors held
    errors=$(mktemp)
    while true; do
        status=0
        as_root env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 apt-get -o DPkg::Lock::Timeout=0 "$@" 2>"$errors" || status=$?
        held=$(grep -m1 'Could not get lock\|Unable to lock directory' "$errors" || true)
        if [[ $status -eq 0 || -z $held ]]; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if ((waited >= APT_LOCK_WAIT_SECONDS)); then
            cat "$errors" >&2
            echo "error: another installer kept the package manager locked for ${waited} s; run this again once it has finished" >&2
            rm -f "$errors"
            return "$status"
        fi
        echo "Waiting for another installer to finish (${waited} s so far): ${held#E: }" >&2
        sleep 10
        waited=$((waited + 10))
    done
}

# The build tree of a preset in CMakePresets.json: release builds into build/,
# every other preset into build-<preset>/.
tree_of() {
    if [[ $1 == release ]]; then
        echo "$ROOT/build"
    else
        echo "$ROOT/build-$1"
    fi
}

# Configures a preset's tree once: configure_tree PRESET
configure_tree() {
    if [[ ! -f "$(tree_of "$1")/CMakeCache.txt" ]]; then
        (cd "$ROOT" && cmake --preset "$1")
    fi
}

# Configures (once) and builds a preset's tree, or only the named targets in
# it: build_tree PRESET [TARGET...]
build_tree() {
    local preset="$1"
    shift
    configure_tree "$preset"
    local targets=()
    [[ $# -gt 0 ]] && targets=(--target "$@")
    (cd "$ROOT" && cmake --build --preset "$preset" --parallel "$(nproc)" "${targets[@]}")
}

# Node.js and npm: the machine's own where it has them, else Debian's.
ensure_node() {
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        ensure_packages nodejs npm
    fi
}

# The browser edition's build tree (em++, the core and the page's module).
WEB_TREE="$ROOT/build-web"
WEB_PAGE="$ROOT/dist/cycloid-lesson.html"

# Configures (once) and builds the browser edition's tree, or only the named
# targets in it: build_web [TARGET...]
build_web() {
    # emcc's optimiser loads its JavaScript helpers from Debian's Node path.
    export NODE_PATH=/usr/share/nodejs
    if [[ ! -f "$WEB_TREE/CMakeCache.txt" ]]; then
        local toolchain
        toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
        # The emulator is set here: the toolchain's own choice passes Node a
        # flag that newer Node refuses.
        cmake -S "$ROOT/web" -B "$WEB_TREE" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
              -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)"
    fi
    local targets=()
    [[ $# -gt 0 ]] && targets=(--target "$@")
    cmake --build "$WEB_TREE" --parallel "$(nproc)" "${targets[@]}"
}

# Builds the page's module and assembles dist/cycloid-lesson.html, with the
# files that make it an installable app when dist/ is served.
build_web_page() {
    build_web lesson_module
    node "$ROOT/web/tools/assemble.js" "$WEB_TREE" "$WEB_PAGE"
    build_web_app
    build_web_scorm
}

# The lesson as a SCORM 1.2 package for learning platforms, beside the page:
# its manifest (imsmanifest.xml) and the page, both at the archive's root.
WEB_SCORM="$ROOT/dist/cycloid-lesson-scorm.zip"
build_web_scorm() {
    local staging page
    page="$(basename "$WEB_PAGE")"
    staging="$(mktemp -d)"
    node "$ROOT/web/tools/scorm.js" "$WEB_TREE" "$page" "$staging"
    cp "$WEB_PAGE" "$staging/$page"
    rm -f "$WEB_SCORM.tmp"
    # -X: no extra file attributes, -D: no entries for folders.
    (cd "$staging" && zip -q -X -D "$WEB_SCORM.tmp" imsmanifest.xml "$page")
    mv "$WEB_SCORM.tmp" "$WEB_SCORM"
    rm -rf "$staging"
    echo "$WEB_SCORM: $(stat -c %s "$WEB_SCORM") bytes"
}

# Beside the page in dist/: the manifest, the service worker and the icons
# (the desktop's, and the web app's 192 and 512 pixels that scripts/icons
# renders into web/icons from the same SVG).
build_web_app() {
    local icons
    icons="$(dirname "$WEB_PAGE")/icons"
    mkdir -p "$icons"
    cp "$ROOT"/web/icons/cycloid-lesson-*.png "$icons/"
    node "$ROOT/web/tools/app.js" "$WEB_PAGE" "$ROOT/desktop/icons"
}

# The npm packages of the page's build (esbuild) and of the browser tests,
# as web/package-lock.json pins them.
ensure_web_node_modules() {
    ensure_node
    if [[ ! -d "$ROOT/web/node_modules/playwright-core" ]] ||
       ! cmp -s "$ROOT/web/package-lock.json" "$ROOT/web/node_modules/.package-lock.json.installed"; then
        (cd "$ROOT/web" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$ROOT/web/package-lock.json" "$ROOT/web/node_modules/.package-lock.json.installed"
    fi
}
