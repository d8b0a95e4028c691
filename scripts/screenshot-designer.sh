#!/usr/bin/env bash
# Photographs the designer on a virtual display: the default form with the 15
# components and the property grid, one component selected.
#   scripts/screenshot-designer.sh OUTPUT.png [COMPONENT]
# BUILD_DIR names the build (default: build); COMPONENT defaults to QVHTMLLabel1;
# THEME (light, dark or desktop, default light) is the designer's theme.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT.png [COMPONENT]" >&2
    exit 2
fi
out=$(realpath -m "$1")
select=${2:-QVHTMLLabel1}
bin=${BUILD_DIR:-build}/apps/qvdesigner/qvdesigner
[ -x "$bin" ] || { echo "$bin is not built; run ./dev build first" >&2; exit 2; }
mkdir -p "$(dirname "$out")"
# The program draws itself once shown and saves the window's picture.
xvfb-run -a -s "-screen 0 1280x800x24" "$bin" --select "$select" --theme "${THEME:-light}" \
    --screenshot "$out"
echo "wrote $out"
