#!/usr/bin/env bash
# Drives the built program in a real X window under a window manager: Polish
# text pasted into the search box, the entry "Szukaj bez polskich znaków"
# turned on with Alt+Z then B, the search compared with Unicode's own idea of
# letters without diacritics, and the entry still on after a restart.
#
#   fold_polish.sh PROGRAM DATA_FOLDER
#
# Runs itself under xvfb-run; needs openbox, xdotool, xclip and python3.
# ZYNOR_E2E_SCREENSHOT=file.png keeps a picture of the folded search.
set -euo pipefail

if [ "${ZYNOR_E2E_INSIDE:-}" != 1 ]; then
    export ZYNOR_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

PROGRAM="$(realpath "$1")"
DATA="$(realpath "$2")"
WORK="$(mktemp -d /tmp/zynor-e2e-fold.XXXXXX)"
PID=""
WM=""

fail() {
    echo "E2E FAILED: $*" >&2
    if [ -f "$WORK/zynor.log" ]; then
        echo "--- program output ---" >&2
        cat "$WORK/zynor.log" >&2
    fi
    exit 1
}

cleanup() {
    for p in "$PID" "$WM"; do
        if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
            kill "$p" 2>/dev/null || true
            wait "$p" 2>/dev/null || true
        fi
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

openbox >"$WORK/openbox.log" 2>&1 &
WM=$!

mkdir -p "$WORK/app"
cp "$PROGRAM" "$WORK/app/zynor"
cp -r "$DATA" "$WORK/app/dane"
rm -f "$WORK/app/dane/konfiguracja.ini"

python3 - "$WORK/app/dane/cytaty/cytaty.dbc" <<'PY'
import sys
lines = [
    "Miłość cierpliwa jest, łaskawa jest.",
    "Gdzie jest MIŁOŚĆ, tam jest życie.",
    "Milosc pisana bez ogonków.",
    "Kto pyta, nie błądzi.",
    "MIŁOŚĆ i kaszel trudno ukryć.",
    "Žluťoučký kůň úpěl ďábelské ódy.",
    "Łódź płynie po rzece.",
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
    xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
    sleep 0.5
}

wait_for_exit() {
    for _ in $(seq 1 100); do
        kill -0 "$PID" 2>/dev/null || { wait "$PID" || true; PID=""; return 0; }
        sleep 0.1
    done
    return 1
}

# The quotations holding the phrase, every letter compared as its lower-case
# base letter (Unicode's decomposition; ł and đ have none) or exactly as the
# program's usual search does; one per line with CR LF, as the clipboard
# holds them.
expected_rows() {
    python3 - "$WORK/app/dane/cytaty/cytaty.dbc" "$1" "$2" <<'PY'
import sys, unicodedata
data = open(sys.argv[1], "rb").read().decode("cp1250")
lines = data.replace("\r\n", "\n").split("\n")[:-1]
def plain(text):
    out = []
    for c in text:
        if c.isalpha():
            c = {"Ł": "l", "ł": "l", "Đ": "d", "đ": "d"}.get(c, c)
            c = unicodedata.normalize("NFD", c)[0].lower()
        out.append(c)
    return "".join(out)
def usual(text):
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)
fold = plain if sys.argv[3] == "on" else usual
hits = [l for l in lines if fold(sys.argv[2]) in fold(l)]
sys.stdout.write("".join(l + "\r\n" for l in hits))
PY
}

# Pastes the phrase into the search box, searches, and copies every row.
search_and_copy() {
    printf '%s' "$1" | xclip -selection clipboard
    xdotool key --clearmodifiers alt+w
    xdotool key --clearmodifiers ctrl+a ctrl+v Return
    sleep 1
    read -r WW WH < <(xdotool getwindowgeometry --shell "$WID" | python3 -c '
import sys; g = dict(l.strip().split("=") for l in sys.stdin if "=" in l)
print(g["WIDTH"], g["HEIGHT"])')
    xdotool mousemove --window "$WID" $((WW / 2)) $((WH - 90)) click 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.5
}

check_rows() { # phrase on|off
    local expected actual
    expected="$(expected_rows "$1" "$2"; echo .)"
    actual="$(xclip -o -selection clipboard 2>/dev/null; echo .)"
    [ "$actual" = "$expected" ] || fail "searching \"$1\" with the entry $2 listed:
${actual%.}
instead of:
${expected%.}"
    echo "search \"$1\", entry $2: $(printf '%s' "${expected%.}" | grep -c .) rows as expected"
}

# --- first run: the usual search, then the entry on ---------------------------
start_program
search_and_copy "MIŁOŚĆ"
check_rows "MIŁOŚĆ" off

xdotool key --clearmodifiers alt+z
sleep 0.3
xdotool key b
sleep 0.3
search_and_copy "MIŁOŚĆ"
check_rows "MIŁOŚĆ" on
search_and_copy "zlutoucky kun"
check_rows "zlutoucky kun" on
if [ -n "${ZYNOR_E2E_SCREENSHOT:-}" ]; then
    search_and_copy "lodz"
    import -window root "$ZYNOR_E2E_SCREENSHOT"
fi

# The close request from the menu, confirmed.
xdotool key --clearmodifiers alt+z
sleep 0.3
xdotool key z
QUESTION="$(timeout 10 xdotool search --sync --onlyvisible --name "^Pytanie:$" | head -n 1)" \
    || fail "closing did not ask \"Zakończyć pracę programu?\""
xdotool windowactivate --sync "$QUESTION" 2>/dev/null || xdotool windowfocus --sync "$QUESTION"
xdotool key Return
wait_for_exit || fail "the program did not end after the close was confirmed"
INI="$WORK/app/dane/konfiguracja.ini"
tr -d '\r' <"$INI" | sed -n '/^\[konfiguracja\]/,/^\[/p' | grep -qx 'fold_polish=1' \
    || fail "the close did not save fold_polish=1: $(cat "$INI")"
echo "configuration: fold_polish=1"

# --- second run: the entry is still on ----------------------------------------
start_program
search_and_copy "milosc"
check_rows "milosc" on
kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""
echo "e2e: passed"
