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
. "$(dirname "$0")/lib.sh"
e2e_start "$@"
PHRASE="miłość"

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
search_for "$PHRASE"

EXPECTED="$(expected_clipboard; echo .)"
expect_copied_rows "$EXPECTED" "the clipboard does not hold exactly the quotations with \"$PHRASE\""
echo "clipboard: $(printf '%s' "${EXPECTED%.}" | grep -c .) quotations as expected"

# Somewhere else than the designed place, to see it restored.
xdotool windowmove --sync "$WID" 123 77
xdotool windowsize --sync "$WID" 700 560
LEFT_AT="$(placement)"
close_and_confirm

[ -f "$INI" ] || fail "the confirmed close wrote no dane/konfiguracja.ini"
for section in MainFrm konfiguracja Wyniki_font LOOpa_font; do
    grep -q "^\[$section\]" "$INI" || fail "dane/konfiguracja.ini has no [$section]: $(cat "$INI")"
done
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
