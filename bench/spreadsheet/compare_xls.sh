#!/usr/bin/env bash
# Reads the .xls benchmark workbook with our reader and with the peers in
# one run, and prints the time, cells per second, peak memory as a
# multiple of the file size and the ratios.
#   bench/spreadsheet/compare_xls.sh [inputs-folder]
# Builds bench_xls in build/bench-xls and the FreeXL peer (scripts/install-deps
# --bench installs FreeXL); LibreOffice makes the input once
# (make_xls_input.py); installs the npm peer into a temporary folder.
# QV_BENCH_ROUNDS sets the rounds (5); each round runs every reader once, in turn.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/env.sh"
inputs=${1:-${QV_XLS_BENCH_DIR:-/tmp/xls_bench}}
build="${QV_BENCH_BUILD:-$root/build/bench-xls}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/make_xls_input.py" "$inputs"
cmake -S "$root" -B "$build" -G Ninja -DQUORVALE_ENV=local -DQUORVALE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_xls --parallel "${QV_BENCH_JOBS:-2}" >/dev/null
bench=$(find "$build" -type f -name bench_xls -perm -u+x | head -n 1)

have_freexl=0
if cc -O2 -o "$work/peer_freexl" "$here/peer_freexl.c" -lfreexl 2>/dev/null; then
  have_freexl=1
fi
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
rounds=${QV_BENCH_ROUNDS:-5}
readers=(ours xlrd)
[ $have_freexl = 1 ] && readers+=(freexl)
[ $have_node = 1 ] && readers+=(sheetjs)
reader() {
  case $1 in
    ours) run "$bench" --read-once "$2" ;;
    xlrd) run /usr/bin/python3 "$here/peer_xlrd.py" "$2" ;;
    freexl) run "$work/peer_freexl" "$2" ;;
    sheetjs) NODE_PATH="$work/node_modules" run node --max-old-space-size=8192 "$here/peer_sheetjs.js" "$2" ;;
  esac
}
# The median of each column of a reader's rounds ("cells seconds peak_kb cpu").
medians() {
  local c
  for c in 1 2 3 4; do
    cut -d' ' -f$c "$1" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
  done | paste -sd' '
}

echo "== Google Benchmark: our read and the blank package it starts from"
QV_XLS_BENCH_DIR="$inputs" "$bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_' || true

echo
echo "== Side by side: medians of $rounds rounds, every reader once a round in turn"
file="$inputs/rows65536.xls"
size=$(stat -c %s "$file")
for r in "${readers[@]}"; do : >"$work/$r.runs"; done
for _ in $(seq "$rounds"); do
  for r in "${readers[@]}"; do reader "$r" "$file" >>"$work/$r.runs"; done
done
printf '%-10s %8s %9s %10s %12s %8s %6s %9s\n' reader fileMB cells seconds cells/s peakMB xFile processCPU
line() {
  awk -v n="$1" -v size="$size" -v cells="$2" -v s="$3" -v kb="$4" -v cpu="$5" 'BEGIN {
    if (s == "") { printf "%-10s %8.1f %9s %10s\n", n, size/1048576, "-", "not run"; exit }
    printf "%-10s %8.1f %9d %10.4f %12.0f %8.1f %6.1f %9.2f\n", n, size/1048576, cells, s, cells/s, kb/1024,
      kb*1024/size, cpu }'
}
declare -A seconds
for r in ours xlrd freexl sheetjs; do
  if [ -s "$work/$r.runs" ]; then
    read -r cells s kb cpu < <(medians "$work/$r.runs")
    seconds[$r]=$s
    line "$r" "$cells" "$s" "$kb" "$cpu"
  else
    line "$r" "" "" "" ""
  fi
done
echo
awk -v ours="${seconds[ours]}" -v xlrd="${seconds[xlrd]}" -v fx="${seconds[freexl]:-}" -v js="${seconds[sheetjs]:-}" '
  function ratio(peer) { return peer == "" ? "-" : sprintf("%.1f", peer / ours) }
  BEGIN { printf "xlrd / ours: %s   freexl / ours: %s   sheetjs / ours: %s\n", ratio(xlrd), ratio(fx), ratio(js) }'
echo "Goals: ours at most 0.040 s, xlrd / ours >= 20, freexl / ours > 1, sheetjs / ours > 1. seconds: the read"
echo "alone, wall time; processCPU: the whole process's user and system seconds (start-up and file reading"
echo "included). xFile: peak resident memory over the file size (each reader's whole process, interpreter included)."
[ $have_freexl = 1 ] || echo "FreeXL is not installed (scripts/install-deps --bench): not measured."
