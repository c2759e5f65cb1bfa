#!/usr/bin/env bash
# The engine's key presses and EvaluateStr with the library linked as shared libraries beside the
# same benchmarks with the static libraries (the default build): the same engine_bench program
# built both ways, run in turn several rounds, each benchmark's median CPU time per build and
# the ratio shared / static. A ratio of 1.02 means the shared build is 2 % slower.
#   bench/shared_static.sh [rounds]
# Builds engine_bench in build/release (static) and build/bench-shared (shared), both Release.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
ROUNDS=${1:-5}
FILTER='BM_OneDigitKey|BM_EqualsKey|BM_ChainedCalculation|BM_EvaluateStr'

qor_configure release -DCMAKE_BUILD_TYPE=Release
qor_configure bench-shared -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_APP=OFF
cmake --build "$QOR_BUILD/release" --target engine_bench
cmake --build "$QOR_BUILD/bench-shared" --target engine_bench
if ! ldd "$QOR_BUILD/bench-shared/bench/engine_bench" | grep -q 'libqor_engine\.so\.9'; then
    echo "bench-shared/bench/engine_bench does not link the shared engine" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for round in $(seq "$ROUNDS"); do
    for kind in release bench-shared; do
        "$QOR_BUILD/$kind/bench/engine_bench" --benchmark_filter="$FILTER" \
            --benchmark_min_time=0.2 --benchmark_format=json \
            --benchmark_out="$WORK/$kind-$round.json" --benchmark_out_format=json >/dev/null
    done
done

python3 - "$WORK" "$ROUNDS" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for kind in ("release", "bench-shared"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{kind}-{r}.json"))["benchmarks"]:
            if b.get("run_type", "iteration") == "iteration":
                times.setdefault(b["name"], {}).setdefault(kind, []).append(b["cpu_time"])
print(f"{'benchmark':40} {'static ns':>12} {'shared ns':>12} {'shared/static':>14}")
worst = 0
for name, t in times.items():
    s, d = statistics.median(t["release"]), statistics.median(t["bench-shared"])
    worst = max(worst, d / s)
    print(f"{name:40} {s:12.1f} {d:12.1f} {d / s:14.3f}")
print(f"highest ratio {worst:.3f} (goal at most 1.02), medians of {rounds} rounds")
PY
