#!/usr/bin/env bash
# Runs our benchmark jobs and the same jobs written against RDKit and Open
# Babel on the same input in one run, timed by hyperfine (peak memory by
# /usr/bin/time -v), and writes bench/RESULTS.md. Everything above the
# "## Analysis" heading of RESULTS.md is rewritten; the analysis is kept.
#
# Usage: bench/compare.sh [--no-build] [--no-wait] [--no-profile]
#   VYL_BENCH_RUNS     timed runs of each fast command (default 5)
#   VYL_BENCH_SLOW_RUNS runs of the commands that take tens of seconds (default 2)
#   VYL_BENCH_MAX_LOAD wait until the 1-minute load is below this (default 1.5)
#   VYL_BENCH_MAX_WAIT ... but at most this many seconds (default 900), and before
#                      each group of commands at most VYL_BENCH_GROUP_WAIT (default 180)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${VYL_BENCH_RUNS:-5}
slow_runs=${VYL_BENCH_SLOW_RUNS:-2}
max_load=${VYL_BENCH_MAX_LOAD:-1.5}
max_wait=${VYL_BENCH_MAX_WAIT:-900}
group_wait=${VYL_BENCH_GROUP_WAIT:-180}
build=1
wait_quiet=1
profile=1
for arg in "$@"; do
  case $arg in
    --no-build) build=0 ;;
    --no-wait) wait_quiet=0 ;;
    --no-profile) profile=0 ;;
    *) echo "usage: $0 [--no-build] [--no-wait] [--no-profile]" >&2; exit 2 ;;
  esac
done

say() { echo "compare: $*" >&2; }

