#!/usr/bin/env bash
# Whole-process time of the view commands (now, find, month): the median of RUNS runs of
# each, in milliseconds. Usage: bench/views_cli.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-BUILD}
runs=${2:-21}
cli="$build/bin/orvanta-cli"
measure() {
  "$cli" "$@" >/dev/null  # warm the file cache
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$cli" "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  local sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  local median=${sorted[$(( runs / 2 ))]}
  printf 'orvanta-cli %s: median %d.%03d ms over %d runs (min %d.%03d ms)\n' "$*" \
    $((median / 1000)) $((median % 1000)) "$runs" $((sorted[0] / 1000)) $((sorted[0] % 1000))
}
measure now --at "2005-02-12 23:30:00"
measure now
measure find "LU9 Taiyuan" --date 2005-02-06
measure month 2005 2
