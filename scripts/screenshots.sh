#!/usr/bin/env bash
# Regenerates the screenshots of the README under a virtual display (Xvfb):
#   scripts/screenshots.sh [OUTPUT_DIR]     (default: build/screenshots)
# designer.png: the designer's default form and property grid;
# source-editor.png: the HTML source editor on the welcome sample;
# designer-dark.png and source-editor-dark.png: the same in the dark theme;
# editor-find.png, editor-completion.png, editor-live-preview.png: the source
# editor's find bar, tag completion and live preview with matching tags, and
# editor-completion-dark.png in the dark theme;
# header-menu.png: the header control's context menu with its verbs;
# header-sections.png: the window that "Edit Sections..." opens;
# edit-all.png: the storage's items as one HTML text ("Edit All as HTML...");
# find-in-html.png: Edit > Find in HTML listing a letter's hits in the form;
# packages.png: Component > Packages with the loaded package;
# building.png: a new form with components placed from the palette and a
# rubber band being dragged;
# wysiwyg.png and wysiwyg-dark.png: the WYSIWYG editor with chips and the
# caret in bold text, in both themes;
# wysiwyg-changes.png: its Changes window after one word was made bold;
# qtdesigner.png: Qt Designer with the plug-in, when Qt Designer is installed;
# qtdesigner-form.png: the example program built from a Qt Designer form.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking"
scripts/screenshot-designer.sh "$out/designer.png"
scripts/screenshot-editor.sh "$out/source-editor.png"
THEME=dark scripts/screenshot-designer.sh "$out/designer-dark.png"
THEME=dark scripts/screenshot-editor.sh "$out/source-editor-dark.png"
scripts/screenshot-editor-comfort.sh "$out/editor-find.png" find
scripts/screenshot-editor-comfort.sh "$out/editor-completion.png" complete
scripts/screenshot-editor-comfort.sh "$out/editor-live-preview.png" live
THEME=dark scripts/screenshot-editor-comfort.sh "$out/editor-completion-dark.png" complete
scripts/screenshot-collection.sh "$out/header-menu.png" QVHTMLHeaderControl1 --menu
scripts/screenshot-collection.sh "$out/header-sections.png" QVHTMLHeaderControl1 --verb 1
scripts/screenshot-collection.sh "$out/packages.png" QVHTMLLabel1 --packages
scripts/screenshot-edit-all.sh "$out/edit-all.png"
scripts/screenshot-find-in-html.sh "$out/find-in-html.png"
scripts/screenshot-building.sh "$out/building.png"
scripts/screenshot-wysiwyg.sh "$out/wysiwyg.png"
THEME=dark scripts/screenshot-wysiwyg.sh "$out/wysiwyg-dark.png"
scripts/screenshot-wysiwyg-changes.sh "$out/wysiwyg-changes.png"
if [ -x /usr/lib/qt6/bin/designer ]; then
    scripts/screenshot-qtdesigner.sh "$out/qtdesigner.png"
fi
QT_QPA_PLATFORM=offscreen "${BUILD_DIR:-build}/examples/qtdesigner-form/qtdesigner_form" \
    "$out/qtdesigner-form.png"
