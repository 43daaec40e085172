# Sourced by run_all.sh and campaign.sh: what every fuzz run of a target needs.
# fuzz_setup NAME makes a scratch corpus from the target's seeds and saved
# regressions (in $fuzz_corpus) and sets the libFuzzer options ($fuzz_args).
#
# Inputs are kept to 16 KB: a molfile of a full 63-atom table is below 10 KB,
# and without a limit libFuzzer grows inputs to the largest seed (the 58 KB
# drawing corpus), which makes every run several times slower for nothing.
fuzz_max_len=${VYL_FUZZ_MAX_LEN:-16384}

fuzz_setup() {
  local name=$1 d dictfile
  fuzz_corpus=$(mktemp -d)
  for d in $(sed -n 's|^// seeds:||p' "fuzz/$name.cpp"); do
    cp -r "tests/data/$d/." "$fuzz_corpus/" 2>/dev/null || true
  done
  [ -d "fuzz/regressions/$name" ] && cp -r "fuzz/regressions/$name/." "$fuzz_corpus/"
  fuzz_args=(-max_len="$fuzz_max_len" -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$name-")
  dictfile=$(sed -n 's|^// dict: *||p' "fuzz/$name.cpp")
  [ -n "$dictfile" ] && fuzz_args+=(-dict="fuzz/$dictfile")
  return 0
}
