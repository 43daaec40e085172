#!/usr/bin/env bash
# Times the SMILES jobs of vylchem and of RDKit on the same SMILES with
# hyperfine: reading (ReadSmiles against SmilesToMol), canonical writing
# (WriteSmiles against MolToSmiles) and 2-D coordinates (Compute2DCoords
# against compute2DCoords). Each job holds the corpus in memory and runs
# over it PASSES times; a phase's time is its run less the run before it
# (reading less loading, writing and coordinates less reading). Writes the
# section "## SMILES and 2-D coordinates" of bench/RESULTS.md and keeps the
# rest of the file.
#
# Usage: bench/smiles_compare.sh [--no-build]
#   VYL_BENCH_RUNS      timed runs of each command (default 5)
#   VYL_SMILES_PASSES        passes over the corpus in one run of ours (default 10)
#   VYL_SMILES_PEER_PASSES   ... and of RDKit's (default 1)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${VYL_BENCH_RUNS:-5}
passes=${VYL_SMILES_PASSES:-10}
peer_passes=${VYL_SMILES_PEER_PASSES:-1}
build=1
[[ ${1:-} == --no-build ]] && build=0

say() { echo "smiles_compare: $*" >&2; }

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v jq >/dev/null || need+=(jq)
[[ -e /usr/include/rdkit/GraphMol/ROMol.h ]] || need+=(librdkit-dev)
[[ -e /usr/include/boost/shared_ptr.hpp ]] || need+=(libboost-dev)
[[ -d /usr/share/RDKit/Data ]] || need+=(rdkit-data)
if ((${#need[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    say "missing packages: ${need[*]} (apt-get install them, or run as root)"
    exit 1
  fi
  apt-get install -y "${need[@]}" >/dev/null
fi

job=$root/build/bench/bench/jobs/vylchem_job_smiles
peer=$root/build/peers/rdkit_jobs
if ((build)); then
  say "building vylchem_job_smiles (bench preset) and rdkit_jobs"
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench -j1 --target vylchem_job_smiles >/dev/null)
  cmake -S "$root/bench/peers" -B "$root/build/peers" -G Ninja >/dev/null
  cmake --build "$root/build/peers" -j1 --target rdkit_jobs >/dev/null
fi
[[ -x $job && -x $peer ]] || { say "$job or $peer is missing"; exit 1; }

"$root/bench/make_corpus.sh" "$root/build/corpus" >&2
corpus=$root/build/corpus/smiles.smi
lines=$(grep -c . "$corpus")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmds=()
for mode in load read write coords; do
  cmds+=(-n "vylchem $mode" "$job $corpus $mode $passes")
  cmds+=(-n "rdkit $mode" "$peer smiles $corpus $mode $peer_passes")
done
say "timing ($runs runs each, $passes and $peer_passes passes over $lines SMILES)"
hyperfine --runs "$runs" --warmup 1 --style none --export-json "$tmp/times.json" "${cmds[@]}" >/dev/null
median() { jq -r --arg n "$1" '.results[] | select(.command == $n) | .median' "$tmp/times.json"; }
# Processor time (user + system, mean of the runs): on a machine shared with
# other work it moves less than the wall time.
cpu() { jq -r --arg n "$1" '.results[] | select(.command == $n) | (.user + .system)' "$tmp/times.json"; }
read_count() { "$@" 2>&1 >/dev/null | sed -n 's/^read: \([0-9]*\) read.*/\1/p'; }
ours_read=$(read_count "$job" "$corpus" read 1)
peer_read=$(read_count "$peer" smiles "$corpus" read 1)

# Molecules per second of a phase: molecules x passes / (time - time before).
rate() { awk -v n="$1" -v t="$2" -v b="$3" 'BEGIN { d = t - b; if (d <= 0) print "n/a"; else printf "%.0f", n / d }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.1f", a / b }'; }
declare -A t c
for prog in vylchem rdkit; do
  for mode in load read write coords; do
    t[$prog.$mode]=$(median "$prog $mode")
    c[$prog.$mode]=$(cpu "$prog $mode")
  done
done
# Rates of the three phases for one program from the times in array $1.
phase_rates() {
  local -n times=$1
  local prog=$2 n=$3
  echo "$(rate "$n" "${times[$prog.read]}" "${times[$prog.load]}")" \
    "$(rate "$n" "${times[$prog.write]}" "${times[$prog.read]}")" \
    "$(rate "$n" "${times[$prog.coords]}" "${times[$prog.read]}")"
}
read -r r_read_o r_write_o r_xy_o < <(phase_rates c vylchem $((ours_read * passes)))
read -r r_read_p r_write_p r_xy_p < <(phase_rates c rdkit $((peer_read * peer_passes)))
read -r w_read_o w_write_o w_xy_o < <(phase_rates t vylchem $((ours_read * passes)))
read -r w_read_p w_write_p w_xy_p < <(phase_rates t rdkit $((peer_read * peer_passes)))

section=$tmp/section.md
{
  echo "## SMILES and 2-D coordinates"
  echo
  echo "Written by \`bench/smiles_compare.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), load average"
  echo "$(cut -d' ' -f1-3 /proc/loadavg) at the end. Corpus: \`build/corpus/smiles.smi\`, the $lines SMILES of Debian's"
  echo "rdkit-data (NCI, a ChEMBL series, the WEHI set); $ours_read read by vylchem (the rest exceed 63 atoms),"
  echo "$peer_read by RDKit. Each program holds the SMILES in memory and runs over them, ours $passes times,"
  echo "RDKit's $peer_passes; $runs runs of each with hyperfine. A phase is its run less the run before it: reading less"
  echo "loading, writing and coordinates less reading. Molecules per second of processor time (user +"
  echo "system, mean of the runs), and in brackets of wall time (median), which other work on the"
  echo "machine moves more:"
  echo
  echo "| Phase | vylchem | RDKit | × RDKit | Target |"
  echo "|---|---:|---:|---:|---|"
  echo "| read (ReadSmiles / SmilesToMol) | $r_read_o ($w_read_o) | $r_read_p ($w_read_p) | $(ratio "$r_read_o" "$r_read_p") ($(ratio "$w_read_o" "$w_read_p")) | at least 10 |"
  echo "| canonical SMILES (WriteSmiles / MolToSmiles) | $r_write_o ($w_write_o) | $r_write_p ($w_write_p) | $(ratio "$r_write_o" "$r_write_p") ($(ratio "$w_write_o" "$w_write_p")) | at least 5 |"
  echo "| 2-D coordinates (Compute2DCoords / compute2DCoords) | $r_xy_o ($w_xy_o) | $r_xy_p ($w_xy_p) | $(ratio "$r_xy_o" "$r_xy_p") ($(ratio "$w_xy_o" "$w_xy_p")) | at least 1 |"
  echo
  echo "Runs in seconds, processor time and (wall median):"
  echo
  echo "| Program | load | read | write | coords |"
  echo "|---|---:|---:|---:|---:|"
  for prog in vylchem rdkit; do
    row="| $prog |"
    for mode in load read write coords; do
      row+=" $(printf '%.3f (%.3f)' "${c[$prog.$mode]}" "${t[$prog.$mode]}") |"
    done
    echo "$row"
  done
} >"$section"

out=$root/bench/RESULTS.md
# Replace the section where it stands (up to the next "## " heading), or
# append it.
if [[ -f $out ]] && grep -q '^## SMILES and 2-D coordinates' "$out"; then
  awk -v file="$section" '
    /^## SMILES and 2-D coordinates/ { while ((getline l < file) > 0) print l; skip = 1; next }
    skip && /^## / { skip = 0; print ""; }
    !skip { print }' "$out" >"$tmp/results.md"
else
  { [[ -f $out ]] && cat "$out" && echo; cat "$section"; } >"$tmp/results.md"
fi
mv "$tmp/results.md" "$out"
say "wrote $out"
cat "$section"
