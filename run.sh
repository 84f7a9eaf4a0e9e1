#!/usr/bin/env bash
# Installs what Orvanta needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
if [ -x BUILD/bin/orvanta ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec BUILD/bin/orvanta "$@"
fi
# No window system (or no desktop program yet): today's designation and lunar date.
exec BUILD/bin/orvanta-cli day "$(date +%F)"
