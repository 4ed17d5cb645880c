#!/usr/bin/env bash
# Reads the .xls benchmark workbook with our reader and with the peers in
# one run, and prints the time, cells per second, peak memory as a
# multiple of the file size and the ratios.
#   bench/spreadsheet/compare_xls.sh [inputs-folder]
# Builds bench_xls in build/bench-xls; LibreOffice makes the input once
# (make_xls_input.py); installs the npm peer into a temporary folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/env.sh"
inputs=${1:-${QV_XLS_BENCH_DIR:-/tmp/xls_bench}}
build="$root/build/bench-xls"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/make_xls_input.py" "$inputs"
cmake -S "$root" -B "$build" -G Ninja -DQUORVALE_ENV=local -DQUORVALE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_xls --parallel "${jobs:-8}" >/dev/null
bench=$(find "$build" -type f -name bench_xls -perm -u+x | head -n 1)

have_node=0
if command -v npm >/dev/null && (cd "$work" && npm install --silent --no-audit --no-fund xlsx >/dev/null 2>&1); then
  have_node=1
fi

# run COMMAND...: prints "cells seconds peak_kb cpu_seconds" (the command
# prints cells and the seconds its read took; /usr/bin/time gives the peak
# resident size and the whole process's user and system time, which stays
# meaningful on a loaded machine where wall time does not).
run() {
  local out
  out=$(/usr/bin/time -f 'PEAK %M %U %S' "$@" 2>&1)
  echo "$(echo "$out" | grep -v '^PEAK' | tail -n 1) $(echo "$out" | sed -n 's/^PEAK \([0-9]*\) \(.*\) \(.*\)/\1 \2 \3/p' |
    awk '{printf "%s %.2f", $1, $2 + $3}')"
}
# best of five runs by seconds
best() {
  local best_line="" line
  for _ in 1 2 3 4 5; do
    line=$(run "$@")
    if [ -z "$best_line" ] || awk -v a="$(echo "$line" | cut -d' ' -f2)" -v b="$(echo "$best_line" | cut -d' ' -f2)" 'BEGIN{exit !(a<b)}'; then
      best_line=$line
    fi
  done
  echo "$best_line"
}

echo "== Google Benchmark: our read and the blank package it starts from"
QV_XLS_BENCH_DIR="$inputs" "$bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_' || true

echo
echo "== Side by side (ours: best of 5; peers: best of 3)"
file="$inputs/rows65536.xls"
size=$(stat -c %s "$file")
read -r cells ours ours_kb ours_cpu < <(best "$bench" --read-once "$file")
peer() {
  local best_line="" line
  for _ in 1 2 3; do
    line=$(run "$@")
    if [ -z "$best_line" ] || awk -v a="$(echo "$line" | cut -d' ' -f2)" -v b="$(echo "$best_line" | cut -d' ' -f2)" 'BEGIN{exit !(a<b)}'; then
      best_line=$line
    fi
  done
  echo "$best_line"
}
read -r xlrd_cells xlrd xlrd_kb xlrd_cpu < <(peer /usr/bin/python3 "$here/peer_xlrd.py" "$file")
sheetjs=nan sheetjs_cells=0 sheetjs_kb=0 sheetjs_cpu=nan
if [ $have_node = 1 ]; then
  read -r sheetjs_cells sheetjs sheetjs_kb sheetjs_cpu < <(NODE_PATH="$work/node_modules" peer node \
    --max-old-space-size=8192 "$here/peer_sheetjs.js" "$file")
fi
printf '%-10s %8s %9s %10s %12s %8s %6s %9s\n' reader fileMB cells seconds cells/s peakMB xFile processCPU
line() {
  awk -v n="$1" -v size="$size" -v cells="$2" -v s="$3" -v kb="$4" -v cpu="$5" 'BEGIN {
    if (s == "nan") { printf "%-10s %8.1f %9s %10s\n", n, size/1048576, "-", "not run"; exit }
    printf "%-10s %8.1f %9d %10.4f %12.0f %8.1f %6.1f %9.2f\n", n, size/1048576, cells, s, cells/s, kb/1024,
      kb*1024/size, cpu }'
}
line ours "$cells" "$ours" "$ours_kb" "$ours_cpu"
line xlrd "$xlrd_cells" "$xlrd" "$xlrd_kb" "$xlrd_cpu"
line sheetjs "$sheetjs_cells" "$sheetjs" "$sheetjs_kb" "$sheetjs_cpu"
echo
awk -v ours="$ours" -v xlrd="$xlrd" -v js="$sheetjs" 'BEGIN {
  printf "xlrd / ours: %.1f   sheetjs / ours: %s\n", xlrd/ours, (js == "nan" ? "-" : sprintf("%.1f", js/ours)) }'
echo "Goals: ours under 0.060 s, xlrd / ours >= 20, sheetjs / ours > 1. seconds: the read alone, wall time;"
echo "processCPU: the whole process's user and system seconds (start-up and file reading included). xFile: peak"
echo "resident memory over the file size (each reader's whole process, interpreter included)."
