#!/usr/bin/env bash
# Photographs the WYSIWYG editor on a virtual display: the welcome sample
# opened through the source editor's "Editor" button, with the caret in bold
# text so that the state buttons show it, variables and dialect tags as chips.
#   scripts/screenshot-wysiwyg.sh OUTPUT.png [SAMPLE]
# BUILD_DIR names the build (default: build); THEME (light or dark, default
# light) is the editors' theme.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT.png [SAMPLE]" >&2
    exit 2
fi
out=$(realpath -m "$1")
sample=${2:-resources/samples/welcome.htm}
qvhtml=$(realpath "${BUILD_DIR:-build}/apps/qvhtml/qvhtml")
command -v xdotool >/dev/null || { echo "xdotool is needed" >&2; exit 2; }
mkdir -p "$(dirname "$out")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/"

export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --disable-background-networking}"
xvfb-run -a -s "-screen 0 1100x800x24" bash -c '
    "$1" edit --wysiwyg --theme="$4" "$2" & pid=$!
    sleep 3
    # The source editor opens centred; its "Editor" button sits at the left
    # of the bottom panel.
    win=$(xdotool search --sync --name "QV HTML Editor" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 50)) $((Y + HEIGHT - 22)) click 1
    sleep 4
    # The caret goes into the bold heading of the document.
    xdotool mousemove 350 303 click 1
    sleep 1
    import -window root "$3"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true' shoot "$qvhtml" "$work/$(basename "$sample")" "$out" "${THEME:-light}"
echo "wrote $out"
