#!/usr/bin/env bash
# Reads the benchmark workbooks with our reader, with the peers and with the
# inflate-only floor in one run, and prints cells per second, peak memory
# and the ratios.
#   bench/spreadsheet/compare.sh [inputs-folder]
# QV_BENCH_SIDE_BY_SIDE_ONLY=1 leaves out the Google Benchmark pass;
# QV_BENCH_NO_OFFICE=1 leaves out LibreOffice, which takes minutes an input.
# QV_BENCH_ROUNDS sets the rounds (5); each round runs every side once, in turn.
# Builds bench_xlsx in build/bench-xlsx (or $QV_BENCH_BUILD); installs the npm peer into a
# temporary folder; runs orcus-xlsx and LibreOffice only when they are installed
# (scripts/install-deps --bench installs orcus).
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

# run COMMAND...: prints "result seconds peak_kb" (the command prints its
# result and the seconds its read took; /usr/bin/time gives the peak
# resident size).
run() {
  local out
  out=$(/usr/bin/time -f 'PEAK %M' "$@" 2>&1)
  echo "$(echo "$out" | grep -v '^PEAK' | tail -n 1) $(echo "$out" | sed -n 's/^PEAK //p')"
}
# A whole process's wall seconds, for a peer that reports no time of its own.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "0 $(echo "$end - $start" | bc -l) 0"
}
# The median of the numbers on standard input, and "min/median/max".
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
spread() { sort -g | awk '{v[NR]=$1} END {printf "%.4f/%.4f/%.4f", v[1], v[int((NR+1)/2)], v[NR]}'; }

rounds=${QV_BENCH_ROUNDS:-5}
have_orcus=0
command -v orcus-xlsx >/dev/null && have_orcus=1
sides=(ours inflate stream openpyxl)
[ $have_node = 1 ] && sides+=(sheetjs)
[ $have_orcus = 1 ] && sides+=(orcus)

# side FILE: one run of one side, "result seconds peak_kb".
side() {
  case $1 in
    ours) run "$bench" --read-once "$2" ;;
    inflate) run "$bench" --inflate-once "$2" ;;
    stream) run "$bench" --stream-inflate-once "$2" ;;
    openpyxl) run /usr/bin/python3 "$here/peer_openpyxl.py" "$2" ;;
    sheetjs) NODE_PATH="$work/node_modules" run node --max-old-space-size=8192 "$here/peer_sheetjs.js" "$2" ;;
    orcus) timed orcus-xlsx -f none "$2" ;;
  esac
}
# measure FILE [SIDE...]: every side (all by default) once a round, in
# turn, so that the machine's load falls on all of them alike; leaves each
# side's seconds and peaks in $work/<side>.s and $work/<side>.kb, and the
# result of ours in $work/cells.
measure() {
  local file=$1 s line
  shift
  local which=("$@")
  [ ${#which[@]} -gt 0 ] || which=("${sides[@]}")
  for s in "${which[@]}"; do : >"$work/$s.s"; : >"$work/$s.kb"; done
  for _ in $(seq "$rounds"); do
    for s in "${which[@]}"; do
      line=$(side "$s" "$file")
      echo "$line" | cut -d' ' -f2 >>"$work/$s.s"
      echo "$line" | cut -d' ' -f3 >>"$work/$s.kb"
      if [ "$s" = ours ]; then echo "$line" | cut -d' ' -f1 >"$work/cells"; fi
    done
  done
}
med() { median <"$work/$1.s"; }
peak() { median <"$work/$1.kb"; }

if [ -z "${QV_BENCH_SIDE_BY_SIDE_ONLY:-}" ]; then
  echo "== Google Benchmark: our read and the inflate-only floor"
  QV_XLSX_BENCH_DIR="$inputs" "$bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_' || true
fi

# An empty workbook: what each process takes whatever the input (our peak;
# orcus's whole run, as it reports no time of its own).
baseline_sides=(ours)
[ $have_orcus = 1 ] && baseline_sides+=(orcus)
measure "$inputs/empty.xlsx" "${baseline_sides[@]}"
baseline_kb=$(peak ours)
orcus_base=0
[ $have_orcus = 1 ] && orcus_base=$(med orcus)

echo
echo "== Side by side: medians of $rounds rounds, every side once a round in turn"
printf 'baseline: reading an empty workbook peaks at %.1f MB (aboveMB is the peak less that);' "$(echo "$baseline_kb / 1024" | bc -l)"
printf ' orcus-xlsx runs it in %.3f s\n' "$orcus_base"
printf '%-12s %6s %8s | %7s %10s %7s %7s %5s | %7s %5s | %7s %5s | %8s %5s | %8s %5s | %7s %5s\n' \
  input fileMB cells ours_s cells/s peakMB aboveMB xFile inflate xInfl stream xStrm openpyxl xOurs sheetjs xOurs \
  orcus xOurs
for input in rows100k numeric1000 strings1m merges10k sheets20k; do
  file="$inputs/$input.xlsx"
  size=$(stat -c %s "$file")
  measure "$file"
  js=nan orcus=nan
  [ $have_node = 1 ] && js=$(med sheetjs)
  [ $have_orcus = 1 ] && orcus=$(echo "$(med orcus) - $orcus_base" | bc -l)
  awk -v n="$input" -v size="$size" -v cells="$(cat "$work/cells")" -v ours="$(med ours)" -v kb="$(peak ours)" \
      -v inflate="$(med inflate)" -v stream="$(med stream)" -v op="$(med openpyxl)" -v js="$js" -v orcus="$orcus" \
      -v base="$baseline_kb" 'function ratio(peer) { return peer == "nan" ? "-" : sprintf("%.1f", peer / ours) }
    function secs(peer) { return peer == "nan" ? "-" : sprintf("%.3f", peer) }
    BEGIN {
    printf "%-12s %6.1f %8d | %7.3f %10.0f %7.1f %7.1f %5.1f | %7.3f %5.2f | %7.3f %5.2f | %8.3f %5.1f | %8s %5s | %7s %5s\n",
      n, size/1048576, cells, ours, cells/ours, kb/1024, (kb-base)/1024, kb*1024/size, inflate, ours/inflate,
      stream, ours/stream, op, op/ours, secs(js), ratio(js), secs(orcus), ratio(orcus) }'
  echo "   seconds min/median/max: ours $(spread <"$work/ours.s"), inflate $(spread <"$work/inflate.s"), stream $(spread <"$work/stream.s")"
  if [ $have_office = 1 ]; then
    start=$(date +%s.%N)
    soffice --headless --convert-to csv --outdir "$work" "$file" >/dev/null 2>&1
    echo "   LibreOffice to CSV: $(echo "$(date +%s.%N) - $start" | bc) s"
  fi
done
echo
echo "xFile: our peak memory over the file size; xInfl: our time over inflating the same entries held whole;"
echo "xStrm: over inflating them through one reused 64 KB buffer (the streaming floor); xOurs: the peer's time"
echo "over ours (orcus: its whole run less its run of the empty workbook)."
echo "Goals: xStrm <= 2, orcus >= 2, openpyxl >= 30, sheetjs >= 5, xFile <= 10 (numeric1000 <= 3)."
[ $have_orcus = 1 ] || echo "orcus-xlsx is not installed (scripts/install-deps --bench): not measured."
[ $have_office = 1 ] || echo "LibreOffice is not installed: not measured."
