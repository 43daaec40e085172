#!/usr/bin/env bash
# Runs every fuzz target (built by run_all.sh), or the ones named, until it
# has executed RUNS inputs (default 10 million), one target after the other,
# and prints the figures for fuzz/RESULTS.md. Crashing inputs go to
# build/fuzz/crashes.
# Usage: fuzz/campaign.sh [RUNS [TARGET...]]
#   VYL_FUZZ_MAX_SECONDS  stop each target after this many seconds (default: no limit)
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
source fuzz/target_setup.sh
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp"
mkdir -p build/fuzz/crashes
for bin in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$bin")
  if ((${#targets[@]})) && [[ " ${targets[*]} " != *" $name "* ]]; then continue; fi
  fuzz_setup "$name"
  start=$(date +%s)
  "$bin" "${fuzz_args[@]}" -runs="$runs" -max_total_time="${VYL_FUZZ_MAX_SECONDS:-0}" \
    "$fuzz_corpus" > "build/fuzz/$name.campaign.log" 2>&1
  status=$?
  secs=$(( $(date +%s) - start ))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$name.campaign.log")
  echo "| $name | ${execs:-?} | ${secs} s | $([ $status -eq 0 ] && echo 'no crash' || echo "FAILED ($status)") |"
  rm -rf "$fuzz_corpus"
done
