#!/usr/bin/env bash
# Drives the built program in a real X window, as a user would: searches for a
# phrase with Polish letters, copies every row to the clipboard, closes the
# program through its confirmation and starts it again to see the window come
# back where it was left.
#
#   close_and_restart.sh PROGRAM DATA_FOLDER
#
# Runs itself under xvfb-run; needs xdotool, xclip and python3.
set -euo pipefail

if [ "${ZYNOR_E2E_INSIDE:-}" != 1 ]; then
    export ZYNOR_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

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

start_program() {
    (cd "$WORK" && QT_QPA_PLATFORM=xcb "$WORK/app/zynor" >>"$WORK/zynor.log" 2>&1) &
    PID=$!
    WID="$(timeout 20 xdotool search --sync --onlyvisible --name "BRINO Software Zynor" | head -n 1)" \
        || fail "the main window did not appear within 20 s"
    [ -n "$WID" ] || fail "no main window found"
    xdotool windowfocus --sync "$WID" || fail "could not give the main window the keyboard focus"
}

# Waits up to 10 s for the program to end; EXIT_STATUS holds how it ended
# (in a sanitized build a fault or a leak found at the end makes it non-zero).
wait_for_exit() {
    for _ in $(seq 1 100); do
        if ! kill -0 "$PID" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$PID" || EXIT_STATUS=$?
            PID=""
            return 0
        fi
        sleep 0.1
    done
    return 1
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
start_program
xdotool key --clearmodifiers alt+w
xdotool type --delay 30 "$PHRASE"
xdotool key Return
sleep 1

read -r WX WY WW WH < <(xdotool getwindowgeometry --shell "$WID" | python3 -c '
import sys; g = dict(l.strip().split("=") for l in sys.stdin if "=" in l)
print(g["X"], g["Y"], g["WIDTH"], g["HEIGHT"])')
# The result list fills the middle of the window, below the preview pane.
xdotool mousemove --window "$WID" $((WW / 2)) $((WH - 90)) click 1
xdotool key ctrl+a ctrl+c
sleep 0.5

EXPECTED="$(expected_clipboard; echo .)"
ACTUAL="$(xclip -o -selection clipboard 2>/dev/null; echo .)"
if [ "$ACTUAL" != "$EXPECTED" ]; then
    echo "expected clipboard:" >&2; printf '%s' "${EXPECTED%.}" | od -c | head -40 >&2
    echo "actual clipboard:" >&2; printf '%s' "${ACTUAL%.}" | od -c | head -40 >&2
    fail "the clipboard does not hold exactly the quotations with \"$PHRASE\""
fi
echo "clipboard: $(printf '%s' "${EXPECTED%.}" | grep -c .) quotations as expected"

# Somewhere else than the designed place, to see it restored.
xdotool windowmove --sync "$WID" 123 77
xdotool windowsize --sync "$WID" 700 560
sleep 0.3

# Alt+F4 reaches the program only through a window manager; without one the
# same close request is made from the menu "&Zynor", entry "&Zakończ program".
xdotool windowfocus --sync "$WID"
xdotool key --window "$WID" alt+F4
if ! QUESTION="$(timeout 3 xdotool search --sync --onlyvisible --name "^Pytanie:$" | head -n 1)"; then
    xdotool windowfocus --sync "$WID"
    xdotool key alt+z
    sleep 0.3
    xdotool key z
    QUESTION="$(timeout 10 xdotool search --sync --onlyvisible --name "^Pytanie:$" | head -n 1)" \
        || fail "closing did not ask \"Zakończyć pracę programu?\""
fi
xdotool windowfocus --sync "$QUESTION"
xdotool key Return
wait_for_exit || fail "the program did not end after the close was confirmed"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS after the close was confirmed"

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
start_program
sleep 0.5
GEOMETRY="$(xdotool getwindowgeometry --shell "$WID" | tr '\n' ' ')"
case "$GEOMETRY" in
    *"X=123 Y=77 WIDTH=700 HEIGHT=560 "*) ;;
    *) fail "the window came back at $GEOMETRY instead of X=123 Y=77 700x560" ;;
esac
echo "restart: window restored at 123,77 700x560"
kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""
echo "e2e: passed"
