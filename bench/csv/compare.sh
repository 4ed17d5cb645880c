#!/usr/bin/env bash
# Our CSV reader against Python's csv module (its C parser) on the same 10 MB
# roster file: five rounds, ours and the peer one run each in turn, medians.
# Usage: bench/csv/compare.sh BUILD_DIR (built with -DQUORVALE_BENCH=ON)
set -euo pipefail
build=${1:?usage: compare.sh BUILD_DIR}
exe="$build/bench/csv/bench_csv"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QV_CSV_BENCH_WRITE="$tmp/roster.csv" "$exe"
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
for _ in 1 2 3 4 5; do
  "$exe" --benchmark_filter=BM_ReadRosterCsv --benchmark_format=csv 2>/dev/null |
    awk -F, '/BM_ReadRosterCsv/ {print $3}' >>"$tmp/ours"
  /usr/bin/python3 - "$tmp/roster.csv" >>"$tmp/peer" <<'PY'
import csv, sys, time
start = time.perf_counter()
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = sum(1 for _ in csv.reader(f))
print(f"{(time.perf_counter() - start) * 1000:.1f}")
PY
done
ours=$(median <"$tmp/ours")
peer=$(median <"$tmp/peer")
"$exe" --benchmark_filter=BM_ReadUnclosedQuotes
echo "roster.csv ($(du -h "$tmp/roster.csv" | cut -f1)): ours ${ours} ms, python csv ${peer} ms (medians of 5)," \
  "ratio $(awk -v a="$peer" -v b="$ours" 'BEGIN {printf "%.1f", a / b}')x"
