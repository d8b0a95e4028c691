#!/usr/bin/env bash
# Photographs the WYSIWYG editor's Changes window on a virtual display: the
# welcome sample opened through the source editor's "Editor" button, one
# word made bold, and what OK would change in the source.
#   scripts/screenshot-wysiwyg-changes.sh OUTPUT.png
# BUILD_DIR names the build (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT.png" >&2
    exit 2
fi
out=$(realpath -m "$1")
qvhtml=$(realpath "${BUILD_DIR:-build}/apps/qvhtml/qvhtml")
command -v xdotool >/dev/null || { echo "xdotool is needed" >&2; exit 2; }
mkdir -p "$(dirname "$out")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp resources/samples/welcome.htm "$work/"

export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --disable-background-networking}"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    "$1" edit --wysiwyg "$2" & pid=$!
    win=$(xdotool search --sync --name "QV HTML Editor" | head -1)
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 50)) $((Y + HEIGHT - 22)) click 1
    dialog=$(xdotool search --sync --name "^HTML Editor$" | head -1)
    sleep 3
    # In the dialog: "First" in the list, the Bold button, then Changes,
    # the last button of the tool bar.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 70)) $((Y + 166)) click --repeat 2 --delay 60 1
    sleep 0.5
    xdotool mousemove $((X + 249)) $((Y + 11)) click 1
    sleep 0.7
    xdotool mousemove $((X + 604)) $((Y + 11)) click 1
    sleep 1.5
    import -window root "$3"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true' shoot "$qvhtml" "$work/welcome.htm" "$out"
echo "wrote $out"
