#!/usr/bin/env bash
# Writes resources/samples/showcase.qvform: the designer's default form as
# File > Save writes it. The designer's tests check that the file is current.
#   scripts/update-samples.sh
# BUILD_DIR names the build (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BUILD_DIR:-build}/tests/apps/designer/designer_tests
[ -x "$bin" ] || { echo "$bin is not built" >&2; exit 2; }
QV_UPDATE_SAMPLES=1 QT_QPA_PLATFORM=offscreen "$bin" \
    --gtest_filter='DesignerFilesTest.TheDefaultFormSavedOpenedAndSavedAgainIsByteIdentical'
echo "wrote resources/samples/showcase.qvform"
