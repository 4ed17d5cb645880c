#!/usr/bin/env bash
# Reads the benchmark workbooks with our reader, with the peers and with the
# inflate-only floor in one run, and prints cells per second, peak memory
# and the ratios.
#   bench/spreadsheet/compare.sh [inputs-folder]
# QV_BENCH_SIDE_BY_SIDE_ONLY=1 leaves out the Google Benchmark pass;
# QV_BENCH_NO_OFFICE=1 leaves out LibreOffice, which takes minutes an input.
# Builds bench_xlsx in build/bench-xlsx (or $QV_BENCH_BUILD); installs the npm peer into a
# temporary folder; runs LibreOffice only when it is installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/env.sh"
inputs=${1:-${QV_XLSX_BENCH_DIR:-/tmp/xlsx_bench}}
build="${QV_BENCH_BUILD:-$root/build/bench-xlsx}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/make_inputs.py" "$inputs"
cmake -S "$root" -B "$build" -G Ninja -DQUORVALE_ENV=local -DQUORVALE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_xlsx --parallel "${QV_BENCH_JOBS:-2}" >/dev/null
bench=$(find "$build" -type f -name bench_xlsx -perm -u+x | head -n 1)

have_node=0
if command -v npm >/dev/null && (cd "$work" && npm install --silent --no-audit --no-fund xlsx >/dev/null 2>&1); then
  have_node=1
fi
have_office=0
[ -z "${QV_BENCH_NO_OFFICE:-}" ] && command -v soffice >/dev/null && have_office=1

# run LABEL COMMAND...: prints "cells seconds peak_kb" (the command prints
# cells and seconds; /usr/bin/time gives the peak resident size).
run() {
  local out
  out=$(/usr/bin/time -f 'PEAK %M' "$@" 2>&1)
  echo "$(echo "$out" | grep -v '^PEAK' | tail -n 1) $(echo "$out" | sed -n 's/^PEAK //p')"
}
# best of three runs by seconds, then the min/median/max seconds of the three
best() {
  local best_line="" line times=""
  for _ in 1 2 3; do
    line=$(run "$@")
    times="$times $(echo "$line" | cut -d' ' -f2)"
    if [ -z "$best_line" ] || awk -v a="$(echo "$line" | cut -d' ' -f2)" -v b="$(echo "$best_line" | cut -d' ' -f2)" 'BEGIN{exit !(a<b)}'; then
      best_line=$line
    fi
  done
  echo "$best_line $(echo $times | tr ' ' '\n' | sort -g | paste -sd/)"
}

if [ -z "${QV_BENCH_SIDE_BY_SIDE_ONLY:-}" ]; then
  echo "== Google Benchmark: our read and the inflate-only floor"
  QV_XLSX_BENCH_DIR="$inputs" "$bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_' || true
fi

# The peak of reading a workbook of one empty sheet: what the process
# itself takes, whatever the input.
read -r _ _ baseline_kb _ < <(best "$bench" --read-once "$inputs/empty.xlsx")

echo
echo "== Side by side (ours and inflate: best of 3; peers: one run each)"
printf 'baseline: reading an empty workbook peaks at %.1f MB; aboveMB is the peak less that\n' "$(echo "$baseline_kb / 1024" | bc -l)"
printf '%-12s %8s %8s | %8s %10s %8s %7s %6s | %8s %6s | %9s %6s | %9s %6s\n' \
  input fileMB cells ours_s cells/s peakMB aboveMB xFile inflate xInfl openpyxl xOurs sheetjs xOurs
for input in rows100k numeric1000 strings1m merges10k sheets20k; do
  file="$inputs/$input.xlsx"
  size=$(stat -c %s "$file")
  read -r cells ours ours_kb ours_spread < <(best "$bench" --read-once "$file")
  read -r _ inflate _ inflate_spread < <(best "$bench" --inflate-once "$file")
  read -r _ openpyxl _ < <(run /usr/bin/python3 "$here/peer_openpyxl.py" "$file")
  sheetjs=nan
  if [ $have_node = 1 ]; then
    read -r _ sheetjs _ < <(NODE_PATH="$work/node_modules" run node --max-old-space-size=8192 "$here/peer_sheetjs.js" "$file")
  fi
  awk -v n="$input" -v size="$size" -v cells="$cells" -v ours="$ours" -v kb="$ours_kb" -v inflate="$inflate" \
      -v op="$openpyxl" -v js="$sheetjs" -v base="$baseline_kb" 'BEGIN {
    printf "%-12s %8.1f %8d | %8.3f %10.0f %8.1f %7.1f %6.1f | %8.3f %6.2f | %9.3f %6.1f | %9s %6s\n",
      n, size/1048576, cells, ours, cells/ours, kb/1024, (kb-base)/1024, kb*1024/size, inflate, ours/inflate, op, op/ours,
      js, (js == "nan" ? "-" : sprintf("%.1f", js/ours)) }'
  echo "   seconds min/median/max: ours $ours_spread, inflate $inflate_spread"
  if [ $have_office = 1 ]; then
    start=$(date +%s.%N)
    soffice --headless --convert-to csv --outdir "$work" "$file" >/dev/null 2>&1
    echo "   LibreOffice to CSV: $(echo "$(date +%s.%N) - $start" | bc) s"
  fi
done
echo
echo "xFile: our peak memory over the file size; xInfl: our time over inflating the same entries;"
echo "xOurs: the peer's time over ours. Goals: openpyxl >= 30, sheetjs >= 5, xInfl <= 2.5, xFile <= 10 (numeric1000 <= 3)."
[ $have_office = 1 ] || echo "LibreOffice is not installed: not measured."
