#!/usr/bin/env bash
# Photographs the HTML source editor's helpers at work on the welcome sample,
# driven by keys under a virtual display:
#   scripts/screenshot-editor-comfort.sh OUTPUT.png find|complete|live
# find: the find and replace bar (Ctrl+H) with the matches marked;
# complete: the tag list that typing "<f" opens at the caret;
# live: the live preview beside the source, in a larger window, with the
# caret on a tag name and the tag's partner marked.
# Line numbers show in all three. BUILD_DIR (default build) is where qvhtml
# was built; THEME (light or dark, default light) is the editor's theme. The
# sample is edited in a temporary copy and the editor is cancelled.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
    echo "usage: $0 OUTPUT.png find|complete|live" >&2
    exit 2
fi
out=$(realpath -m "$1")
mode=$2
case "$mode" in find | complete | live) ;; *)
    echo "$0: unknown mode: $mode" >&2
    exit 2
    ;;
esac
qvhtml=$(realpath "${BUILD_DIR:-build}/apps/qvhtml/qvhtml")
mkdir -p "$(dirname "$out")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp resources/samples/welcome.htm "$work/"

xvfb-run -a -s "-screen 0 1100x800x24" bash -c '
    set -e
    "$1" edit --theme="$4" "$2" >/dev/null & pid=$!
    for _ in $(seq 100); do
        win=$(xdotool search --name "QV HTML Editor" 2>/dev/null | head -1) || true
        [ -n "$win" ] && break
        sleep 0.1
    done
    sleep 1
    xdotool windowfocus --sync "$win"
    case "$5" in
    find)
        xdotool key ctrl+h
        xdotool type --delay 40 "font"
        xdotool key Return
        ;;
    complete)
        xdotool key ctrl+End Return
        xdotool type --delay 60 "<p>Hello <b>bold <f"
        ;;
    live)
        xdotool windowsize --sync "$win" 1060 640
        xdotool windowmove "$win" 20 40
        xdotool key alt+l
        sleep 0.5
        xdotool key shift+Tab ctrl+Home Down Home Right Right
        ;;
    esac
    sleep 1.5
    import -window root "$3"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true' shoot "$qvhtml" "$work/welcome.htm" "$out" "${THEME:-light}" "$mode"
echo "wrote $out"
