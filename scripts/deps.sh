# Installs the Debian packages that building, running and testing need, when
# any of them is missing. Sourced by the other scripts.
tamsoril_packages="build-essential cmake pkg-config zlib1g-dev libdeflate-dev libgtest-dev libgmock-dev qt6-base-dev qt6-svg-dev libgl-dev gzip python3 fonts-noto-cjk qt6-translations-l10n qt6-l10n-tools nlohmann-json3-dev strace"
# The cross build of the format core for Windows and its test run under Wine.
tamsoril_windows_packages="cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64 nlohmann-json3-dev"

# Installs those of the given packages that are missing.
tamsoril_install_packages() {
    local missing=""
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $pkg"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

tamsoril_install_deps() {
    tamsoril_install_packages $tamsoril_packages "$@"
}

# Qt for Windows, cross-built from Debian's qt6-base source package with the
# host's Qt tools by scripts/build-qt-windows, and what it needs.
tamsoril_qt_windows_packages="cmake ninja-build perl dpkg-dev g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools"
# Only Core, Gui, Widgets and Test, the Windows and offscreen platform plugins
# and the WindowsVista style; the third-party libraries Qt bundles; no OpenGL,
# D-Bus, SQL, printing or network. The tablet events stay off because the
# Debian source leaves out the tablet header the Windows plugin includes.
tamsoril_qt_windows_configure="-release -nomake examples -nomake tests \
-qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype \
-no-opengl -no-dbus -no-feature-sql -no-feature-printsupport -no-feature-network \
-no-feature-xml -no-feature-concurrent -no-feature-vulkan"
tamsoril_qt_windows_cmake="-DFEATURE_tabletevent=OFF"

# The Qt version: that of the host's Qt tools, which the cross build uses.
tamsoril_qt_version() {
    local v
    v="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)"
    [ -n "$v" ] || v="$(apt-cache policy qt6-base-dev-tools | sed -n 's/^ *Candidate: *//p')"
    v="${v#*:}"
    echo "${v%%[+~-]*}"
}

# The cache folder of that Qt, named by its version and a digest of the
# options and the toolchain it is built with. Outside the checkout, so that
# every clone finds it.
tamsoril_qt_windows_dir() {
    local root="${XDG_CACHE_HOME:-$HOME/.cache}/tamsoril"
    local here
    here="$(dirname "${BASH_SOURCE[0]}")/.."
    local digest
    digest="$(printf '%s\n%s\n' "$tamsoril_qt_windows_configure" "$tamsoril_qt_windows_cmake" |
        cat - "$here/cmake/mingw-w64-x86_64-qt.cmake" | sha256sum | cut -c1-10)"
    echo "$root/qt-$(tamsoril_qt_version)-mingw-w64-x86_64-$digest"
}

# True when that Qt has been built completely.
tamsoril_qt_windows_present() {
    [ -f "$(tamsoril_qt_windows_dir)/.tamsoril-complete" ]
}
# The Windows editor started under Wine on a virtual display and driven by
# simulated input; the screenshots.
tamsoril_smoke_packages="xvfb xdotool imagemagick unzip zip"
