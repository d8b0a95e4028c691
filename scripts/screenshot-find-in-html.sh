#!/usr/bin/env bash
# Photographs Edit > Find in HTML on a virtual display: the sample form, and
# the window listing where a word is in the form's HTML, by component.
#   scripts/screenshot-find-in-html.sh OUTPUT.png
# BUILD_DIR names the build (default: build); THEME as for the designer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT.png" >&2
    exit 2
fi
out=$(realpath -m "$1")
bin=$(realpath "${BUILD_DIR:-build}/apps/qvdesigner/qvdesigner")
sample=$(realpath resources/samples/showcase.qvform)
command -v xdotool >/dev/null || { echo "xdotool is needed" >&2; exit 2; }
mkdir -p "$(dirname "$out")"

export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --disable-background-networking}"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    bin=$1 out=$2 theme=$3 sample=$4
    "$bin" --theme "$theme" "$sample" & pid=$!
    win=$(xdotool search --sync --name "QV HTML Designer" | head -1)
    sleep 2
    # Without a window manager the keys go to the window under the pointer.
    xdotool mousemove 700 150 click 1
    xdotool key ctrl+shift+f
    dialog=$(xdotool search --sync --name "Find in HTML" | head -1)
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 350)) $((Y + 21)) click 1
    xdotool type --delay 30 "o"
    xdotool key Return
    sleep 1
    import -window root "$out"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true' shoot "$bin" "$out" "${THEME:-light}" "$sample"
echo "wrote $out"
