#!/usr/bin/env bash
# Runs the client for a long time against the catalogue server publishing changes, with
# "自动下载新到图纸" ticked, and reports what a long run must show: no crash, no error box,
# resident memory after the first five minutes growing by at most 10% to the end, no file
# descriptor leaked, and what became of every arrival the server published.
#
#   bench/long-run.sh [MINUTES [PUBLISH_SECONDS]]     (default 30 minutes, a change every second)
#   bench/long-run.sh --report WORK_FOLDER             (the report of a finished run again)
#
# Needs build/gui (targets kestrova and catalogue-server), xdotool and, without a display,
# Xvfb. Not part of CI. The work folder (logs, save folder, screenshots) is kept and named at
# the end. Exit status 0 when every check held.
#
# Only the current category (0) is polled, every five seconds. A change feed that moved by
# more than one since the last poll cannot be merged and reloads the category instead, so at a
# publication every second most arrivals of category 0 come in by reloads, which queue nothing:
# the run then reports them as "reloaded", not as missed. An arrival the client could merge
# (the feed one ahead) must be saved.
set -euo pipefail
cd "$(dirname "$0")/.."

report() {
  # shellcheck source=/dev/null
  . "$work/figures"
  # Category 0's cells as stems, to name what each arrival should have saved.
  cells=$(head -n 1 "$work/catalogue/qv/Page0.dat" | tr ',' '\n' | cut -f2 | cut -d'|' -f1)
  first=$(head -n 1 "$work/catalogue/qv/config.xml" | cut -d, -f1 | tr -d '\r')
  dir=$(cut -d'|' -f2 <<<"$first")
  ext=$(cut -d'|' -f3 <<<"$first")
  arrived=$(grep -c '^published \(arrival\|serial jump\|new stamp\) in category 0 ' "$work/server.log" || true)
  plain=$(grep -c '^published arrival in category 0 ' "$work/server.log" || true)
  saved=0
  missed=0
  between=0
  rm -f "$work/missed.txt"
  # A poll finds the feed one ahead, and merges, when exactly one publication of category 0
  # came since the client last read the category; that publication, when an arrival, must be
  # saved. A load reads the page, then the feed: what is published between the two is in the
  # feed's serial but not in the page, so the client never shows it (counted apart). The
  # server logs its requests and publications in the order they happened.
  pending=""
  pending_count=0
  loading=no
  while read -r line; do
    case "$line" in
      "published "*" in category 0 "*)
        pending_count=$((pending_count + 1))
        pending=""
        if [[ "$line" == "published arrival in category 0 "* ]]; then
          pending=$(sed 's/.* cell \([0-9]*\) .*/\1/' <<<"$line")
        fi
        ;;
      "GET "*"Page0.dat"*)
        loading=yes
        pending=""
        pending_count=0
        ;;
      "GET "*"Changer0.dat"*)
        if [ "$loading" = yes ]; then
          between=$((between + pending_count))
        elif [ "$pending_count" -eq 1 ] && [ -n "$pending" ]; then
          stem=$(sed -n "$((pending + 1))p" <<<"$cells")
          if [ -f "$work/save/$stem$ext" ]; then saved=$((saved + 1)); else
            missed=$((missed + 1))
            echo "missed: cell $pending ($stem$ext)" >>"$work/missed.txt"
          fi
        fi
        loading=no
        pending=""
        pending_count=0
        ;;
    esac
  done <"$work/server.log"
  reloads=$(grep -c 'Page0\.dat' "$work/server.log" || true)
  polls=$(($(grep -c 'Changer0\.dat' "$work/server.log" || true) - reloads))
  pictures=$(grep -c "\\$ext HTTP/1.1 -> 200" "$work/server.log" || true)
  files=$(find "$work/save" -maxdepth 1 -type f ! -name '.*' | wc -l)
  leftovers=$(find "$work/save" -maxdepth 1 -name '*.kestrova-part' | wc -l)
  corrupt=0
  for f in "$work"/save/*"$ext"; do
    [ -e "$f" ] || continue
    cmp -s "$f" "$work/catalogue/$dir/$(basename "$f")" || corrupt=$((corrupt + 1))
  done

  ok=yes
  echo "long run: $minutes min, a publication every $publish_seconds s; work folder $work"
  echo "client alive at the end: $alive"
  [ "$alive" = yes ] || ok=no
  echo "error boxes: $error_boxes"
  [ "$error_boxes" -eq 0 ] || ok=no
  if [ "$alive" = yes ]; then
    echo "resident memory: start ${rss_start} kB, at 5 min ${rss_5:-?} kB, end ${rss_end} kB"
    if [ -n "$rss_5" ]; then
      growth=$(awk -v a="$rss_5" -v b="$rss_end" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')
      echo "growth after 5 min: ${growth}% (at most 10%)"
      awk -v g="$growth" 'BEGIN { exit !(g <= 10) }' || ok=no
    fi
    echo "file descriptors: start $fds_start, end $fds_end"
    [ "$fds_end" -le "$fds_start" ] || ok=no
  fi
  echo "category 0: $arrived arrivals published ($plain plain), $polls polls, $reloads loads"
  echo "published between a load's page and its feed (never shown): $between"
  echo "mergeable plain arrivals: $((saved + missed)), saved $saved, missed $missed"
  echo "pictures fetched: $pictures; files in the save folder: $files; damaged: $corrupt; temporary files left: $leftovers"
  [ "$missed" -eq 0 ] && [ "$corrupt" -eq 0 ] && [ "$leftovers" -eq 0 ] || ok=no
  echo "result: $([ "$ok" = yes ] && echo PASS || echo FAIL)"
  [ "$ok" = yes ]
}

if [ "${1:-}" = --report ]; then
  work=${2:?a work folder}
  report
  exit
fi

minutes=${1:-30}
publish_seconds=${2:-1}
build=${KESTROVA_BUILD:-build/gui}
client_bin=$build/app/kestrova
server_bin=$build/tools/catalogue-server/catalogue-server
for bin in "$client_bin" "$server_bin"; do
  [ -x "$bin" ] || { echo "long-run: $bin is not built" >&2; exit 2; }
done
command -v xdotool >/dev/null || { echo "long-run: xdotool is needed (apt-get install xdotool)" >&2; exit 2; }

work=$(mktemp -d /tmp/kestrova-long-run-XXXXXX)
mkdir -p "$work/home" "$work/config/Kestrova" "$work/cache" "$work/save"
cp -r sample "$work/catalogue"
printf '[Kestrova]\nLastSavepath=%s\n' "$work/save" >"$work/config/Kestrova/Kestrova.ini"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "long-run: no display and no Xvfb" >&2; exit 2; }
  for n in $(seq 90 120); do
    [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

"$server_bin" --root "$work/catalogue" --port 0 --simulate "$publish_seconds" \
  >"$work/port" 2>"$work/server.log" &
server=$!
pids+=("$server")
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/port")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "long-run: the server did not start, see $work/server.log" >&2; exit 1; }

# Started from the work folder with core dumps allowed, so a crash leaves its core there.
client_bin=$(realpath "$client_bin")
(
  cd "$work"
  ulimit -c unlimited
  HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    exec "$client_bin" --telecom-host "127.0.0.1:$port" --netcom-host "127.0.0.1:$port" \
    >"$work/client.log" 2>&1
) &
client=$!
pids+=("$client")

# The main window is the client's largest visible window; message boxes are titled "图库".
main_window=""
for _ in $(seq 1 600); do
  for w in $(xdotool search --onlyvisible --pid "$client" --name . 2>/dev/null); do
    # The splash may go between the search and this look.
    geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
    WIDTH=0
    eval "$geometry"
    if [ "$WIDTH" -ge 900 ]; then main_window=$w; fi
  done
  [ -n "$main_window" ] && break
  sleep 0.1
done
[ -n "$main_window" ] || { echo "long-run: the main window did not show" >&2; exit 1; }
sleep 2  # start-up finishes its last steps after the window shows

# Tick the box on the "软件模式" tab: the tab is the second of the main tab bar, the box the
# last one of the queue column at the tab's lower right. Positions are from the window's
# top left, as the layout places them at its fixed size.
click() {
  xdotool mousemove --window "$main_window" "$1" "$2" click 1
  sleep 0.5
}
click "${KESTROVA_TAB_X:-114}" "${KESTROVA_TAB_Y:-16}"
click "${KESTROVA_BOX_X:-712}" "${KESTROVA_BOX_Y:-708}"
command -v import >/dev/null && import -window root "$work/ticked.png" 2>/dev/null || true

status_of() { sed -n "s/^$1:[[:space:]]*\([0-9]*\).*/\1/p" "/proc/$client/status"; }
fds_of() { ls "/proc/$client/fd" | wc -l; }

