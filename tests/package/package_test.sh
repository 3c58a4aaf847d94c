#!/usr/bin/env bash
# The Debian package as a user meets it: built from the build folder with
# cpack, installed, /usr/bin/zynor started by an ordinary user in a real X
# window and closed through its confirmation. The settings must land in that
# user's ~/.config/zynor and nothing may be written into the program's
# folder; zynor-import without -o must give the user a collection of their
# own that zynor-cytat then reads. Removed, the package must leave none of
# its files behind.
#
#   package_test.sh BUILD_DIR
#
# As root (as in CI) the package is installed with dpkg -i, runs as the user
# nobody with a home folder of the test's own, and is removed with dpkg -r.
# Run by another user, or when a zynor package is already on the machine, it
# is unpacked with dpkg -x into a folder of the test's own, made read-only as
# an install by root would be, and runs as that user; nothing is installed
# then. Exits 77 (skipped) as root with no user nobody to run the program as.
set -euo pipefail
# Killed (a timeout), the script still removes what it installed.
trap 'exit 1' TERM INT HUP
# The bound on the whole run (lib.sh), within the test's TIMEOUT of 300 s.
export ZYNOR_E2E_SECONDS="${ZYNOR_E2E_SECONDS:-270}"
. "$(dirname "$0")/../e2e/lib.sh"
e2e_display "$@"
BUILD="$(realpath "$1")"
umask 022
STARTED=$SECONDS
INSTALLED=""
USERHOME=""

package_cleanup() {
    # The unpacked program folder was made read-only; rm needs it writable.
    if [ -d "${WORK:-}/root" ]; then
        chmod -R u+w "$WORK/root"
    fi
    e2e_cleanup
    if [ -n "$INSTALLED" ]; then
        dpkg --purge zynor >/dev/null 2>&1 || true
    fi
    if [ -n "$USERHOME" ]; then
        rm -rf "$USERHOME"
    fi
}
trap package_cleanup EXIT

say() { echo "[$((SECONDS - STARTED)) s] $*"; }

# dpkg refuses to start while another dpkg or apt holds its lock; wait for
# it rather than fail.
dpkg_waiting() {
    local tries
    for tries in $(seq 90); do
        if "$@" >"$WORK/dpkg.log" 2>&1; then
            return 0
        fi
        grep -qi "lock" "$WORK/dpkg.log" || break
        sleep 2
    done
    cat "$WORK/dpkg.log" >&2
    return 1
}

# --- the package ---------------------------------------------------------------
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 \
    || fail "cpack failed: $(cat "$WORK/cpack.log")"
DEB="$(find "$WORK/deb" -maxdepth 1 -name 'zynor_*_amd64.deb')"
[ -n "$DEB" ] && [ "$(printf '%s\n' "$DEB" | wc -l)" = 1 ] || fail "cpack made no single zynor_*_amd64.deb: $DEB"
dpkg-deb -c "$DEB" | awk '{ print substr($6, 2) }' | sed 's|/$||' >"$WORK/contents"
for path in /usr/bin/zynor /usr/bin/zynor-import /usr/bin/zynor-cytat /usr/lib/zynor/zynor /usr/lib/zynor/zynor-powiadom \
    /usr/lib/zynor/dane/cytaty/cytaty.dbc /usr/lib/zynor/dane/cytaty/tematy.txt /usr/lib/zynor/dane/pomoc/pomoc.htm \
    /usr/lib/zynor/dane/szablony_html/szablon.html /usr/share/applications/zynor.desktop \
    /usr/share/icons/hicolor/scalable/apps/zynor.svg /usr/share/metainfo/example.brino.zynor.metainfo.xml \
    /usr/share/man/man1/zynor-import.1.gz /usr/share/man/man1/zynor-cytat.1.gz /usr/share/man/pl/man1/zynor-cytat.1.gz \
    /usr/share/doc/zynor/copyright; do
    grep -qx "$path" "$WORK/contents" || fail "the package has no $path"
done
DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
for dependency in xdg-utils libqt6widgets6 libc6 fonts-linuxlibertine; do
    [[ "$DEPENDS" == *"$dependency"* ]] || fail "the package does not depend on $dependency: $DEPENDS"
done
lintian --fail-on error "$DEB" >"$WORK/lintian.log" 2>&1 || fail "lintian finds errors: $(cat "$WORK/lintian.log")"
say "built $(basename "$DEB"), lintian finds no error"

# --- installed ---------------------------------------------------------------
status_of_zynor() { dpkg-query -W -f='${db:Status-Status}' zynor 2>/dev/null || echo not-installed; }
if [ "$(id -u)" = 0 ] && [ "$(status_of_zynor)" = not-installed ]; then
    ROOT=""
    INSTALLED=1
    dpkg_waiting dpkg -i "$DEB" || fail "dpkg -i failed"
    [ "$(status_of_zynor)" = installed ] || fail "dpkg -i left zynor $(status_of_zynor)"
    say "installed with dpkg -i"
else
    # Open to the user the program runs as, as /usr is.
    chmod 755 "$WORK"
    ROOT="$WORK/root"
    dpkg -x "$DEB" "$ROOT"
    chmod -R a-w "$ROOT/usr/lib/zynor"
    say "unpacked with dpkg -x into $ROOT (run as $(id -un), or a zynor package is already installed)"
fi

desktop-file-validate "$ROOT/usr/share/applications/zynor.desktop" || fail "desktop-file-validate rejects the launcher"
grep -qx "Exec=zynor" "$ROOT/usr/share/applications/zynor.desktop" || fail "the launcher does not run zynor"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/example.brino.zynor.metainfo.xml" >"$WORK/appstream.log" 2>&1 \
    || fail "appstreamcli rejects the metainfo: $(cat "$WORK/appstream.log")"
