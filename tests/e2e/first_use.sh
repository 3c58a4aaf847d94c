#!/usr/bin/env bash
# Drives the built program in a real X window the way a new user meets it:
# Ctrl+C with no row selected leaves the clipboard alone, a search that finds
# nothing suggests the option without Polish letters in the preview, whose
# text Ctrl+A and Ctrl+C then copy, and the menu key and Shift+F10 open the
# list's menu once, at the current row.
#
#   first_use.sh PROGRAM DATA_FOLDER
#
# Runs itself under xvfb-run; needs openbox, xdotool, xclip and python3.
# ZYNOR_E2E_SCREENSHOTS=folder keeps pictures of the counter after a full
# listing and after a draw, and of the hint.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$@"

HINT="Nic nie znaleziono. Spróbuj włączyć „Szukaj bez polskich znaków” w menu Zynor."

shot() {
    if [ -n "${ZYNOR_E2E_SCREENSHOTS:-}" ]; then
        sleep 1
        import -window "$WID" -frame "$ZYNOR_E2E_SCREENSHOTS/$1"
    fi
}
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null; echo .)" = "$1." ]; }
# The windows of the program shown besides the main window: open menus.
popups() { xdotool search --onlyvisible --pid "$PID" --class "zynor" 2>/dev/null | grep -vc "^$WID$" || true; }
menu_count_is() { [ "$(popups)" = "$1" ]; }

show_program

# A search leaves no row selected; Ctrl+C then keeps what the clipboard held.
search_for "miłość"
sleep 2
printf '%s' "skopiowane gdzie indziej" | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+c
sleep 1
clipboard_is "skopiowane gdzie indziej" || fail "Ctrl+C with no row selected changed the clipboard"
echo "Ctrl+C with no row selected: the clipboard kept its text"

# The full listing with the phrase still in the box, then a draw.
xdotool key --clearmodifiers alt+k
sleep 4
shot counter-full-listing.png
xdotool key --clearmodifiers alt+l
shot counter-draw.png

# A phrase typed without Polish letters that finds nothing: the hint, which
# the preview's Ctrl+A and Ctrl+C copy (Tab: the list, then the preview).
search_for "zolw"
sleep 2
shot nothing-found-hint.png
xdotool key --clearmodifiers Tab Tab ctrl+a ctrl+c
wait_until 10 clipboard_is "$HINT" || fail "the preview did not hold the hint or did not copy it: $(xclip -o -selection clipboard)"
echo "no result: the preview suggests the option, and copies its own text"

# The list's menu from the keyboard: one menu for each key, closed with Esc.
search_for "miłość"
sleep 2
xdotool key --clearmodifiers Tab Down
for key in Menu shift+F10; do
    xdotool key --clearmodifiers "$key"
    wait_until 10 menu_count_is 1 || fail "$key opened $(popups) menus instead of one"
    sleep 1
    [ "$(popups)" = 1 ] || fail "$key opened a second menu"
    xdotool key Escape
    wait_until 10 menu_count_is 0 || fail "Esc did not close the menu of $key"
done
echo "the menu key and Shift+F10 open the list's menu once"

kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""
echo "e2e: passed"
