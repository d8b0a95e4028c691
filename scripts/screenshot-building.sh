#!/usr/bin/env bash
# Photographs a form being built in the designer, on a virtual display: a new
# form, four components placed from the palette by mouse, and a rubber band
# being dragged around three of them.
#   scripts/screenshot-building.sh OUTPUT.png
# BUILD_DIR names the build (default: build); THEME as for the designer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT.png" >&2
    exit 2
fi
out=$(realpath -m "$1")
bin=$(realpath "${BUILD_DIR:-build}/apps/qvdesigner/qvdesigner")
command -v xdotool >/dev/null || { echo "xdotool is needed" >&2; exit 2; }
mkdir -p "$(dirname "$out")"

export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --disable-background-networking}"
# Without a window manager the designer's window sits at the top left at its
# own size (1120 x 720); the palette's buttons are 33 pixels apart from x=56,
# and File > New centres a 600 x 400 form at (413, 197).
xvfb-run -a -s "-screen 0 1120x720x24" bash -c '
    bin=$1 out=$2 theme=$3
    "$bin" --theme "$theme" & pid=$!
    win=$(xdotool search --sync --name "QV HTML Designer" | head -1)
    sleep 2
    xdotool windowfocus "$win"
    xdotool key --window "$win" ctrl+n
    sleep 1
    # Label, button, check box and group box, each placed by a click on its
    # palette button and one on the form.
    for place in "56 440 220" "221 440 262" "254 580 266" "320 440 310"; do
        set -- $place
        xdotool mousemove "$1" 70 click 1
        sleep 0.3
        xdotool mousemove "$2" "$3" click 1
        sleep 0.6
    done
    xdotool mousemove 425 205 mousedown 1 mousemove 500 250 sleep 0.2 mousemove 700 300 sleep 0.5
    import -window root "$out"
    xdotool mouseup 1
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true' shoot "$bin" "$out" "${THEME:-light}"
echo "wrote $out"
