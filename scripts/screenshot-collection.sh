#!/usr/bin/env bash
# Photographs what a component's editor opens in the designer, on a virtual
# display: its context menu, the window one of its verbs opens, or the
# designer's Packages dialog.
#   scripts/screenshot-collection.sh OUTPUT.png COMPONENT (--menu | --verb INDEX | --packages)
# BUILD_DIR names the build (default: build); THEME as for the designer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 3 ]; then
    echo "usage: $0 OUTPUT.png COMPONENT (--menu | --verb INDEX | --packages)" >&2
    exit 2
fi
out=$(realpath -m "$1")
component=$2
shift 2
bin=${BUILD_DIR:-build}/apps/qvdesigner/qvdesigner
[ -x "$bin" ] || { echo "$bin is not built; run ./dev build first" >&2; exit 2; }
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1280x800x24" "$bin" --select "$component" --theme "${THEME:-light}" \
    "$@" --screenshot "$out"
echo "wrote $out"
