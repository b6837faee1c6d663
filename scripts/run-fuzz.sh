#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time: run-fuzz.sh BUILD_DIR SECONDS [TARGET...]
# Each starts from the committed seeds (fuzz/corpus/NAME, read only) and the corpus it grew in
# earlier runs (BUILD_DIR/fuzz-corpus/NAME); a crash leaves its input in BUILD_DIR/fuzz-crashes.
# Exits non-zero when any target found a crash.
set -uo pipefail

build_dir=$1
seconds=$2
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build_dir"/fuzz/fuzz_*; do
    targets+=("$(basename "$binary" | sed 's/^fuzz_//')")
  done
fi

failed=()
for name in "${targets[@]}"; do
  corpus="$build_dir/fuzz-corpus/$name"
  crashes="$build_dir/fuzz-crashes/$name"
  mkdir -p "$corpus" "$crashes"
  echo "== fuzz_$name for ${seconds} s"
  # A single input taking 10 s is a hang; 2 GB is far more than any input may cost.
  if ! "$build_dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$source_dir/fuzz/corpus/$name" \
      2>"$build_dir/fuzz-$name.log"; then
    failed+=("$name")
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added|^SUMMARY" \
    "$build_dir/fuzz-$name.log" || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "run-fuzz: crashes in ${failed[*]}; inputs in $build_dir/fuzz-crashes, logs beside" >&2
  exit 1
fi
echo "run-fuzz: ${#targets[@]} targets, no crash"
