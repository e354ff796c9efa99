#!/usr/bin/env bash
# Installs what is missing of the tools for playing in a virtual display (xdotool, ImageMagick for
# screenshots; Xvfb comes with the packages a test needs), profiling (perf) and looking into a stored profile (sqlite3).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_packages tools.txt
