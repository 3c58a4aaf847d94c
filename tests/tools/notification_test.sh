#!/usr/bin/env bash
# zynor-cytat -d --powiadom: the quotation of the day sent to a stand-in
# notification server on a session bus of the test's own; without a server
# and without a bus, one line on standard error and status 2.
#   notification_test.sh ZYNOR_CYTAT NOTIFICATION_SERVER
set -euo pipefail
CYTAT=$1
SERVER=$2
WORK=$(mktemp -d)
SERVER_PID=
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Every quotation holds the notification markup's special characters, so
# whichever is the day's shows the escaping.
printf '%s\n' 'Miłość & <wojna> — Autor Pierwszy' 'Kto pyta, nie błądzi > <b>tak</b> & nie — Autor Drugi' \
  'A&B<C>D — Autor Trzeci' 'koniec' > "$WORK/cytaty.dbc"
quotation=$("$CYTAT" -d -f "$WORK/cytaty.dbc")
markup=$(printf '%s' "$quotation" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g')

# A server is there: it gets the day's quotation, and zynor-cytat prints nothing.
"$SERVER" "$WORK/record" > "$WORK/server.out" &
SERVER_PID=$!
for _ in $(seq 100); do grep -q ready "$WORK/server.out" 2>/dev/null && break; sleep 0.05; done
grep -q ready "$WORK/server.out" || fail "the stand-in server did not start"
status=0
"$CYTAT" -d --powiadom -f "$WORK/cytaty.dbc" > "$WORK/out" 2> "$WORK/err" || status=$?
[ "$status" = 0 ] || fail "status $status with a server: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] && [ ! -s "$WORK/err" ] || fail "output with a server: $(cat "$WORK/out" "$WORK/err")"
wait "$SERVER_PID" || true
SERVER_PID=
expected=$(printf '%s\n' "app_name=Zynor" "replaces_id=0" "app_icon=zynor" "summary=Cytat dnia" "body=$markup" \
  "actions=" "hints=" "expire_timeout=-1")
[ "$(cat "$WORK/record")" = "$expected" ] || fail "the server got:
$(cat "$WORK/record")
expected:
$expected"

# expect_failure NAME MESSAGE COMMAND...: status 2, one line on standard
# error, nothing on standard output.
expect_failure() {
  local name=$1 message=$2
  shift 2
  status=0
  "$@" > "$WORK/out" 2> "$WORK/err" || status=$?
  [ "$status" = 2 ] || fail "$name: status $status"
  [ ! -s "$WORK/out" ] || fail "$name: standard output: $(cat "$WORK/out")"
  [ "$(cat "$WORK/err")" = "$message" ] || fail "$name: standard error: $(cat "$WORK/err")"
}
expect_failure "no server" "zynor-cytat: nie ma serwera powiadomień na magistrali sesji D-Bus" \
  "$CYTAT" -d --powiadom -f "$WORK/cytaty.dbc"
mkdir "$WORK/runtime"
expect_failure "no bus" "zynor-cytat: nie ma magistrali sesji D-Bus, więc nie można pokazać powiadomienia" \
  env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$WORK/runtime" \
  "$CYTAT" -d --powiadom -f "$WORK/cytaty.dbc"
expect_failure "a bus that is gone" "zynor-cytat: nie ma magistrali sesji D-Bus, więc nie można pokazać powiadomienia" \
  env DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/nobus" "$CYTAT" -d --powiadom -f "$WORK/cytaty.dbc"
echo "PASS"
