#!/usr/bin/env bash
# Photographs Qt Designer on a virtual display with the plug-in loaded: the
# example form with QV HTML components open, the widget box filtered to the
# "QV HTML" group and the label's HTML in the property editor.
#   scripts/screenshot-qtdesigner.sh OUTPUT.png
# BUILD_DIR names the build (default: build); needs Xvfb, xdotool, ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT.png" >&2
    exit 2
fi
out=$(realpath -m "$1")
build=$(realpath -m "${BUILD_DIR:-build}")
designer=/usr/lib/qt6/bin/designer
[ -x "$designer" ] || { echo "Qt Designer is not installed; run ./dev build first" >&2; exit 2; }
[ -d "$build/qtplugins/designer" ] || { echo "the plug-in is not built; run ./dev build first" >&2; exit 2; }
mkdir -p "$(dirname "$out")"

# The script runs itself again inside the virtual display.
if [ -z "${QV_SCREENSHOT_DISPLAY:-}" ]; then
    QV_SCREENSHOT_DISPLAY=1 BUILD_DIR="$build" \
        xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$out"
    echo "wrote $out"
    exit 0
fi

run() {
    # A settings folder of its own: no earlier session's layout or dialogs.
    export XDG_CONFIG_HOME
    XDG_CONFIG_HOME=$(mktemp -d)
    trap 'rm -rf "$XDG_CONFIG_HOME"' RETURN
    QT_PLUGIN_PATH="$build/qtplugins" "$designer" examples/qtdesigner-form/GreetingForm.ui &
    local pid=$!
    local win=""
    for _ in $(seq 1 60); do
        win=$(xdotool search --onlyvisible --name "^Qt Designer$" 2>/dev/null | head -1) && [ -n "$win" ] && break
        sleep 0.5
    done
    [ -n "$win" ] || { kill "$pid"; echo "Qt Designer did not show" >&2; return 1; }
    xdotool windowsize "$win" 1280 800 windowmove "$win" 0 0
    sleep 2
    # Positions of Qt Designer's default layout at 1280x800: the widget box
    # filter narrows the box to the group, the object inspector selects the
    # label and the property editor's filter shows its HTML.
    xdotool mousemove 128 91 click 1 sleep 0.3 type --delay 40 "QVHTML"
    xdotool mousemove 840 186 click 1 sleep 0.5
    xdotool mousemove 973 324 click 1 sleep 0.3 type --delay 40 "html"
    sleep 1
    import -window root "$out"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
run
