# Installs the Debian packages that building, running and testing need, when
# any of them is missing. Sourced by the other scripts.
tamsoril_packages="build-essential cmake pkg-config zlib1g-dev libdeflate-dev libgtest-dev libgmock-dev qt6-base-dev qt6-svg-dev libgl-dev gzip python3 fonts-noto-cjk"
# The cross build of the format core for Windows and its test run under Wine.
tamsoril_windows_packages="cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64"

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