# zynor-cytat speaks Polish, and so does its manual page in both places.
for page in man/man1 man/pl/man1; do
    zcat "$ROOT/usr/share/$page/zynor-cytat.1.gz" | grep -q "WYRAŻENIE" \
        || fail "the manual page $page/zynor-cytat.1.gz is not the Polish one"
done

# --- an ordinary user ----------------------------------------------------------
USERHOME="$(mktemp -d /tmp/zynor-home.XXXXXX)"
RUNAS=()
if [ "$(id -u)" = 0 ]; then
    if ! id nobody >/dev/null 2>&1; then
        echo "SKIPPED: running as root, there is no user nobody to run the program as" >&2
        exit 77
    fi
    chown nobody:"$(id -gn nobody)" "$USERHOME"
    # The user's own copy of the display's key.
    install -m 600 -o nobody "$XAUTHORITY" "$USERHOME/.Xauthority"
    RUNAS=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
else
    cp "$XAUTHORITY" "$USERHOME/.Xauthority"
fi
# The session such a user has: a home, the display, nothing of the tester's.
RUNAS+=(env --chdir="$USERHOME" -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR
    -u DBUS_SESSION_BUS_ADDRESS HOME="$USERHOME" XAUTHORITY="$USERHOME/.Xauthority")
snapshot() { find "$ROOT/usr/lib/zynor" -printf '%p %y %s %m %T@\n' | sort; }
snapshot >"$WORK/before"

LAUNCH=("${RUNAS[@]}" "$ROOT/usr/bin/zynor")
show_program
# Started through its link, the program still finds its data folder: a
# search lists what zynor-cytat finds in the shipped collection.
search_for przyjaciel
EXPECTED="$(LC_ALL=C.UTF-8 "${RUNAS[@]}" "$ROOT/usr/bin/zynor-cytat" -m przyjaciel | sed 's/$/\r/'; echo .)"
[ "$(printf '%s' "$EXPECTED" | grep -c przyjaciel)" -gt 0 ] || fail "zynor-cytat finds no \"przyjaciel\""
expect_copied_rows "$EXPECTED" "the window's search does not list the shipped collection's quotations"
say "the window of /usr/bin/zynor searches the shipped collection"
xdotool windowmove --sync "$WID" 91 73
close_and_confirm
INI="$USERHOME/.config/zynor/konfiguracja.ini"
[ -f "$INI" ] || fail "the confirmed close wrote no ~/.config/zynor/konfiguracja.ini: $(find "$USERHOME" | head -20)"
for section in MainFrm konfiguracja Wyniki_font LOOpa_font; do
    grep -q "^\[$section\]" "$INI" || fail "konfiguracja.ini has no [$section]: $(cat "$INI")"
done
[ "$(ini_value left)" = 91 ] && [ "$(ini_value top)" = 73 ] || fail "the saved placement is not the window's: $(cat "$INI")"
[ "$(stat -c '%U %a' "$USERHOME/.config/zynor")" = "$(stat -c %U "$USERHOME") 700" ] \
    || fail "~/.config/zynor is not the user's alone: $(stat -c '%U %a' "$USERHOME/.config/zynor")"
say "settings saved in ~/.config/zynor/konfiguracja.ini"

# The terminal tools through their links: the shipped collection, then one of
# the user's own, written without -o, which takes its place.
SHIPPED="$("${RUNAS[@]}" "$ROOT/usr/bin/zynor-cytat" -c)" || fail "zynor-cytat -c failed"
[ "$SHIPPED" -gt 2 ] || fail "zynor-cytat counts $SHIPPED shipped quotations"
printf 'Pierwszy mój cytat.\nDrugi mój cytat.\n' >"$USERHOME/moje.txt"
"${RUNAS[@]}" "$ROOT/usr/bin/zynor-import" "$USERHOME/moje.txt" >"$WORK/import.log" 2>&1 \
    || fail "zynor-import without -o failed: $(cat "$WORK/import.log")"
[ -f "$USERHOME/.local/share/zynor/cytaty.dbc" ] || fail "zynor-import wrote no ~/.local/share/zynor/cytaty.dbc"
OWN="$("${RUNAS[@]}" "$ROOT/usr/bin/zynor-cytat" -c)"
[ "$OWN" = 2 ] || fail "zynor-cytat counts $OWN quotations instead of the user's own 2"
say "zynor-import wrote the user's own collection, zynor-cytat reads it"

snapshot >"$WORK/after"
diff "$WORK/before" "$WORK/after" >&2 || fail "something was written into the program's folder /usr/lib/zynor"

# --- removed -------------------------------------------------------------------
if [ -n "$INSTALLED" ]; then
    dpkg_waiting dpkg -r zynor || fail "dpkg -r failed"
    INSTALLED=""
    [ "$(status_of_zynor)" = not-installed ] || fail "after dpkg -r zynor is $(status_of_zynor)"
    # Folders such as /usr/share/applications stay for other packages; every
    # file and link of the package, and its own folders, must be gone.
    dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ { print substr($6, 2) }' >"$WORK/files"
    while read -r path; do
        if [ -e "$path" ] || [ -L "$path" ]; then
            fail "dpkg -r left $path"
        fi
    done <"$WORK/files"
    for folder in /usr/lib/zynor /usr/share/doc/zynor; do
        [ ! -e "$folder" ] || fail "dpkg -r left $folder"
    done
    say "removed with dpkg -r, no file of the package left"
fi
echo "package: passed in $((SECONDS - STARTED)) s"
