#!/usr/bin/env bash
# Builds the fuzz targets with clang + libFuzzer + ASan/UBSan and runs each
# for the given number of seconds (default 30) on a scratch copy of its seeds.
# Any crash fails the run; the crashing input is left in build/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

source fuzz/target_setup.sh
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp"
mkdir -p build/fuzz/crashes
status=0
for bin in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$bin")
  fuzz_setup "$name"
  echo "== $name for ${seconds}s"
  if ! "$bin" "${fuzz_args[@]}" -max_total_time="$seconds" "$fuzz_corpus" 2>"build/fuzz/$name.log"; then
    echo "FAILED: $name (see build/fuzz/$name.log)"; tail -30 "build/fuzz/$name.log"; status=1
  else
    grep -E 'stat::number_of_executed_units' "build/fuzz/$name.log" || true
  fi
  rm -rf "$fuzz_corpus"
done
exit $status
