#!/bin/sh
# Runs one Windows test program under Wine in a Wine prefix of its own, and
# so with a Wine server, a desktop, a foreground window and a focus of its
# own: window test programs that run at once then cannot take the
# activation or the keyboard from each other.
#
# The prefix is a copy of a template prefix made once, with Wine's null
# display driver (no display is needed). Wine's own DLLs and programs in the
# copy are hard links to the template's, so a copy costs next to nothing;
# the few other files (the registry among them) are real copies. The copy is
# removed afterwards, its server with it.
#
# Usage: run-in-own-wine.sh TEMPLATE PREFIX WINE PROGRAM [ARGUMENT...]
set -eu
template="$1"
prefix="$2"
wine="$3"
shift 3
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver=wineserver

# The template, made by the first test that finds none; the others wait.
mkdir -p "$(dirname "$template")"
(
    flock 9
    if [ ! -f "$template/.tamsoril-template" ]; then
        rm -rf "$template"
        WINEPREFIX="$template" "$wine" wineboot --init >/dev/null 2>&1 || true
        WINEPREFIX="$template" "$wineserver" -w
        WINEPREFIX="$template" "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
            >/dev/null 2>&1
        WINEPREFIX="$template" "$wineserver" -w
        touch "$template/.tamsoril-template"
    fi
) 9>"$template.lock"

rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
cp -al "$template" "$prefix"
# Every file outside Wine's DLL stores becomes a copy of its own: the
# registry, win.ini and the like are written in place.
(cd "$template" && find . -type f -not -path './drive_c/windows/system32/*' \
    -not -path './drive_c/windows/syswow64/*' -not -path './drive_c/windows/winsxs/*') |
    while IFS= read -r file; do
        cp -p --remove-destination "$template/$file" "$prefix/$file"
    done
export WINEPREFIX="$prefix"

# A server that lives until the end: the one that Debian's wineserver
# command, or a program that finds none, starts ends with its last program,
# so the test program would start a second one while the first shuts down.
"$wineserver" -p
# The first program on a fresh server starts Wine's own services, which live
# as long as the server and keep the output they inherited: started here,
# they hold /dev/null, not the pipe through which CTest reads the test.
"$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
status=0
"$wine" "$@" || status=$?
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
rm -rf "$prefix"
exit "$status"