fds_start=$(fds_of)
rss_start=$(status_of VmRSS)
rss_5=""
error_boxes=0
start=$(date +%s)
end=$((start + minutes * 60))
: >"$work/samples.tsv"
while [ "$(date +%s)" -lt "$end" ]; do
  sleep 10
  if ! kill -0 "$client" 2>/dev/null; then
    ended=0
    wait "$client" || ended=$?
    echo "long-run: the client ended after $(($(date +%s) - start)) s with status $ended" \
      "(above 128: signal $((ended - 128)))" >&2
    break
  fi
  elapsed=$(($(date +%s) - start))
  rss=$(status_of VmRSS)
  printf '%s\t%s\t%s\n' "$elapsed" "$rss" "$(fds_of)" >>"$work/samples.tsv"
  if [ -z "$rss_5" ] && [ "$elapsed" -ge 300 ]; then rss_5=$rss; fi
  for w in $(xdotool search --onlyvisible --pid "$client" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "图库" ] || continue
    error_boxes=$((error_boxes + 1))
    import -window root "$work/box-$error_boxes.png" 2>/dev/null || true
    xdotool key --window "$w" Return
  done
done

alive=no
if kill -0 "$client" 2>/dev/null; then
  alive=yes
  rss_end=$(status_of VmRSS)
  fds_end=$(fds_of)
  kill -TERM "$client"
  wait "$client" || true
fi
kill -TERM "$server"
wait "$server" || true
cat >"$work/figures" <<FIGURES
minutes=$minutes
publish_seconds=$publish_seconds
alive=$alive
error_boxes=$error_boxes
rss_start=$rss_start
rss_5=$rss_5
rss_end=${rss_end:-}
fds_start=$fds_start
fds_end=${fds_end:-}
FIGURES
report

