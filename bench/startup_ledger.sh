#!/usr/bin/env bash
# The start-up ledger: what each start-up measure of the program saves, measured by turning it
# off (KESTROVA_BENCH_WITHOUT) and running bench/startup_bench.sh with and without it, round by
# round, so that every configuration of a round shares the machine's mood.
#
# Usage: bench/startup_ledger.sh [build-dir] [rounds] [runs]
#   build-dir: a GUI build with the benchmarks (default: build/gui)
#   rounds:    rounds over every configuration (default 12)
#   runs:      launches per configuration and round (default 1)
# Prints, for each measure, the median over the rounds of (measure off - every measure on) for
# launch to the grid shown and launch to the first request (pages on), and in how many rounds
# the measure gained anything, and whether that gain is clear of the noise: a one-sided sign
# test over the rounds' differences to the grid shown (ties left out) must give p < 0.05 with a
# positive median. A measure that is not clear of the noise has no place in the program.
# Run it on a quiet machine with a display (Xvfb will do).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/gui}
rounds=${2:-12}
runs=${3:-1}
measures=(late-gl-context fontconfig-thread http-module-thread deferred-software-tab)

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((round = 1; round <= rounds; round++)); do
  for without in all-on "${measures[@]}"; do
    value=""
    [[ $without != all-on ]] && value=$without
    out=$(KESTROVA_BENCH_WITHOUT=$value "$here/bench/startup_bench.sh" "$build" "$runs" 300 2>/dev/null)
    shown=$(awk '/pages on, launch to grid shown/ {print $8}' <<<"$out")
    request=$(awk '/pages on, launch to first request/ {print $8}' <<<"$out")
    echo "$round $without $shown $request" >>"$results"
    echo "round $round, without ${value:-nothing}: grid shown $shown ms, first request $request ms" >&2
  done
done

python3 - "$results" "${measures[@]}" <<'PY'
import math, statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
measures = sys.argv[2:]
base = {r[0]: (float(r[2]), float(r[3])) for r in rows if r[1] == "all-on"}
on = [v[0] for v in base.values()]
print(f"every measure on: grid shown {statistics.median(on):.1f} ms "
      f"(rounds {min(on):.1f}-{max(on):.1f}), first request "
      f"{statistics.median(v[1] for v in base.values()):.1f} ms")


def sign_test(gains, losses):
    # Chance of at least this many gains if the measure made no difference at all.
    n = gains + losses
    return sum(math.comb(n, k) for k in range(gains, n + 1)) / 2**n if n else 1.0

print("| measure | saved to the grid shown (median) | saved to the first request | rounds with a gain | sign test p | verdict |")
print("|---|---|---|---|---|---|")
for m in measures:
    d = [(float(r[2]) - base[r[0]][0], float(r[3]) - base[r[0]][1]) for r in rows if r[1] == m]
    shown = statistics.median(x[0] for x in d)
    request = statistics.median(x[1] for x in d)
    gains = sum(1 for x in d if x[0] > 0)
    losses = sum(1 for x in d if x[0] < 0)
    p = sign_test(gains, losses)
    verdict = "clear of the noise" if p < 0.05 and shown > 0 else "within the noise"
    print(f"| {m} | {shown:.1f} ms | {request:.1f} ms | {gains}/{len(d)} | {p:.3f} | {verdict} |")
PY
