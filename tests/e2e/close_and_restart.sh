#!/usr/bin/env bash
# Drives the built program in a real X window, as a user would: searches for a
# phrase with Polish letters, copies every row to the clipboard, closes the
# program through its confirmation and starts it again to see the window come
# back where it was left; then starts it minimized, as the settings say.
#
#   close_and_restart.sh PROGRAM DATA_FOLDER
#
# Runs itself under xvfb-run with the openbox window manager; needs xdotool,
# xclip, xprop and python3. It waits for what it expects to see rather than
# for fixed times, so a slow shared machine only makes it slower.
set -euo pipefail

if [ "${ZYNOR_E2E_INSIDE:-}" != 1 ]; then
    export ZYNOR_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

openbox >/dev/null 2>&1 &
WM=$!

PROGRAM="$(realpath "$1")"
DATA="$(realpath "$2")"
WORK="$(mktemp -d /tmp/zynor-e2e.XXXXXX)"
PID=""
PHRASE="miłość"

fail() {
    echo "E2E FAILED: $*" >&2
    if [ -f "$WORK/zynor.log" ]; then
        echo "--- program output ---" >&2
        cat "$WORK/zynor.log" >&2
    fi
    exit 1
}

cleanup() {
    if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then
        kill "$PID" 2>/dev/null || true
        wait "$PID" 2>/dev/null || true
    fi
    kill "$WM" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# The program folder as installed: the executable with its data folder beside it.
mkdir -p "$WORK/app"
cp "$PROGRAM" "$WORK/app/zynor"
cp -r "$DATA" "$WORK/app/dane"
rm -f "$WORK/app/dane/konfiguracja.ini"

# A small collection of our own, so the phrase has hits in several letter cases:
# a to z match regardless of case, Polish letters only as typed.
python3 - "$WORK/app/dane/cytaty/cytaty.dbc" <<'PY'
import sys
lines = [
    "Miłość cierpliwa jest, łaskawa jest.",
    "Gdzie jest MIŁOŚĆ, tam jest życie.",
    "Kto pyta, nie błądzi.",
    "Pierwsza miłość nie rdzewieje.",
    "MIłość i kaszel trudno ukryć.",
    "Lepszy wróbel w garści niż gołąb na dachu.",
    "Prawdziwa miłość zaczyna się tam, gdzie nic nie oczekujemy w zamian.",
    "Miłośćmiłość: dwa razy w jednym wierszu to nadal jeden wiersz.",
    "Pierwsza miłość nie rdzewieje.",
    "miłość",  # the closing line: never searched
]
with open(sys.argv[1], "wb") as f:
    f.write("\r\n".join(lines).encode("cp1250"))
PY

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

start_program() {
    (cd "$WORK" && QT_QPA_PLATFORM=xcb exec "$WORK/app/zynor" >>"$WORK/zynor.log" 2>&1) &
    PID=$!
    wait_until 60 find_window || fail "the main window did not appear within 60 s"
}

show_program() {
    start_program
    wait_until 30 is_viewable || fail "the main window was not shown"
    xdotool windowactivate --sync "$WID" || fail "could not activate the main window"
}

# Where the window stands, as xdotool reports it (with a window manager its
# numbers include the frame in its own way; compared only with each other).
placement() { xdotool getwindowgeometry --shell "$WID" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

is_viewable() { xwininfo -id "$WID" 2>/dev/null | grep -q "Map State: IsViewable"; }
is_iconic() { xprop -id "$WID" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }

has_ended() { ! kill -0 "$PID" 2>/dev/null; }
wait_for_exit() {
    wait_until 30 has_ended || return 1
    wait "$PID" || true
    PID=""
}

# Closes the main window with Alt+F4 and confirms the question.
close_and_confirm() {
    xdotool windowactivate --sync "$WID"
    xdotool key alt+F4
    QUESTION="$(timeout 30 xdotool search --sync --onlyvisible --name "^Pytanie:$" | head -n 1)" \
        || fail "closing did not ask \"Zakończyć pracę programu?\""
    xdotool windowactivate --sync "$QUESTION"
    xdotool key Return
    wait_for_exit || fail "the program did not end after the close was confirmed"
}

# Expected clipboard: every quotation (all lines but the closing one) holding
# the phrase with a to z upper-cased, Polish letters untouched; CR LF after each.
expected_clipboard() {
    python3 - "$WORK/app/dane/cytaty/cytaty.dbc" "$PHRASE" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read().split(b"\0")[0]
lines = re.split(rb"\r\n|\r|\n", data)
if data.endswith((b"\r", b"\n")):
    lines.pop()
fold = bytes.maketrans(b"abcdefghijklmnopqrstuvwxyz", b"ABCDEFGHIJKLMNOPQRSTUVWXYZ")
query = sys.argv[2].encode("cp1250").translate(fold)
hits = [l for l in lines[:-1] if query in l.translate(fold)]
sys.stdout.buffer.write(b"".join(l + b"\r\n" for l in hits).decode("cp1250").encode("utf-8"))
PY
}

# --- first run: search, copy, move, close with confirmation ---------------
show_program
xdotool key --clearmodifiers alt+w
xdotool type --delay 30 "$PHRASE"
xdotool key Return

EXPECTED="$(expected_clipboard; echo .)"
read -r WX WY WW WH < <(xdotool getwindowgeometry --shell "$WID" | python3 -c '
import sys; g = dict(l.strip().split("=") for l in sys.stdin if "=" in l)
print(g["X"], g["Y"], g["WIDTH"], g["HEIGHT"])')
# The result list fills the middle of the window, below the preview pane; the
# rows may still be coming, so select and copy until the clipboard has them.
copied_all() {
    xdotool mousemove --window "$WID" $((WW / 2)) $((WH - 90)) click 1
    xdotool key ctrl+a ctrl+c
    ACTUAL="$(xclip -o -selection clipboard 2>/dev/null; echo .)"
    [ "$ACTUAL" = "$EXPECTED" ]
}
if ! wait_until 30 copied_all; then
    echo "expected clipboard:" >&2; printf '%s' "${EXPECTED%.}" | od -c | head -40 >&2
    echo "actual clipboard:" >&2; printf '%s' "${ACTUAL%.}" | od -c | head -40 >&2
    fail "the clipboard does not hold exactly the quotations with \"$PHRASE\""
fi
echo "clipboard: $(printf '%s' "${EXPECTED%.}" | grep -c .) quotations as expected"

# Somewhere else than the designed place, to see it restored.
xdotool windowmove --sync "$WID" 123 77
xdotool windowsize --sync "$WID" 700 560
LEFT_AT="$(placement)"
close_and_confirm

INI="$WORK/app/dane/konfiguracja.ini"
[ -f "$INI" ] || fail "the confirmed close wrote no dane/konfiguracja.ini"
for section in MainFrm konfiguracja Wyniki_font LOOpa_font; do
    grep -q "^\[$section\]" "$INI" || fail "dane/konfiguracja.ini has no [$section]: $(cat "$INI")"
done
ini_value() { tr -d '\r' <"$INI" | sed -n "/^\[MainFrm\]/,/^\[/s/^$1=//p" | head -n 1; }
[ "$(ini_value left)" = 123 ] && [ "$(ini_value top)" = 77 ] \
    && [ "$(ini_value width)" = 700 ] && [ "$(ini_value height)" = 560 ] \
    || fail "the saved placement is not the window's: $(tr -d '\r' <"$INI" | sed -n '/^\[MainFrm\]/,/^\[konf/p')"
echo "configuration: four groups written, placement 123,77 700x560"

# --- second run: the placement comes back ------------------------------------
show_program
at_saved_place() {
    GEOMETRY="$(placement)"
    [ "$GEOMETRY" = "$LEFT_AT" ]
}
wait_until 10 at_saved_place || fail "the window came back at $GEOMETRY instead of $LEFT_AT"
echo "restart: window restored where it was left ($LEFT_AT)"
kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""

# --- third run: window_state=1 starts minimized -------------------------------
python3 - "$INI" <<'PY'
import sys
path = sys.argv[1]
text = open(path, "rb").read().replace(b"window_state=0", b"window_state=1")
open(path, "wb").write(text)
PY
start_program
wait_until 30 is_iconic || fail "window_state=1 did not start the window minimized"
xdotool windowactivate --sync "$WID" || fail "the minimized window could not be restored"
wait_until 10 is_viewable || fail "the restored window is not shown"
wait_until 10 at_saved_place || fail "restored from minimized, the window is at $GEOMETRY instead of $LEFT_AT"
close_and_confirm
[ "$(ini_value left)" = 123 ] && [ "$(ini_value top)" = 77 ] \
    || fail "after a minimized start the saved place moved: $(tr -d '\r' <"$INI" | sed -n '/^\[MainFrm\]/,/^\[konf/p')"
echo "minimized start: iconic at first, restored where it was left, saved unchanged"
echo "e2e: passed"
