#!/usr/bin/env bash
# Runs window test programs once on Wayland, under a weston of their own with its headless back
# end (no screen, no input devices), with Qt's Wayland platform plugin.
#   run_under_weston.sh QT_PLATFORM_PLUGIN_DIR TEST_PROGRAM...
# Exits 77 (skipped) and says why when weston or the plugin is missing or weston cannot start;
# otherwise with the first failing program's status, or 0.
set -uo pipefail
plugins=$1
shift

skip() { echo "skipped: $*"; exit 77; }
command -v weston >/dev/null || skip "weston is not installed (Debian: weston)"
[ -f "$plugins/libqwayland-generic.so" ] ||
  skip "Qt's Wayland platform plugin is not in $plugins (Debian: qt6-wayland)"

runtime=$(mktemp -d)  # mode 0700, as weston asks of XDG_RUNTIME_DIR
socket="kestrova-test-$$"
weston=""
cleanup() {
  if [ -n "$weston" ]; then
    kill "$weston" 2>/dev/null
    wait "$weston" 2>/dev/null
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
  --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 1 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston" 2>/dev/null || break
  sleep 0.1
done
[ -S "$runtime/$socket" ] ||
  skip "weston's headless back end did not start: $(tail -n 3 "$runtime/weston.log" | tr '\n' ' ')"

# Headless weston has no seat: no keyboard, so no window ever takes the keyboard focus, and
# Qt 6.4's Wayland text input reads the missing seat at a line edit's first key press. Tests are
# run without an input method therefore, and the one that waits for the focus is left out.
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=none
status=0
for program in "$@"; do
  echo "== $(basename "$program") on Wayland"
  "$program" --gtest_brief=1 \
    --gtest_filter='-SearchWidgetsTest.InTheZoneGridTheMatchIsSelectedAndTakesTheFocus' || {
    code=$?
    [ "$status" -eq 0 ] && status=$code
  }
done
exit "$status"
