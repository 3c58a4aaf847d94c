#!/usr/bin/env bash
# "Cytat dnia przy logowaniu" in a real X window: Alt+Z, L writes the
# autostart entry into the user's configuration folder, which runs the
# zynor-cytat beside the program; the same keys again remove it.
#
#   login_quotation.sh PROGRAM DATA_FOLDER ZYNOR_CYTAT
#
# ZYNOR_E2E_SHOTS=folder keeps pictures of the menu before and after.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$@"
cp "$(realpath "$3")" "$WORK/app/zynor-cytat"
ENTRY="$XDG_CONFIG_HOME/autostart/zynor-cytat-dnia.desktop"
shot() { [ -z "${ZYNOR_E2E_SHOTS:-}" ] || import -window root "$ZYNOR_E2E_SHOTS/$1"; }

# Opens the menu "Zynor" with Alt+Z and chooses the entry with that letter.
choose_in_zynor_menu() {
    timeout 10 xdotool windowactivate --sync "$WID" || fail "could not activate the main window"
    xdotool key --clearmodifiers alt+z
    wait_until 10 menu_is_open || fail "Alt+Z did not open the menu \"Zynor\""
    sleep 0.3
    shot "$2"
    xdotool key "$1"
    wait_until 10 eval '! menu_is_open' || fail "the menu \"Zynor\" stayed open"
}
entry_is_there() { [ -f "$ENTRY" ]; }

show_program
[ ! -e "$ENTRY" ] || fail "the autostart entry is there before the entry was checked"
choose_in_zynor_menu l menu-off.png
wait_until 10 entry_is_there || fail "Alt+Z, L wrote no $ENTRY"
grep -qx "Exec=$WORK/app/zynor-cytat -d --powiadom" "$ENTRY" \
    || fail "the autostart entry does not run the zynor-cytat beside the program: $(cat "$ENTRY")"
desktop-file-validate "$ENTRY" || fail "the autostart entry is not a valid desktop entry"
echo "login quotation: Alt+Z, L wrote $ENTRY"

choose_in_zynor_menu l menu-on.png
wait_until 10 eval '! entry_is_there' || fail "Alt+Z, L again left $ENTRY in place"
echo "login quotation: Alt+Z, L again removed it"
