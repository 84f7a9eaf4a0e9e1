#!/usr/bin/env bash
# Whole-process time of the lunar command over the table's full range (about 74,000 days):
# the median of RUNS runs, in milliseconds. Usage: bench/lunar_cli.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-BUILD}
runs=${2:-15}
cli="$build/bin/orvanta-cli"
"$cli" lunar 1900-01-31 2101-12-31 >/dev/null  # warm the file cache
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$cli" lunar 1900-01-31 2101-12-31 >/dev/null
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
printf 'orvanta-cli lunar 1900-01-31 2101-12-31: median %d.%03d ms over %d runs (min %d.%03d ms)\n' \
  $((median / 1000)) $((median % 1000)) "$runs" $((sorted[0] / 1000)) $((sorted[0] % 1000))
