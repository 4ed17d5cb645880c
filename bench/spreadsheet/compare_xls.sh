#!/usr/bin/env bash
# Reads the .xls benchmark workbooks with our reader and with the peers in
# one run, and prints the time, cells per second, peak memory as a
# multiple of the file size and the ratios: rows65536.xls, and the same
# without its formula column (rows65536_values.xls), which FreeXL passes
# over, so that there every reader reads the same cells.
#   bench/spreadsheet/compare_xls.sh [inputs-folder]
# Builds bench_xls in build/bench-xls (or $QV_BENCH_BUILD) and the FreeXL peer
# when FreeXL is installed (scripts/install-deps --bench); LibreOffice makes
# the inputs once (make_xls_input.py); installs the npm peer into a temporary
# folder. QV_BENCH_BEFORE names another bench_xls (an earlier commit's) to
# run beside ours as "before". QV_BENCH_ROUNDS sets the rounds (5); each
# round runs every reader once, in turn.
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
[ -n "${QV_BENCH_BEFORE:-}" ] && readers+=(before)
[ $have_freexl = 1 ] && readers+=(freexl)
[ $have_node = 1 ] && readers+=(sheetjs)
reader() {
  case $1 in
    ours) run "$bench" --read-once "$2" ;;
    before) run "$QV_BENCH_BEFORE" --read-once "$2" ;;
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
line() {
  awk -v n="$1" -v size="$size" -v cells="$2" -v s="$3" -v kb="$4" -v cpu="$5" 'BEGIN {
    if (s == "") { printf "%-10s %8.1f %9s %10s\n", n, size/1048576, "-", "not run"; exit }
    printf "%-10s %8.1f %9d %10.4f %12.0f %8.1f %6.1f %9.2f\n", n, size/1048576, cells, s, cells/s, kb/1024,
      kb*1024/size, cpu }'
}
for input in rows65536 rows65536_values; do
  file="$inputs/$input.xls"
  size=$(stat -c %s "$file")
  echo
  echo "== $input.xls, side by side: medians of $rounds rounds, every reader once a round in turn"
  for r in "${readers[@]}"; do : >"$work/$r.runs"; done
  for _ in $(seq "$rounds"); do
    for r in "${readers[@]}"; do reader "$r" "$file" >>"$work/$r.runs"; done
  done
  printf '%-10s %8s %9s %10s %12s %8s %6s %9s\n' reader fileMB cells seconds cells/s peakMB xFile processCPU
  declare -A seconds=()
  for r in ours before xlrd freexl sheetjs; do
    if [ -s "$work/$r.runs" ]; then
      read -r cells s kb cpu < <(medians "$work/$r.runs")
      seconds[$r]=$s
      line "$r" "$cells" "$s" "$kb" "$cpu"
    elif [ "$r" != before ]; then
      line "$r" "" "" "" ""
    fi
  done
  awk -v ours="${seconds[ours]}" -v before="${seconds[before]:-}" -v xlrd="${seconds[xlrd]}" \
      -v fx="${seconds[freexl]:-}" -v js="${seconds[sheetjs]:-}" '
    function ratio(peer) { return peer == "" ? "-" : sprintf("%.2f", peer / ours) }
    BEGIN { printf "before / ours: %s   xlrd / ours: %s   freexl / ours: %s   sheetjs / ours: %s\n", ratio(before),
            ratio(xlrd), ratio(fx), ratio(js) }'
done
echo
echo "Goals: freexl / ours > 1 on both inputs (rows65536.xls: FreeXL passes over the formula cells, which ours"
echo "reads with their text; rows65536_values.xls: the same cells for every reader), xlrd / ours >= 20,"
echo "sheetjs / ours > 1. seconds: the read alone, wall time (FreeXL's includes reading the file, ours and"
echo "before's do not); processCPU: the whole process's user and system seconds (start-up and file reading"
echo "included). xFile: peak resident memory over the file size (each reader's whole process, interpreter included)."
[ $have_freexl = 1 ] || echo "FreeXL is not installed (scripts/install-deps --bench): not measured."
