#!/usr/bin/env bash
# Installs what is missing of the tools for playing in a virtual display (Xvfb, xdotool, ImageMagick for
# screenshots), profiling (perf) and looking into a stored profile (sqlite3).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_packages tools.txt
