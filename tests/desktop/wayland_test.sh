#!/usr/bin/env bash
# hakobune in a Wayland session, on a real compositor: weston's headless
# backend from Debian's packages, with XWayland.
#  - With XWayland (weston's own module) the dialog is an X11 window.
#  - On an XWayland with no window manager to rewrite its state, the dialog
#    asks to stay above the others and stands at its remembered place.
#  - Without XWayland, or when the user chose Wayland in QT_QPA_PLATFORM,
#    it runs as a Wayland client and says once what does not work there.
# Skips with one line where the compositor or the X tools are missing
# (scripts/setup.sh --tests installs them).
#
#   wayland_test.sh HAKOBUNE PAGE_REPORT PROFILE_JSON
set -uo pipefail

program=${1:?hakobune}
page_report=${2:?hakobune-page-report}
profile=${3:?profile.json}
for tool in weston Xwayland xprop xwininfo; do
  command -v "$tool" >/dev/null ||
    { echo "wayland: $tool is missing (scripts/setup.sh --tests); not tested"; exit 77; }
done

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
notice='XWayland がないため、Wayland で直接表示しています。'

# A stored profile, and a remembered place for the dialog: 200,150, 320x96.
home=$work/home
"$page_report" --store "$home" "$profile" || { echo "FAIL: the profile was not stored" >&2; exit 1; }
registry=$home/HOSHIZORA/Hakobune2.0/registry.json
sed -i -e '/"Setting4": {/i\    "PosX1": {"data": "c8000000", "type": "bytes"},\n    "PosY1": {"data": "96000000", "type": "bytes"},' \
  -e '/"Setting4": {/{n;s/"data": "00"/"data": "01"/}' \
  -e '/"Width1": {/{n;s/"data": "[0-9a-f]*"/"data": "40010000"/}' \
  -e '/"Height1": {/{n;s/"data": "[0-9a-f]*"/"data": "60000000"/}' \
  "$registry"
[ "$(grep -c -e '"PosX1"' -e '"data": "01"' -e '40010000' -e '60000000' "$registry")" -ge 4 ] ||
  { echo "FAIL: the remembered place was not stored" >&2; exit 1; }

# The compositor, with its XWayland module. Weston binds XWayland's socket
# in the X11 socket folder but does not make the folder, which a system
# where no X server ever ran lacks.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
export XDG_RUNTIME_DIR=$work
socket=hakobune-test-$$
backend=headless
[ "$(weston --version | sed -n 's/^weston \([0-9]*\).*/\1/p')" -ge 11 ] 2>/dev/null ||
  backend=headless-backend.so
weston --backend="$backend" --xwayland --socket="$socket" --idle-time=0 --no-config --log="$work/weston.log" \
  >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  grep -q 'listening on display' "$work/weston.log" 2>/dev/null && break
  sleep 0.1
done
xwayland=$(sed -n 's/.*listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -1)
[ -S "$work/$socket" ] && [ -n "$xwayland" ] ||
  { cat "$work/weston.log" >&2; echo "FAIL: weston did not start with XWayland" >&2; exit 1; }

# Starts hakobune with `env` (VAR=VALUE...) in a Wayland session as the
# desktop makes it (Qt on its own would choose Wayland there), QT_QPA_PLATFORM
# taken away unless given; its stderr goes to $work/$name.err.
start() {
  local name=$1
  shift
  env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
    XDG_CONFIG_HOME="$work/config" \
    "$@" "$program" --home "$home" 2>"$work/$name.err" &
  pids+=($!)
  started=$!
}
stop() {
  kill "$started" 2>/dev/null
  wait "$started" 2>/dev/null
}
# The top-level window of hakobune's dialog on `display`, once it is mapped.
dialog_window() {
  local display=$1 window
  for _ in $(seq 100); do
    window=$(xwininfo -display "$display" -root -tree 2>/dev/null |
      sed -n 's/^ *\(0x[0-9a-f]*\) "\[STOP\] 山田 花子": ("hakobune" "hakobune").*/\1/p' | head -1)
    if [ -n "$window" ] && xwininfo -display "$display" -id "$window" | grep -q 'IsViewable'; then
      echo "$window"
      return
    fi
    sleep 0.1
  done
}
# Waits until hakobune has said something on stderr or shown its dialog.
settled() {
  for _ in $(seq 100); do
    [ -s "$work/$1.err" ] && return
    sleep 0.1
  done
}

# 1. XWayland is there: the dialog is an X11 window, and says nothing.
# Its exit stores the place weston's window manager reports, whose frame
# (weston 14) counts the drop shadow: the next case starts from the stored
# settings again.
cp "$registry" "$work/registry.json"
start xwayland DISPLAY="$xwayland"
window=$(dialog_window "$xwayland")
[ -n "$window" ] || fail "with XWayland the dialog is no X11 window: $(cat "$work/xwayland.err")"
grep -qF "$notice" "$work/xwayland.err" && fail "with XWayland hakobune says it runs natively"
stop
cp "$work/registry.json" "$registry"

# 2. An XWayland of its own with no window manager, which leaves the state
# as the program set it: above the others, at the remembered place.
WAYLAND_DISPLAY="$socket" Xwayland -displayfd 3 3>"$work/rootful" 2>"$work/rootful.err" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/rootful" ] && break
  sleep 0.1
done
rootful=:$(head -1 "$work/rootful")
# Under load the server may name its display before it takes clients.
for _ in $(seq 100); do
  xwininfo -display "$rootful" -root >/dev/null 2>&1 && break
  sleep 0.1
done
start rootful DISPLAY="$rootful"
window=$(dialog_window "$rootful")
if [ -z "$window" ]; then
  fail "on XWayland without a window manager there is no dialog: $(cat "$work/rootful.err")"
else
  state=$(xprop -display "$rootful" -id "$window" _NET_WM_STATE)
  grep -q '_NET_WM_STATE_ABOVE' <<<"$state" || fail "the dialog does not ask to stay on top: $state"
  place=$(xwininfo -display "$rootful" -id "$window" | sed -n 's/ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')
  [ "$place" = "200 150 " ] || fail "the dialog stands at $place, not at its remembered 200 150"
fi
stop

# 3. No XWayland, and 4. Wayland chosen by the user: natively, said once.
start native
settled native
if grep -q 'Could not find the Qt platform plugin "wayland"' "$work/native.err"; then
  echo "wayland: Qt's Wayland platform (qt6-wayland) is missing; the native run not tested"
else
  [ "$(grep -cF "$notice" "$work/native.err")" -eq 1 ] ||
    fail "without XWayland hakobune does not say once what it cannot do: $(cat "$work/native.err")"
  stop
  start chosen DISPLAY="$xwayland" QT_QPA_PLATFORM=wayland
  settled chosen
  grep -qF "$notice" "$work/chosen.err" || fail "QT_QPA_PLATFORM=wayland was not followed: $(cat "$work/chosen.err")"
fi
stop

[ "$failures" -eq 0 ] || { echo "wayland: $failures failure(s)" >&2; exit 1; }
echo "wayland: an X11 window through XWayland, on top and in place; natively it says so"
