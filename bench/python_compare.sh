#!/usr/bin/env bash
# Times a Python loop over an SD file that reads each record's formula and
# weight, with the vylchem package and with RDKit's Python API
# (SDMolSupplier, CalcMolFormula, MolWt), side by side with hyperfine; also
# read_frame on all cores. A loop's time is its run less the run that only
# imports the same modules. Writes the section "## Python: formula and weight
# in a loop" of bench/RESULTS.md and keeps the rest of the file.
#
# Usage: bench/python_compare.sh [--no-build] [SDFILE]
#   SDFILE            default build/corpus/large-10k.sdf (bench/make_corpus.sh)
#   VYL_BENCH_RUNS    timed runs of each command (default 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${VYL_BENCH_RUNS:-5}
build=1
if [[ ${1:-} == --no-build ]]; then build=0; shift; fi
sdfile=${1:-$root/build/corpus/large-10k.sdf}
python=/usr/bin/python3

say() { echo "python_compare: $*" >&2; }

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v jq >/dev/null || need+=(jq)
"$python" -c "import rdkit" 2>/dev/null || need+=(python3-rdkit)
[[ -d /usr/share/RDKit/Data ]] || need+=(rdkit-data)
if ((${#need[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    say "missing packages: ${need[*]} (apt-get install them, or run as root)"
    exit 1
  fi
  apt-get install -y "${need[@]}" >/dev/null
fi

# The package as the default preset builds it (the same optimisation as the
# tool's release build).
package=$root/build/default/python
if ((build)); then
  say "building the Python module (default preset)"
  (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default -j1 --target vylchem_python >/dev/null)
fi
[[ -f $package/vylchem/__init__.py ]] || { say "$package holds no vylchem package"; exit 1; }
[[ $sdfile == "$root/build/corpus/"* ]] && "$root/bench/make_corpus.sh" "$root/build/corpus" >&2
records=$(grep -c '^\$\$\$\$' "$sdfile")

loop=$root/bench/python/formula_loop.py
count() { PYTHONPATH=$package "$python" "$loop" "$1" "$sdfile" | cut -d' ' -f2; }
ours_read=$(count vylchem)
peer_read=$(count rdkit)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmds=()
for prog in vylchem vylchem-frame rdkit; do
  cmds+=(-n "$prog imports" "PYTHONPATH=$package $python $loop $prog imports $sdfile")
  cmds+=(-n "$prog" "PYTHONPATH=$package $python $loop $prog $sdfile")
done
say "timing ($runs runs each over $records records of $sdfile)"
hyperfine --runs "$runs" --warmup 1 --style none --export-json "$tmp/times.json" "${cmds[@]}" >/dev/null
median() { jq -r --arg n "$1" '.results[] | select(.command == $n) | .median' "$tmp/times.json"; }
cpu() { jq -r --arg n "$1" '.results[] | select(.command == $n) | (.user + .system)' "$tmp/times.json"; }
rate() { awk -v n="$1" -v t="$2" -v b="$3" 'BEGIN { d = t - b; if (d <= 0) print "n/a"; else printf "%.0f", n / d }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.1f", a / b }'; }
declare -A wall proc
for prog in vylchem vylchem-frame rdkit; do
  wall[$prog]=$(rate "$records" "$(median "$prog")" "$(median "$prog imports")")
  proc[$prog]=$(rate "$records" "$(cpu "$prog")" "$(cpu "$prog imports")")
done

section=$tmp/section.md
{
  echo "## Python: formula and weight in a loop"
  echo
  echo "Written by \`bench/python_compare.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), load average"
  echo "$(cut -d' ' -f1-3 /proc/loadavg) at the end. Input: \`${sdfile#"$root"/}\`, $records records; vylchem reads"
  echo "$ours_read of them, RDKit $peer_read (the rest fail to read or to sanitise). Each run is a Python"
  echo "process (Debian's $("$python" --version 2>&1), RDKit $("$python" -c 'import rdkit; print(rdkit.__version__)'))"
  echo "that reads every record's formula and weight; a run less the run that only imports the same modules"
  echo "is the loop. $runs runs of each with hyperfine. Records per second of wall time (median) and, in"
  echo "brackets, of processor time (user + system, mean), which counts every core:"
  echo
  echo "| Loop | Records/s | × RDKit | Target |"
  echo "|---|---:|---:|---|"
  echo "| \`for m in vylchem.read(f): str(m.formula), m.mw\` | ${wall[vylchem]} (${proc[vylchem]}) | $(ratio "${wall[vylchem]}" "${wall[rdkit]}") ($(ratio "${proc[vylchem]}" "${proc[rdkit]}")) | at least 10 |"
  echo "| \`vylchem.read_frame(f)[[\"formula\", \"mw\"]]\`, all cores | ${wall[vylchem-frame]} (${proc[vylchem-frame]}) | $(ratio "${wall[vylchem-frame]}" "${wall[rdkit]}") ($(ratio "${proc[vylchem-frame]}" "${proc[rdkit]}")) | |"
  echo "| \`for m in SDMolSupplier(f): CalcMolFormula(m), MolWt(m)\` | ${wall[rdkit]} (${proc[rdkit]}) | 1.0 | |"
  echo
  echo "Runs in seconds, wall median (processor time):"
  echo
  echo "| Program | imports only | loop |"
  echo "|---|---:|---:|"
  for prog in vylchem vylchem-frame rdkit; do
    printf '| %s | %.3f (%.3f) | %.3f (%.3f) |\n' "$prog" "$(median "$prog imports")" "$(cpu "$prog imports")" \
      "$(median "$prog")" "$(cpu "$prog")"
  done
} >"$section"

out=$root/bench/RESULTS.md
if [[ -f $out ]] && grep -q '^## Python: formula and weight in a loop' "$out"; then
  awk -v file="$section" '
    /^## Python: formula and weight in a loop/ { while ((getline l < file) > 0) print l; skip = 1; next }
    skip && /^## / { skip = 0; print ""; }
    !skip { print }' "$out" >"$tmp/results.md"
else
  { [[ -f $out ]] && cat "$out" && echo; cat "$section"; } >"$tmp/results.md"
fi
mv "$tmp/results.md" "$out"
say "wrote $out"
cat "$section"
