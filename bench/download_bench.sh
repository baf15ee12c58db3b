#!/usr/bin/env bash
# The queue's download against curl, in one run, on loopback:
#   1. a 200 MB picture: throughput of the queue's download vs "curl -o" (target >= 0.8x),
#      and the growth of the queue side's peak resident memory (target <= 16 MB);
#   2. 100 small pictures queued at once vs 100 sequential curl fetches (target <= 1.3x).
# The files are made in a temporary folder at run time and removed at the end. The catalogue
# server runs as a process of its own, so its memory is not counted.
#
# Usage: bench/download_bench.sh [build-dir] [runs]
#   build-dir: a Release build with KESTROVA_BENCH=ON, holding download_bench and
#              catalogue-server (default: build-dl-bench next to this script's folder)
#   runs:      how many times each figure is measured; the median is reported (default 3)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-dl-bench}
runs=${2:-3}
bench=$build/bench/download_bench
server_bin=$build/tools/catalogue-server/catalogue-server
for program in "$bench" "$server_bin"; do
  [[ -x $program ]] || { echo "missing $program: build download_bench and catalogue-server" >&2; exit 2; }
done
command -v curl >/dev/null || { echo "curl is needed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-download-bench.XXXXXX")
server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/served/pics" "$work/out"
head -c $((200 * 1024 * 1024)) /dev/urandom >"$work/served/pics/BIG.jpg"
head -c 1024 /dev/urandom >"$work/served/pics/warm-up.jpg"
for i in $(seq -f '%03g' 0 99); do
  head -c $((100 * 1024)) /dev/urandom >"$work/served/pics/F$i.jpg"
done

"$server_bin" --root "$work/served" --port 0 >"$work/server.out" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^listening on' "$work/server.out" 2>/dev/null && break
  sleep 0.05
done
port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out")
[[ -n $port ]] || { echo "the catalogue server did not start" >&2; exit 1; }
base="http://127.0.0.1:$port///"

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
fresh_out() { rm -rf "$work/out"; mkdir -p "$work/out"; }

echo "== 200 MB picture, $runs runs each (median)"
curl_big=()
queue_big=()
growth=()
for _ in $(seq "$runs"); do
  fresh_out
  start=$(now)
  curl -s -f -o "$work/out/BIG.jpg" "${base}pics/BIG.jpg"
  curl_big+=("$(echo "$(now) - $start" | bc -l)")
  cmp -s "$work/out/BIG.jpg" "$work/served/pics/BIG.jpg" || { echo "curl copy differs" >&2; exit 1; }

  fresh_out
  line=$("$bench" big "$base" pics BIG .jpg "$work/out")
  echo "   queue: $line"
  queue_big+=("$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' <<<"$line")")
  growth+=("$(sed -n 's/.*growth_kb=\([0-9-]*\).*/\1/p' <<<"$line")")
  cmp -s "$work/out/BIG.jpg" "$work/served/pics/BIG.jpg" || { echo "queue copy differs" >&2; exit 1; }
done
curl_s=$(printf '%s\n' "${curl_big[@]}" | median)
queue_s=$(printf '%s\n' "${queue_big[@]}" | median)
growth_kb=$(printf '%s\n' "${growth[@]}" | median)
printf '   curl -o: %.3f s (%.0f MB/s)   queue: %.3f s (%.0f MB/s)\n' \
  "$curl_s" "$(echo "200 / $curl_s" | bc -l)" "$queue_s" "$(echo "200 / $queue_s" | bc -l)"
printf '   throughput ratio queue/curl: %.2f (target >= 0.80)\n' "$(echo "$curl_s / $queue_s" | bc -l)"
printf '   peak resident growth: %d kB = %.1f MB (target <= 16 MB)\n' "$growth_kb" \
  "$(echo "$growth_kb / 1024" | bc -l)"

echo "== 100 small pictures (100 kB), $runs runs each (median)"
urls=()
for i in $(seq -f '%03g' 0 99); do urls+=("${base}pics/F$i.jpg"); done
curl_many=()
curl_one=()
queue_many=()
for _ in $(seq "$runs"); do
  fresh_out
  start=$(now)
  for i in $(seq -f '%03g' 0 99); do
    curl -s -f -o "$work/out/F$i.jpg" "${base}pics/F$i.jpg"
  done
  curl_many+=("$(echo "$(now) - $start" | bc -l)")

  fresh_out
  args=()
  for i in $(seq -f '%03g' 0 99); do args+=(-o "$work/out/F$i.jpg" "${base}pics/F$i.jpg"); done
  start=$(now)
  curl -s -f "${args[@]}"
  curl_one+=("$(echo "$(now) - $start" | bc -l)")

  fresh_out
  line=$("$bench" many "$base" pics .jpg 100 "$work/out")
  queue_many+=("$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' <<<"$line")")
  [[ $(ls "$work/out" | wc -l) -eq 100 ]] || { echo "the queue saved $(ls "$work/out" | wc -l) files" >&2; exit 1; }
done
many_curl_s=$(printf '%s\n' "${curl_many[@]}" | median)
one_curl_s=$(printf '%s\n' "${curl_one[@]}" | median)
many_queue_s=$(printf '%s\n' "${queue_many[@]}" | median)
printf '   100 curl processes: %.3f s   one curl, 100 URLs: %.3f s   queue: %.3f s\n' \
  "$many_curl_s" "$one_curl_s" "$many_queue_s"
printf '   time ratio queue/(100 curl fetches): %.2f (target <= 1.30)\n' \
  "$(echo "$many_queue_s / $many_curl_s" | bc -l)"
printf '   time ratio queue/(one curl, 100 URLs): %.2f (stricter baseline)\n' \
  "$(echo "$many_queue_s / $one_curl_s" | bc -l)"
