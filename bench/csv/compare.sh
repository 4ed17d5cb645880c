#!/usr/bin/env bash
# Our CSV reader against Python's csv module on the same 10 MB roster file,
# in one run. Usage: bench/csv/compare.sh BUILD_DIR (built with -DQUORVALE_BENCH=ON)
set -euo pipefail
build=${1:?usage: compare.sh BUILD_DIR}
exe="$build/bench/csv/bench_csv"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QV_CSV_BENCH_WRITE="$tmp/roster.csv" "$exe"
ours=$("$exe" --benchmark_filter=BM_ReadRosterCsv --benchmark_format=csv 2>/dev/null | awk -F, '/BM_ReadRosterCsv/ {print $3}')
peer=$(/usr/bin/python3 - "$tmp/roster.csv" <<'PY'
import csv, sys, time
best = None
for _ in range(3):
    start = time.perf_counter()
    with open(sys.argv[1], newline='', encoding='utf-8') as f:
        rows = sum(1 for _ in csv.reader(f))
    elapsed = (time.perf_counter() - start) * 1000
    best = elapsed if best is None else min(best, elapsed)
print(f"{best:.1f}")
PY
)
"$exe" --benchmark_filter=BM_ReadUnclosedQuotes
echo "roster.csv ($(du -h "$tmp/roster.csv" | cut -f1)): ours ${ours} ms, python csv ${peer} ms, ratio $(awk -v a="$peer" -v b="$ours" 'BEGIN {printf "%.1f", a / b}')x"
