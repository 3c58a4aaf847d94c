# What the end-to-end scripts share: a real X server with the openbox window
# manager, a program folder of their own, and ways to wait for what they
# expect to see rather than for fixed times, so a slow shared machine only
# makes them slower. Sourced by a script as
#
#   . "$(dirname "$0")/lib.sh"; e2e_start "$@"
#
# which re-runs the script under xvfb-run, copies PROGRAM and DATA_FOLDER into
# $WORK/app and starts openbox. A script that starts the program otherwise
# calls e2e_display instead and sets LAUNCH, the command that starts it.
# Needs xvfb-run, openbox, xdotool, xwininfo, xprop, xclip and python3.

e2e_display() {
    if [ "${ZYNOR_E2E_INSIDE:-}" != 1 ]; then
        export ZYNOR_E2E_INSIDE=1
        # A bound on the whole run, shorter than the test's own TIMEOUT: at
        # its end timeout kills its process group, so a hung xdotool, the X
        # server and a backgrounded xclip all go, and none is left holding
        # the pipe ctest reads (ctest would wait for it forever).
        exec timeout -k 20 "${ZYNOR_E2E_SECONDS:-270}" \
            xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
    fi
    WORK="$(mktemp -d /tmp/zynor-e2e.XXXXXX)"
    PID=""
    trap e2e_cleanup EXIT
    # User folders of the test's own: a collection of the tester's own
    # (~/.local/share/zynor/cytaty.dbc) must not take the place of the test's.
    export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
    openbox >"$WORK/openbox.log" 2>&1 &
    WM=$!
}

e2e_start() {
    e2e_display "$@"
    PROGRAM="$(realpath "$1")"
    DATA="$(realpath "$2")"
    LAUNCH=("$WORK/app/zynor")
    mkdir -p "$WORK/app"
    cp "$PROGRAM" "$WORK/app/zynor"
    cp -r "$DATA" "$WORK/app/dane"
    rm -f "$WORK/app/dane/konfiguracja.ini"
    INI="$WORK/app/dane/konfiguracja.ini"
}

e2e_cleanup() {
    for p in "$PID" "$WM"; do
        if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
            kill "$p" 2>/dev/null || true
            wait "$p" 2>/dev/null || true
        fi
    done
    rm -rf "$WORK"
}

fail() {
    echo "E2E FAILED: $*" >&2
    if [ -f "$WORK/zynor.log" ]; then
        echo "--- program output ---" >&2
        cat "$WORK/zynor.log" >&2
    fi
    exit 1
}

# Runs CONDITION (a command) until it succeeds, for at most SECONDS.
wait_until() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The main window of the process started last, mapped or not.
find_window() {
    WID="$(xdotool search --pid "$PID" --name "BRINO Software Zynor" 2>/dev/null | head -n 1)"
    [ -n "$WID" ]
}

# Starts the program with LAUNCH; WID is its main window.
start_program() {
    (cd "$WORK" && QT_QPA_PLATFORM=xcb exec "${LAUNCH[@]}" >>"$WORK/zynor.log" 2>&1) &
    PID=$!
    wait_until 60 find_window || fail "the main window did not appear within 60 s"
}

# Starts the program and waits until its window is shown and active.
show_program() {
    start_program
    wait_until 30 is_viewable || fail "the main window was not shown"
    xdotool windowactivate --sync "$WID" || fail "could not activate the main window"
}

is_viewable() { xwininfo -id "$WID" 2>/dev/null | grep -q "Map State: IsViewable"; }
is_iconic() { xprop -id "$WID" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }

# Where the window stands, as xdotool reports it (with a window manager its
# numbers include the frame in its own way; compared only with each other).
placement() { xdotool getwindowgeometry --shell "$WID" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

# Waits for the program to end; EXIT_STATUS holds how it ended (in a
# sanitized build a fault or a leak found at the end makes it non-zero).
has_ended() { ! kill -0 "$PID" 2>/dev/null; }
wait_for_exit() {
    wait_until 30 has_ended || return 1
    EXIT_STATUS=0
    wait "$PID" || EXIT_STATUS=$?
    PID=""
}

# Answers the question "Zakończyć pracę programu?" with Yes and waits for the end.
confirm_close() {
    QUESTION="$(timeout 30 xdotool search --sync --onlyvisible --name "^Pytanie:$" | head -n 1)" \
        || fail "closing did not ask \"Zakończyć pracę programu?\""
    xdotool windowactivate --sync "$QUESTION"
    xdotool key Return
    wait_for_exit || fail "the program did not end after the close was confirmed"
    [ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS after the close was confirmed"
}

# Closes the main window with Alt+F4, which the window manager turns into a
# close request, and confirms it.
close_and_confirm() {
    xdotool windowactivate --sync "$WID"
    xdotool key alt+F4
    confirm_close
}

# A value of section [MainFrm] or another section ($2) of the settings file.
ini_value() {
    tr -d '\r' <"$INI" | sed -n "/^\[${2:-MainFrm}\]/,/^\[/s/^$1=//p" | head -n 1
}

# Puts TEXT into the search box and searches. The text is pasted rather than
# typed: xdotool types a letter outside the keyboard map (ł, ć) by remapping
# a key for a moment, and on a busy machine the program may read the key
# before the new map and get no letter at all.
search_for() {
    printf '%s' "$1" | xclip -selection clipboard
    xdotool key --clearmodifiers alt+w
    xdotool key --clearmodifiers ctrl+a ctrl+v Return
}

# Selects every row of the list and copies them; true when the clipboard
# then holds EXPECTED (text with a trailing "." added, as command
# substitution would drop final line ends).
copied_rows_are() {
    local width height
    read -r width height < <(xdotool getwindowgeometry --shell "$WID" | python3 -c '
import sys; g = dict(l.strip().split("=") for l in sys.stdin if "=" in l)
print(g["WIDTH"], g["HEIGHT"])')
    # The result list fills the middle of the window, below the preview pane.
    xdotool mousemove --window "$WID" $((width / 2)) $((height - 90)) click 1
    # With no row to select the copy leaves the clipboard as it was: empty.
    xclip -selection clipboard </dev/null
    xdotool key --clearmodifiers ctrl+a ctrl+c
    ACTUAL="$(xclip -o -selection clipboard 2>/dev/null; echo .)"
    [ "$ACTUAL" = "$1" ]
}

# Fails showing both texts unless the rows can be copied as EXPECTED within 30 s.
expect_copied_rows() { # expected what
    if ! wait_until 30 copied_rows_are "$1"; then
        echo "expected clipboard:" >&2; printf '%s' "${1%.}" | od -c | head -40 >&2
        echo "actual clipboard:" >&2; printf '%s' "${ACTUAL%.}" | od -c | head -40 >&2
        fail "$2"
    fi
}

# Opens the menu "&Zynor" and chooses the entry with that letter.
choose_in_zynor_menu() {
    xdotool key --clearmodifiers alt+z
    wait_until 10 menu_is_open || fail "Alt+Z did not open the menu \"Zynor\""
    xdotool key "$1"
}
menu_is_open() { xdotool search --onlyvisible --pid "$PID" --class "zynor" 2>/dev/null | grep -qv "^$WID$"; }
