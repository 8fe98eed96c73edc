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
# The Windows zip and installer that scripts/build-windows makes.
tamsoril_windows_dist_packages="zip nsis python3"

# Fetches and unpacks a Debian source package (name=version) into a folder,
# leaving the system's apt configuration as it is: the machine's own archives
# become deb-src entries in a sources list of our own, with a package list
# folder and a cache of our own inside that folder. Both the one-line and the
# deb822 formats of the system's lists are read.
# Usage: tamsoril_apt_source FOLDER NAME=VERSION
tamsoril_apt_source() {
    local work="$1" package="$2"
    mkdir -p "$work"
    # apt drops to its own user to download; it must be able to write here.
    chmod 755 "$work"
    local apt_dir="$work/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    python3 - "$apt_dir/sources.list" /etc/apt/sources.list /etc/apt/sources.list.d/* <<'PY'
import sys

out = []
for name in sys.argv[2:]:
    try:
        text = open(name, encoding="utf-8").read()
    except OSError:
        continue
    if name.endswith(".list") or name == "/etc/apt/sources.list":
        for line in text.splitlines():
            words = line.split("#", 1)[0].split()
            if words and words[0] == "deb":
                out.append(" ".join(["deb-src"] + words[1:]))
    elif name.endswith(".sources"):
        for stanza in text.split("\n\n"):
            fields = {}
            for line in stanza.splitlines():
                if line.lstrip().startswith("#") or ":" not in line:
                    continue
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.strip()
            if "deb" not in fields.get("types", "").split():
                continue
            if fields.get("enabled", "yes").lower() == "no":
                continue
            opts = ""
            if "signed-by" in fields:
                opts = " [signed-by=%s]" % fields["signed-by"]
            for uri in fields.get("uris", "").split():
                for suite in fields.get("suites", "").split():
                    out.append("deb-src%s %s %s %s" % (opts, uri, suite, fields.get("components", "")))
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
    echo "Source entries:"
    cat "$apt_dir/sources.list"
    local apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
        -o "APT::Get::List-Cleanup=0")
    apt-get "${apt_opts[@]}" update
    (cd "$work" && apt-get "${apt_opts[@]}" source "$package")
}

# libdeflate for Windows: a static library cross-built from Debian's own
# libdeflate source package (the version of the host's libdeflate-dev) by
# scripts/build-libdeflate-windows with the MinGW-w64 C compiler. It has no
# DLL: the core's tests and the editor take it into their executables.
tamsoril_libdeflate_windows_packages="make dpkg-dev python3 gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libdeflate-dev"
tamsoril_libdeflate_windows_make="CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar libdeflatestatic.lib"

tamsoril_libdeflate_version() {
    local v
    v="$(dpkg-query -W -f='${Version}' libdeflate-dev 2>/dev/null || true)"
    [ -n "$v" ] || v="$(apt-cache policy libdeflate-dev | sed -n 's/^ *Candidate: *//p')"
    echo "$v"
}

# Its cache folder beside Qt's, named by the version and a digest of the
# make options and the compiler's version.
tamsoril_libdeflate_windows_dir() {
    local root="${XDG_CACHE_HOME:-$HOME/.cache}/tamsoril"
    local digest v
    digest="$( (printf '%s\n' "$tamsoril_libdeflate_windows_make"
        x86_64-w64-mingw32-gcc-posix --version 2>/dev/null | head -n1) | sha256sum | cut -c1-10)"
    v="$(tamsoril_libdeflate_version)"
    v="${v#*:}"
    echo "$root/libdeflate-${v%%[+~-]*}-mingw-w64-x86_64-$digest"
}

# True when that libdeflate has been built completely.
tamsoril_libdeflate_windows_present() {
    [ -f "$(tamsoril_libdeflate_windows_dir)/.tamsoril-complete" ]
}

# Wine maps a page of its own at a fixed address when a program starts; with
# the kernel's address-space randomisation something else now and then lies
# there already, and the program ends before it runs ("failed to map the
# shared user data"). A script that runs Wine programs calls this first, from
# the checkout's root, with its own path and arguments: it runs again with
# randomisation off, which every program it starts inherits. Where the
# kernel refuses (some containers), it goes on as it is.
tamsoril_without_address_randomisation() {
    local personality
    personality="$(cat /proc/self/personality 2>/dev/null || echo 0)"
    (( (0x$personality & 0x0040000) != 0 )) && return 0
    setarch "$(uname -m)" -R true 2>/dev/null || return 0
    exec setarch "$(uname -m)" -R "$@"
}
