#!/usr/bin/env bash
# Times `python3 -m vylchem.dask info` on a local cluster of one and of two
# worker processes against `vylchem info -j 1` and `-j 2` on the same file,
# side by side with hyperfine, and the scheduler's cost per partition
# (bench/dask/partition_cost.py). A cluster run includes starting the
# cluster; the run on a one-record file is that cost and is taken off to
# give the records per second of the work. Writes the section
# "## Past one machine: Dask" of bench/RESULTS.md and keeps the rest of the
# file (the capacity plan below it is written by hand from these figures).
#
# Usage: bench/dask_compare.sh [--no-build] [SDFILE]
#   SDFILE            default build/corpus/large.sdf (bench/make_corpus.sh)
#   VYL_BENCH_RUNS    timed runs of each command (default 3)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${VYL_BENCH_RUNS:-3}
build=1
if [[ ${1:-} == --no-build ]]; then build=0; shift; fi
sdfile=${1:-$root/build/corpus/large.sdf}
python=/usr/bin/python3
package=$root/build/default/python
tool=$root/build/default/cli/vylchem

say() { echo "dask_compare: $*" >&2; }

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v jq >/dev/null || need+=(jq)
"$python" -c "import distributed" 2>/dev/null || need+=(python3-distributed)
if ((${#need[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    say "missing packages: ${need[*]} (apt-get install them, or run as root)"
    exit 1
  fi
  apt-get install -y "${need[@]}" >/dev/null
fi
if ((build)); then
  say "building the tool and the Python module (default preset)"
  (cd "$root" && cmake --preset default >/dev/null &&
    cmake --build --preset default -j1 --target vylchem_cli vylchem_python >/dev/null)
fi
[[ $sdfile == "$root/build/corpus/"* ]] && "$root/bench/make_corpus.sh" "$root/build/corpus" >&2
records=$(grep -c '^\$\$\$\$' "$sdfile")
bytes=$(stat -L -c %s "$sdfile")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
awk '{ print } /^\$\$\$\$/ { exit }' "$sdfile" >"$tmp/one.sdf"
cluster="PYTHONPATH=$package $python -m vylchem.dask info"
cmds=(
  -n "tool -j 1" "$tool info -j 1 $sdfile"
  -n "tool -j 2" "$tool info -j 2 $sdfile"
  -n "cluster 1 start" "$cluster --workers 1 $tmp/one.sdf"
  -n "cluster 1" "$cluster --workers 1 $sdfile"
  -n "cluster 2 start" "$cluster --workers 2 $tmp/one.sdf"
  -n "cluster 2" "$cluster --workers 2 $sdfile"
)
say "timing ($runs runs each over $records records of $sdfile)"
hyperfine --runs "$runs" --warmup 1 --style none --output null --export-json "$tmp/times.json" "${cmds[@]}" >/dev/null
median() { jq -r --arg n "$1" '.results[] | select(.command == $n) | .median' "$tmp/times.json"; }
rate() { awk -v n="$records" -v t="$1" -v b="${2:-0}" 'BEGIN { d = t - b; if (d <= 0) print "n/a"; else printf "%.0f", n / d }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.2f", a / b }'; }
tool1=$(rate "$(median "tool -j 1")")
tool2=$(rate "$(median "tool -j 2")")
dask1=$(rate "$(median "cluster 1")" "$(median "cluster 1 start")")
dask2=$(rate "$(median "cluster 2")" "$(median "cluster 2 start")")
partitions=$(PYTHONPATH=$package "$python" -c "import sys, vylchem; print(len(vylchem._core._cut_pieces(sys.argv[1], None, 64 << 20)[1]))" "$sdfile")
say "timing the scheduler's cost per partition"
per_task=$(PYTHONPATH=$package "$python" "$root/bench/dask/partition_cost.py" 2 2000)

section=$tmp/section.md
{
  echo "## Past one machine: Dask"
  echo
  echo "Written by \`bench/dask_compare.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load average"
  echo "$(cut -d' ' -f1-3 /proc/loadavg) at the end. Input: \`${sdfile#"$root"/}\`, $records records, $((bytes >> 20)) MiB,"
  echo "$partitions partitions of 64 MiB. \`vylchem info\` against \`python3 -m vylchem.dask info\` on a local cluster"
  echo "(one thread per worker process; the same output), $runs runs each with hyperfine, median wall time."
  echo "A cluster run less the run on a one-record file (start-up of the interpreter and the cluster) is"
  echo "its work."
  echo
  echo "| Run | Seconds | Records/s | Tool ÷ cluster (target ≤ 1.3) |"
  echo "|---|---:|---:|---:|"
  printf '| `vylchem info -j 1` | %.2f | %s | |\n' "$(median "tool -j 1")" "$tool1"
  printf '| cluster, 1 worker | %.2f (start-up %.2f) | %s | %s |\n' "$(median "cluster 1")" "$(median "cluster 1 start")" "$dask1" "$(ratio "$tool1" "$dask1")"
  printf '| `vylchem info -j 2` | %.2f | %s | |\n' "$(median "tool -j 2")" "$tool2"
  printf '| cluster, 2 workers | %.2f (start-up %.2f) | %s | %s |\n' "$(median "cluster 2")" "$(median "cluster 2 start")" "$dask2" "$(ratio "$tool2" "$dask2")"
  echo
  echo "Scheduler cost per partition: $per_task s (2,000 tasks that do nothing on two local workers, from"
  echo "submission to the last result on the client)."
} >"$section"

out=$root/bench/RESULTS.md
if grep -q '^## Past one machine: Dask' "$out"; then
  awk -v file="$section" '
    /^## Past one machine: Dask/ { while ((getline l < file) > 0) print l; skip = 1; next }
    skip && /^## / { skip = 0; print ""; }
    !skip { print }' "$out" >"$tmp/results.md"
else
  { cat "$out"; echo; cat "$section"; } >"$tmp/results.md"
fi
mv "$tmp/results.md" "$out"
say "wrote $out"
cat "$section"
