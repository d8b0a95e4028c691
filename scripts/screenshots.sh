#!/usr/bin/env bash
# Regenerates the screenshots of the README under a virtual display:
#   scripts/screenshots.sh [OUTPUT_DIR]     (default: build/screenshots)
# Each program runs on a sample, is photographed once it is drawn, and is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
mkdir -p "$out"
bin=${BUILD_DIR:-build}
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking"

shoot() { # name, seconds to settle, command...
    local name=$1 settle=$2
    shift 2
    xvfb-run -a -s "-screen 0 1100x800x24" bash -c '
        "$@" & pid=$!
        sleep '"$settle"'
        import -window root "'"$out/$name"'.png"
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true' shoot "$@"
    echo "wrote $out/$name.png"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp resources/samples/welcome.htm "$work/"
shoot source-editor 3 "$bin/apps/qvhtml/qvhtml" edit "$work/welcome.htm"
