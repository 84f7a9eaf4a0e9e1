#!/usr/bin/env bash
# Installs what Orvanta needs, builds it and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
cd BUILD
ctest --output-on-failure -j"$(nproc)"
