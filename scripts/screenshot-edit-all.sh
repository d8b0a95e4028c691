#!/usr/bin/env bash
# Photographs "Edit All as HTML..." on a virtual display: the storage's item
# window of the sample form, and the source editor it opens on all items,
# each after its separator line, with a new item being typed at the end.
#   scripts/screenshot-edit-all.sh OUTPUT.png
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
# Without a window manager the item window shows its tool bar at its top
# edge; "Edit All as HTML..." is the fifth button, after four of 72 pixels.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    bin=$1 out=$2 theme=$3 sample=$4
    "$bin" --theme "$theme" --select QVHTMLStorage1 --verb 0 "$sample" & pid=$!
    win=$(xdotool search --sync --name "Editing QVHTMLStorage1.Items" | head -1)
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 340)) $((Y + 12)) click 1
    sleep 2
    xdotool key ctrl+End
    xdotool type --delay 30 "<!-- item: new -->"
    xdotool key Return
    xdotool type --delay 30 "<p>A <b>third</b> item</p>"
    sleep 0.5
    import -window root "$out"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true' shoot "$bin" "$out" "${THEME:-light}" "$sample"
echo "wrote $out"
