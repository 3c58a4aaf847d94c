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
. "$(dirname "$0")/lib.sh"
e2e_start "$@"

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

# Pastes the phrase into the search box, searches, and checks that every row
# copied is a quotation the rule finds (phrase on|off).
search_and_check() {
    local expected
    expected="$(expected_rows "$1" "$2"; echo .)"
    search_for "$1"
    expect_copied_rows "$expected" "searching \"$1\" with the entry $2 did not list the expected rows"
    echo "search \"$1\", entry $2: $(printf '%s' "${expected%.}" | grep -c .) rows as expected"
}

# Opens the menu "&Zynor" and chooses the entry with that letter.
choose_in_zynor_menu() {
    xdotool key --clearmodifiers alt+z
    wait_until 10 menu_is_open || fail "Alt+Z did not open the menu \"Zynor\""
    xdotool key "$1"
}
menu_is_open() { xdotool search --onlyvisible --pid "$PID" --class "zynor" 2>/dev/null | grep -qv "^$WID$"; }

# --- first run: the usual search, then the entry on ---------------------------
show_program
search_and_check "MIŁOŚĆ" off
choose_in_zynor_menu b
search_and_check "MIŁOŚĆ" on
search_and_check "zlutoucky kun" on
if [ -n "${ZYNOR_E2E_SCREENSHOT:-}" ]; then
    search_and_check "lodz" on
    import -window root "$ZYNOR_E2E_SCREENSHOT"
fi

# The close request from the menu, confirmed.
choose_in_zynor_menu z
confirm_close
[ "$(ini_value fold_polish konfiguracja)" = 1 ] || fail "the close did not save fold_polish=1: $(cat "$INI")"
echo "configuration: fold_polish=1"

# --- second run: the entry is still on ----------------------------------------
show_program
search_and_check "milosc" on
kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""
echo "e2e: passed"
