#!/usr/bin/env bash
# Photographs the HTML source editor, with its source pane coloured, on a
# sample file under a virtual display:
#   scripts/screenshot-editor.sh OUTPUT.png [SAMPLE]
# SAMPLE defaults to resources/samples/welcome.htm; BUILD_DIR (default build)
# is where qvhtml was built; THEME (light or dark, default light) is the
# editor's theme. The sample is edited in a temporary copy.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT.png [SAMPLE]" >&2
    exit 2
fi
out=$(realpath -m "$1")
sample=${2:-resources/samples/welcome.htm}
qvhtml=$(realpath "${BUILD_DIR:-build}/apps/qvhtml/qvhtml")
mkdir -p "$(dirname "$out")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/"

xvfb-run -a -s "-screen 0 1100x800x24" bash -c '
    "$1" edit --theme="$4" "$2" & pid=$!
    sleep 3
    import -window root "$3"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true' shoot "$qvhtml" "$work/$(basename "$sample")" "$out" "${THEME:-light}"
echo "wrote $out"
