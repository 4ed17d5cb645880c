#!/usr/bin/env bash
# How each reader's time and peak memory grow with the rows it reads: the
# .xlsx reader on rows100k's layout, the .xls reader on rows65536's (65,536
# rows a sheet, further sheets after it) and the CSV reader on the roster,
# each at 10,000, 100,000 and 1,000,000 rows. Prints, per point, the median
# seconds and peak of QV_BENCH_ROUNDS (3) runs, and the time and memory per
# row, which stay flat when the growth is linear.
#   bench/spreadsheet/scaling.sh [inputs-folder]
# Builds the benchmarks in build/bench (or $QV_BENCH_BUILD); LibreOffice
# writes the .xls inputs once (minutes for the largest), kept between runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/env.sh"
inputs=${1:-/tmp/qv_scaling}
build="${QV_BENCH_BUILD:-$root/build/bench}"
rounds=${QV_BENCH_ROUNDS:-3}
points=(10000 100000 1000000)
mkdir -p "$inputs"

cmake -S "$root" -B "$build" -G Ninja -DQUORVALE_ENV=local -DQUORVALE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_xlsx bench_xls bench_csv --parallel "${QV_BENCH_JOBS:-2}" >/dev/null
exe() { find "$build" -type f -name "$1" -perm -u+x | head -n 1; }
xlsx=$(exe bench_xlsx) xls=$(exe bench_xls) csv=$(exe bench_csv)

for n in "${points[@]}"; do
  /usr/bin/python3 "$here/make_inputs.py" --rows "$n" "$inputs/rows$n.xlsx"
  /usr/bin/python3 "$here/make_xls_input.py" "$inputs" "$n"
  [ -f "$inputs/rows$n.csv" ] || "$csv" --write-rows "$n" "$inputs/rows$n.csv"
done

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
# point READER FILE ROWS: the median seconds (as the reader reports its
# read) and peak resident kilobytes over the rounds, and the per-row figures.
point() {
  local reader=$1 file=$2 rows=$3 out seconds=() peaks=()
  for _ in $(seq "$rounds"); do
    out=$(/usr/bin/time -f 'PEAK %M' "$reader" --read-once "$file" 2>&1)
    seconds+=("$(echo "$out" | grep -v '^PEAK' | tail -n 1 | cut -d' ' -f2)")
    peaks+=("$(echo "$out" | sed -n 's/^PEAK //p')")
  done
  local s kb
  s=$(printf '%s\n' "${seconds[@]}" | median)
  kb=$(printf '%s\n' "${peaks[@]}" | median)
  awk -v name="$(basename "$file")" -v rows="$rows" -v s="$s" -v kb="$kb" -v size="$(stat -c %s "$file")" 'BEGIN {
    printf "%-18s %8.1f %9d | %8.4f %9.1f | %8.1f %9.2f\n", name, size/1048576, rows, s, s*1e9/rows, kb/1024, kb*1024/rows }'
}

printf '%-18s %8s %9s | %8s %9s | %8s %9s\n' input fileMB rows seconds ns/row peakMB bytes/row
for n in "${points[@]}"; do point "$xlsx" "$inputs/rows$n.xlsx" "$n"; done
for n in "${points[@]}"; do point "$xls" "$inputs/rows$n.xls" "$n"; done
for n in "${points[@]}"; do point "$csv" "$inputs/rows$n.csv" "$n"; done
echo "Linear growth keeps ns/row flat; bytes/row falls while the process's fixed memory dominates."
