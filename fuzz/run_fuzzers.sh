#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build, two at a time and nice'd, each for SECONDS
# (default 600), then merges what they found into fuzz/corpus/<target>/, keeping only the
# inputs that add coverage. Crashes are left in <build>/fuzz/work/<target>/ as crash-*.
#
#   CC=clang CXX=clang++ cmake -S . -B BUILD-fuzz -DORVANTA_BUILD_FUZZERS=ON \
#       -DORVANTA_BUILD_GUI=OFF -DORVANTA_BUILD_BENCHMARKS=OFF
#   cmake --build BUILD-fuzz --target fuzzers -j2
#   fuzz/run_fuzzers.sh [seconds] [target...]        (BUILD_DIR=BUILD-fuzz by default;
#                                                      0 seconds: merge only)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-BUILD-fuzz}
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(date_text lunar_text selection_formula period_label year_summary reference_db)

declare -A max_len=([date_text]=256 [selection_formula]=256 [period_label]=256
                    [year_summary]=1024 [lunar_text]=4096 [reference_db]=4096)
# Long inputs from the start where length is what matters (many table rows).
declare -A extra=([lunar_text]=-len_control=0 [reference_db]=-len_control=0)

run() {
  local t=$1 work=$build/fuzz/work/$1
  mkdir -p "$work/corpus"
  local dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  nice -n 19 "$build/fuzz/${t}_fuzzer" "${dict[@]}" ${extra[$t]:-} -max_total_time="$seconds" \
    -max_len="${max_len[$t]:-4096}" -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "fuzz/corpus/$t" >"$work/log.txt" 2>&1 || true
  echo "$t: $(grep -E '^stat::number_of_executed_units|^Done|ERROR|Failure' "$work/log.txt" | tr '\n' ' ')"
}

merge() {
  local t=$1 work=$build/fuzz/work/$1
  rm -rf "$work/merged" && mkdir -p "$work/merged" "$work/corpus"
  # Edges only (no hit counts): the same coverage from far fewer inputs.
  "$build/fuzz/${t}_fuzzer" -merge=1 -use_counters=0 -max_len="${max_len[$t]:-4096}" "$work/merged" \
    "fuzz/corpus/$t" "$work/corpus" >"$work/merge.txt" 2>&1
  # libFuzzer names the merged inputs by their SHA-1; one already in the corpus keeps its name
  # (a hand-written seed, or a finding named after its fault).
  local -A named=()
  local f
  for f in "fuzz/corpus/$t"/*; do named[$(sha1sum <"$f" | cut -c1-40)]=$(basename "$f"); done
  rm -rf "fuzz/corpus/$t" && mkdir -p "fuzz/corpus/$t"
  for f in "$work/merged"/*; do
    cp "$f" "fuzz/corpus/$t/${named[$(basename "$f")]:-$(basename "$f")}"
  done
  echo "$t: $(ls "fuzz/corpus/$t" | wc -l) inputs kept, $(du -sh "fuzz/corpus/$t" | cut -f1)"
}

for ((i = 0; i < ${#targets[@]} && seconds > 0; i += 2)); do
  run "${targets[i]}" &
  [ $((i + 1)) -lt ${#targets[@]} ] && run "${targets[i + 1]}" &
  wait
done
for t in "${targets[@]}"; do merge "$t"; done