# --- tools and peers (installed when missing; never part of the library) ---
need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v jq >/dev/null || need+=(jq)
command -v perf >/dev/null || need+=(linux-perf)
[[ -x /usr/bin/time ]] || need+=(time)
[[ -e /usr/include/rdkit/GraphMol/ROMol.h ]] || need+=(librdkit-dev)
[[ -e /usr/include/boost/shared_ptr.hpp ]] || need+=(libboost-dev)
[[ -e /usr/include/openbabel3/openbabel/mol.h ]] || need+=(libopenbabel-dev)
[[ -d /usr/share/RDKit/Data ]] || need+=(rdkit-data)
if ((${#need[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    say "missing packages: ${need[*]} (apt-get install them, or run as root)"
    exit 1
  fi
  say "installing ${need[*]}"
  apt-get install -y "${need[@]}" >/dev/null
fi

bin=$root/build/bench
jobs=$bin/bench/jobs
peers=$root/build/peers
if ((build)); then
  say "building the jobs (bench preset) and the peer programs"
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench -j1 >/dev/null)
  cmake -S "$root/bench/peers" -B "$peers" -G Ninja >/dev/null
  cmake --build "$peers" -j1 >/dev/null
fi
for p in vylchem_job_lines vylchem_job_read vylchem_job_write vylchem_job_search vylchem_job_draw vylchem_job_finder; do
  [[ -x $jobs/$p ]] || { say "$jobs/$p is missing"; exit 1; }
done
have_rdkit=0; [[ -x $peers/rdkit_jobs ]] && have_rdkit=1
have_ob=0; [[ -x $peers/openbabel_jobs ]] && have_ob=1
cli=$bin/cli/vylchem
have_info=0
[[ -x $cli ]] && "$cli" --help 2>/dev/null | grep -qE "^ +info " && have_info=1
have_jobs=0
((have_info)) && "$cli" info --help 2>/dev/null | grep -q -- "--jobs" && have_jobs=1

corpus=$root/build/corpus
"$root/bench/make_corpus.sh" "$corpus" >&2
large=$corpus/large.sdf
small=$corpus/large-10k.sdf
druglike=$corpus/druglike.sdf
n_large=$(grep -c '^\$\$\$\$$' "$large")
n_drug=$(grep -c '^\$\$\$\$$' "$druglike")
mb_large=$(du -m "$large" | cut -f1)

work=$(mktemp -d "${TMPDIR:-/tmp}/vylbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/trace" "$work/png-ours" "$work/png-rdkit" "$work/png-ob"

load1() { cut -d' ' -f1 /proc/loadavg; }
# Waits at most $1 seconds for the 1-minute load to fall below max_load.
wait_for_quiet() {
  ((wait_quiet)) || return 0
  local waited=0
  while awk -v l="$(load1)" -v m="$max_load" 'BEGIN { exit !(l >= m) }' && ((waited < $1)); do
    ((waited == 0)) && say "load $(load1): waiting for it to fall below $max_load (at most $1 s)"
    sleep 15
    waited=$((waited + 15))
  done
}
wait_for_quiet "$max_wait"
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')

# --- timing ---
# medians: one line per command, "label<TAB>median seconds".
medians=$work/medians.tsv
: >"$medians"
# time_group NAME RUNS [hyperfine options --] label cmd [label cmd ...]
time_group() {
  local name=$1 nruns=$2
  shift 2
  local opts=()
  while [[ $1 != -- ]]; do opts+=("$1"); shift; done
  shift
  local args=()
  while (($#)); do args+=(-n "$1" "$2"); shift 2; done
  # Other work on the machine comes and goes: each group waits for a lull too.
  wait_for_quiet "$group_wait"
  say "timing $name (load $(load1))"
  echo "$name $(load1)" >>"$work/loads.txt"
  hyperfine --style basic --runs "$nruns" "${opts[@]}" --export-json "$work/$name.json" "${args[@]}" >&2
  jq -r '.results[] | "\(.command)\t\(.median)"' "$work/$name.json" >>"$medians"
}
med() { awk -F'\t' -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "" }' "$medians"; }
# Arithmetic on medians; prints "n/a" when an operand is missing.
calc() { awk "BEGIN { $1 }" 2>/dev/null || echo n/a; }
rate() { [[ -n $2 ]] && calc "printf \"%.0f\", $1 / $2" || echo n/a; }
ratio() { [[ -n $1 && -n $2 && $1 != n/a && $2 != n/a ]] && calc "printf \"%.1f\", $1 / $2" || echo n/a; }
# The same with two decimals, for targets that a rounding could meet.
ratio2() { [[ -n $1 && -n $2 && $1 != n/a && $2 != n/a ]] && calc "printf \"%.2f\", $1 / $2" || echo n/a; }
diffrate() { [[ -n $2 && -n $3 ]] && calc "d = $2 - $3; if (d <= 0) print \"n/a\"; else printf \"%.0f\", $1 / d" || echo n/a; }

# 1. lines, read + formula + weight + rings, write
cmds=(getline "$jobs/vylchem_job_lines getline $large" memchr "$jobs/vylchem_job_lines memchr $large"
  read-ours "$jobs/vylchem_job_read $large" write-ours "$jobs/vylchem_job_write $large")
((have_info)) && cmds+=(info-ours "$cli info --json $large >/dev/null")
time_group stream "$runs" --warmup 1 -- "${cmds[@]}"
peer_cmds=()
((have_rdkit)) && peer_cmds+=(read-rdkit "$peers/rdkit_jobs read $large"
  read-rdkit-nosanitize "$peers/rdkit_jobs read $large nosanitize" write-rdkit "$peers/rdkit_jobs write $large")
((have_ob)) && peer_cmds+=(read-ob "$peers/openbabel_jobs read $large" write-ob "$peers/openbabel_jobs write $large")
((${#peer_cmds[@]})) && time_group stream-peers "$slow_runs" -- "${peer_cmds[@]}"

# 3. substructure search: tests per second from PASSES runs less a loading run
pass_ours=1000
pass_trace=30
pass_peer=300
queries=(benzene carbonyl acetanilide)
for q in "${queries[@]}"; do
  cmds=("search-$q-load-ours" "$jobs/vylchem_job_search $druglike $q notrace 0"
    "search-$q-ours-notrace" "$jobs/vylchem_job_search $druglike $q notrace $pass_ours"
    "search-$q-ours-trace" "$jobs/vylchem_job_search $druglike $q trace $pass_trace")
  ((have_rdkit)) && cmds+=("search-$q-load-rdkit" "$peers/rdkit_jobs search $druglike $q 0"
    "search-$q-rdkit" "$peers/rdkit_jobs search $druglike $q $pass_peer")
  ((have_ob)) && cmds+=("search-$q-load-ob" "$peers/openbabel_jobs search $druglike $q 0"
    "search-$q-ob" "$peers/openbabel_jobs search $druglike $q $pass_peer")
  # Each run starts with no trace file, as a fresh working directory would.
  (cd "$work/trace" && time_group "search-$q" "$runs" --warmup 1 --prepare "rm -f substrct.txt" -- "${cmds[@]}")
done

# 4. drawing
time_group draw "$runs" --warmup 1 -- draw-none-ours "$jobs/vylchem_job_draw $druglike none" \
  draw-paint-ours "$jobs/vylchem_job_draw $druglike paint" \
  draw-png-ours "$jobs/vylchem_job_draw $druglike png $work/png-ours"
((have_rdkit)) && time_group draw-rdkit "$slow_runs" -- draw-none-rdkit "$peers/rdkit_jobs draw $druglike none" \
  draw-paint-rdkit "$peers/rdkit_jobs draw $druglike paint" \
  draw-png-rdkit "$peers/rdkit_jobs draw $druglike png $work/png-rdkit"
((have_ob)) && time_group draw-ob 1 -- draw-none-ob "$peers/openbabel_jobs draw $druglike none" \
  draw-png-ob "$peers/openbabel_jobs draw $druglike png $work/png-ob"

# 5. formula finder against the plain odometer; the listings must be identical
time_group finder "$runs" --warmup 1 -- finder "$jobs/vylchem_job_finder finder >$work/finder.txt"
time_group odometer "$slow_runs" -- odometer "$jobs/vylchem_job_finder odometer >$work/odometer.txt"
n_solutions=$(wc -l <"$work/finder.txt")
if cmp -s "$work/finder.txt" "$work/odometer.txt"; then same_solutions=yes; else same_solutions=NO; fi

# 7. the tool over one and two cores: the same commands with -j 1 and -j 2
query=$root/tests/data/benzene.mol
job_commands=(info search convert)
# convert writes 250 MB: into a memory file system where there is one, since
# on two cores the disk's writeback threads would share the cores measured.
convert_dir=$work
convert_where="the work folder"
if [[ -d /dev/shm && -w /dev/shm ]]; then
  convert_dir=$(mktemp -d /dev/shm/vylbench.XXXXXX)
  convert_where="a memory file system (/dev/shm)"
fi
if ((have_jobs)); then
  cmds=()
  for j in 1 2; do
    cmds+=("info-j$j" "$cli info --json -j $j $large >/dev/null"
      "search-j$j" "$cli search -j $j $query $large >/dev/null"
      "convert-j$j" "$cli convert -j $j $large $convert_dir/convert-j$j.sdf")
  done
  time_group jobs "$runs" --warmup 1 -- "${cmds[@]}"
fi
[[ $convert_dir != "$work" ]] && rm -rf "$convert_dir"

# 6. peak memory while streaming, on a tenth of the file and on all of it
peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'; }
declare -A mem
say "peak memory"
for f in small large; do
  file=${!f}
  mem[read-ours-$f]=$(peak_kb "$jobs/vylchem_job_read" "$file")
  mem[write-ours-$f]=$(peak_kb "$jobs/vylchem_job_write" "$file")
  ((have_rdkit)) && mem[read-rdkit-$f]=$(peak_kb "$peers/rdkit_jobs" read "$file")
  ((have_rdkit)) && mem[write-rdkit-$f]=$(peak_kb "$peers/rdkit_jobs" write "$file")
  ((have_ob)) && mem[read-ob-$f]=$(peak_kb "$peers/openbabel_jobs" read "$file")
done
load_end=$(cut -d' ' -f1-3 /proc/loadavg)

# --- where our time goes: a sampled profile (perf) of each of our jobs ---
profiles=$work/profiles.md
: >"$profiles"
profile_job() {  # title command...
  local title=$1
  shift
  say "profiling $title"
  perf record -q --call-graph dwarf,8192 -o "$work/perf.data" -- "$@" >/dev/null 2>"$work/perf.err" || return 0
  {
    echo "$title:"
    echo
    echo '```'
    echo "  total    self  object                symbol"
    perf report -i "$work/perf.data" --children -F overhead_children,overhead,dso,sym --percent-limit 4 \
      --stdio -g none 2>/dev/null | grep '\[\.\]' | grep -v '\[unknown\]' | grep -vE '\] (main|_start|__libc_start.*)$' |
      sed 's/ *$//' | head -14
    echo '```'
    echo
    echo "Self time by object: $(perf report -i "$work/perf.data" --no-children --sort dso -g none --stdio \
      2>/dev/null | awk '/%/ && n < 4 { printf "%s%s %s", (n++ ? ", " : ""), $2, $1 }')."
    echo
  } >>"$profiles"
  rm -f "$work/perf.data"
}
if ((profile)); then
  profile_job "read + formula + weight + SSSR" "$jobs/vylchem_job_read" "$small"
  profile_job "write molfiles" "$jobs/vylchem_job_write" "$small"
  profile_job "search benzene, no trace" "$jobs/vylchem_job_search" "$druglike" benzene notrace 100
  (cd "$work/trace" && rm -f substrct.txt &&
    profile_job "search benzene, trace" "$jobs/vylchem_job_search" "$druglike" benzene trace 10)
  profile_job "draw, PNG files" "$jobs/vylchem_job_draw" "$druglike" png "$work/png-ours"
  profile_job "draw, painting only" "$jobs/vylchem_job_draw" "$druglike" paint
  profile_job "formula finder" "$jobs/vylchem_job_finder" finder
fi

# --- report ---
m() { med "$1"; }
getline_s=$(m getline)
verdict() { awk "BEGIN { exit !($1) }" 2>/dev/null && echo met || echo "**missed**"; }
out=$root/bench/RESULTS.md
analysis=""
[[ -f $out ]] && analysis=$(awk '/^## Analysis/ { keep = 1 } keep' "$out")

{
  echo "# Benchmark results"
  echo
  echo "Written by \`bench/compare.sh\`: ours and the peers on the same input in one run, timed with"
  echo "hyperfine (median of $runs runs, $slow_runs for the slow peer commands, 1 for Open Babel drawing;"
  echo "one warm-up run for the fast ones), peak memory with \`/usr/bin/time -v\`."
  echo
  echo "- Date: $started"
  echo "- Machine: $(lscpu | awk -F': +' '/Model name/ { print $2; exit }'), $(nproc) cores," \
    "$(free -g | awk '/Mem:/ { print $2 }') GiB; **shared with other engineers' builds**: load average" \
    "$load_start at the start, $load_end at the end; 1-minute load as each group began:" \
    "$(awk '{ printf "%s%s %s", (NR > 1 ? ", " : ""), $1, $2 }' "$work/loads.txt")"
  echo "- Compilers: ours $(c++ --version | head -1) (bench preset, Release);" \
    "peers Debian's RDKit $(dpkg-query -W -f '${Version}' librdkit1 2>/dev/null || echo n/a)," \
    "Open Babel $(dpkg-query -W -f '${Version}' libopenbabel7 2>/dev/null || echo n/a)"
  echo "- Corpus: \`build/corpus/large.sdf\`, $n_large records, $mb_large MB: the records of Debian's rdkit-data SD files"
  echo "  that fit a 63-atom table, cycled (\`bench/make_corpus.sh\`); \`druglike.sdf\`: the ligand sets"
  echo "  among them, $n_drug records"
  echo
  echo "## 1, 2. Streaming the large file"
  echo
  echo "| Job | Program | Median s | Records/s | × RDKit | × Open Babel | Time / getline pass |"
  echo "|---|---|---:|---:|---:|---:|---:|"
  row() {  # label job program
    local s r rd ob
    s=$(m "$1")
    [[ -z $s ]] && return
    r=$(rate "$n_large" "$s")
    rd=$(m "${1%-*}-rdkit"); ob=$(m "${1%-*}-ob")
    echo "| $2 | $3 | $(printf '%.3f' "$s") | $r | $( [[ $1 == *-ours ]] && ratio "$rd" "$s" || echo) |" \
      "$( [[ $1 == *-ours ]] && ratio "$ob" "$s" || echo) | $(ratio "$s" "$getline_s") |"
  }
  row getline "line-read baseline" "std::getline"
  row memchr "line-read baseline" "fread + memchr"
  row read-ours "read + formula + weight + SSSR" "vylchem"
  row read-rdkit "read + formula + weight + SSSR" "RDKit"
  row read-rdkit-nosanitize "read + formula + weight + SSSR" "RDKit, not sanitised"
  row read-ob "read + formula + weight + SSSR" "Open Babel"
  row info-ours "\`vylchem info --json\`" "vylchem"
  row write-ours "read + write molfile" "vylchem"
  row write-rdkit "read + write molfile" "RDKit"
  row write-ob "read + write molfile" "Open Babel"
  echo
  echo "The molfiles go to /dev/null: the jobs measure formatting and the write calls, not the disk."
  echo
  echo "## 3. Substructure search over $n_drug drug-like molecules"
  echo
  echo "Molecule tests per second, from the run with PASSES passes over the set less the run that only"
  echo "loads it (ours: $pass_ours passes without trace, $pass_trace with; peers: $pass_peer). Ours compares bond"
  echo "types with Kekulé queries; the peers match the SMARTS c1ccccc1, C=O and CC(=O)Nc1ccccc1 (first match)."
  echo
  echo "| Query | vylchem, no trace | vylchem, trace | RDKit | Open Babel | no trace × RDKit | trace × RDKit |"
  echo "|---|---:|---:|---:|---:|---:|---:|"
  for q in "${queries[@]}"; do
    on=$(diffrate $((pass_ours * n_drug)) "$(m "search-$q-ours-notrace")" "$(m "search-$q-load-ours")")
    ot=$(diffrate $((pass_trace * n_drug)) "$(m "search-$q-ours-trace")" "$(m "search-$q-load-ours")")
    rd=$(diffrate $((pass_peer * n_drug)) "$(m "search-$q-rdkit")" "$(m "search-$q-load-rdkit")")
    ob=$(diffrate $((pass_peer * n_drug)) "$(m "search-$q-ob")" "$(m "search-$q-load-ob")")
    echo "| $q | $on | $ot | $rd | $ob | $(ratio "$on" "$rd") | $(ratio "$ot" "$rd") |"
    declare -g "s_${q}_on=$on" "s_${q}_ot=$ot" "s_${q}_rd=$rd"
  done
  echo
  echo "## 4. Drawing $n_drug molecules at 300 x 200"
  echo
  echo "Pictures per second, from the drawing run less the run that only reads the records."
  echo
  echo "| Program | PNG files/s | Painted, not encoded/s |"
  echo "|---|---:|---:|"
  d_png_ours=$(diffrate "$n_drug" "$(m draw-png-ours)" "$(m draw-none-ours)")
  d_paint_ours=$(diffrate "$n_drug" "$(m draw-paint-ours)" "$(m draw-none-ours)")
  d_png_rdkit=$(diffrate "$n_drug" "$(m draw-png-rdkit)" "$(m draw-none-rdkit)")
  d_paint_rdkit=$(diffrate "$n_drug" "$(m draw-paint-rdkit)" "$(m draw-none-rdkit)")
  d_png_ob=$(diffrate "$n_drug" "$(m draw-png-ob)" "$(m draw-none-ob)")
  echo "| vylchem | $d_png_ours | $d_paint_ours |"
  echo "| RDKit (MolDraw2DCairo) | $d_png_rdkit | $d_paint_rdkit |"
  echo "| Open Babel (_png2) | $d_png_ob | n/a |"
  echo "| vylchem × RDKit | $(ratio "$d_png_ours" "$d_png_rdkit") | $(ratio "$d_paint_ours" "$d_paint_rdkit") |"
  echo "| vylchem × Open Babel | $(ratio "$d_png_ours" "$d_png_ob") | |"
  echo
  echo "## 5. Formula finder"
  echo
  echo "C0-100 H0-200 N0-20 O0-30 S0-5 P0-3 Cl0-4 (1,585,914,120 combinations), exact mass 700, tolerance 0.002."
  echo
  echo "| Program | Median s | Solutions | Same solutions, same order |"
  echo "|---|---:|---:|---|"
  echo "| vylchem finder | $(printf '%.3f' "$(m finder)") | $n_solutions | $same_solutions |"
  echo "| plain odometer | $(printf '%.3f' "$(m odometer)") | $(wc -l <"$work/odometer.txt") | |"
  echo "| odometer / finder | $(ratio "$(m odometer)" "$(m finder)") | | |"
  echo
  echo "## 6. Peak resident memory while streaming (KB)"
  echo
  echo "| Job | Program | $((n_large / 10)) records | $n_large records |"
  echo "|---|---|---:|---:|"
  for k in read-ours read-rdkit read-ob write-ours write-rdkit; do
    [[ -n ${mem[$k-large]:-} ]] || continue
    echo "| ${k%%-*} | ${k#*-} | ${mem[$k-small]} | ${mem[$k-large]} |"
  done
  echo
  echo "## 7. The tool on one and on two cores"
  echo
  echo "\`vylchem info --json\`, \`vylchem search\` (query \`tests/data/benzene.mol\`, atoms only) and"
  echo "\`vylchem convert\` to an SD file in $convert_where, on the large file with one and with two"
  echo "jobs (\`-j\`)."
  echo
  echo "| Command | -j 1 s | -j 2 s | -j 1 / -j 2 |"
  echo "|---|---:|---:|---:|"
  for c in "${job_commands[@]}"; do
    if ((have_jobs)); then
      echo "| $c | $(printf '%.3f' "$(m "$c-j1")") | $(printf '%.3f' "$(m "$c-j2")") |" \
        "$(ratio2 "$(m "$c-j1")" "$(m "$c-j2")") |"
    else
      echo "| $c | n/a | n/a | no \`-j\` in this build |"
    fi
  done
  echo
  echo "## Targets"
  echo
  echo "| Target | Measured | |"
  echo "|---|---|---|"
  x=$(ratio "$(m read-rdkit)" "$(m read-ours)")
  echo "| 1. read + formula + weight + SSSR ≥ 25 × RDKit | $x × | $(verdict "$x >= 25") |"
  x=$(ratio "$(m read-ours)" "$getline_s")
  echo "| 1. … and ≤ 2 × the getline pass | $x × | $(verdict "$x <= 2") |"
  if ((have_info)); then
    x=$(ratio "$(m info-ours)" "$getline_s")
    echo "| 1. \`vylchem info --json\` ≤ 4 × the getline pass | $x × | $(verdict "$x <= 4") |"
  else
    echo "| 1. \`vylchem info --json\` ≤ 4 × the getline pass | no \`info\` command in this build | not measured |"
  fi
  x=$(ratio "$(m write-rdkit)" "$(m write-ours)")
  echo "| 2. writing molfiles ≥ 20 × RDKit | $x × | $(verdict "$x >= 20") |"
  for q in "${queries[@]}"; do
    on=s_${q}_on; ot=s_${q}_ot; rd=s_${q}_rd
    x=$(ratio "${!ot}" "${!rd}")
    echo "| 3. search $q with trace ≥ RDKit | $x × | $(verdict "$x >= 1") |"
    x=$(ratio "${!on}" "${!rd}")
    echo "| 3. search $q without trace ≥ 3 × RDKit | $x × | $(verdict "$x >= 3") |"
  done
  x=$(ratio "$d_png_ours" "$d_png_rdkit")
  echo "| 4. PNG files ≥ 5 × RDKit | $x × | $(verdict "$x >= 5") |"
  x=$(ratio "$d_paint_ours" "$d_paint_rdkit")
  echo "| 4. painting without encoding ≥ 20 × RDKit's painting | $x × | $(verdict "$x >= 20") |"
  x=$(ratio "$(m odometer)" "$(m finder)")
  echo "| 5. finder ≥ 100 × the odometer, identical solutions | $x ×, identical: $same_solutions |" \
    "$(verdict "$x >= 100 && \"$same_solutions\" == \"yes\"") |"
  x=$(calc "printf \"%.2f\", ${mem[read-ours-large]} / ${mem[read-ours-small]}")
  y=$( ((have_rdkit)) && ratio "${mem[read-ours-large]}" "${mem[read-rdkit-large]}" || echo n/a)
  echo "| 6. memory flat (all / tenth) and below RDKit | $x, $y × RDKit's | $(verdict "$x <= 1.05 && $y < 1") |"
  for c in "${job_commands[@]}"; do
    if ((have_jobs)); then
      x=$(ratio2 "$(m "$c-j1")" "$(m "$c-j2")")
      echo "| 7. \`vylchem $c\` -j 2 ≥ 1.8 × -j 1 | $x × | $(verdict "$x >= 1.8") |"
    else
      echo "| 7. \`vylchem $c\` -j 2 ≥ 1.8 × -j 1 | no \`-j\` in this build | not measured |"
    fi
  done
  echo
  if [[ -s $profiles ]]; then
    echo "## Profiles of our jobs"
    echo
    echo "Share of the samples in each function and what it calls (total) and in the function itself"
    echo "(self): perf record --call-graph dwarf, one run each (read and write on the 10,000-record file);"
    echo "entries of 4 % and more."
    echo
    cat "$profiles"
  fi
  if [[ -n $analysis ]]; then
    echo "$analysis"
  else
    echo "## Analysis"
    echo
    echo "(Where targets are missed: profiles and where the time goes.)"
  fi
} >"$out"
say "wrote $out"
