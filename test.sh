#!/usr/bin/env bash
# Installs what Orvanta needs, builds it and runs every test.
#   ./test.sh              the normal build, in BUILD/
#   ./test.sh --sanitize   the whole suite again built with AddressSanitizer and
#                          UndefinedBehaviorSanitizer, in BUILD-asan/ (CI runs both)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=${BUILD_DIR:-BUILD-asan}
  export ORVANTA_CMAKE_ARGS="-DORVANTA_SANITIZE=ON -DORVANTA_BUILD_BENCHMARKS=OFF ${ORVANTA_CMAKE_ARGS:-}"
  # Every finding fails the test that meets it, in the tests and in the programs they run.
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--sanitize]" >&2
  exit 2
fi
source tools/setup.sh
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)"
