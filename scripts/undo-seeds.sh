#!/usr/bin/env bash
# Runs the designer's undo property test over many more seeds than the suite
# does: scripts/undo-seeds.sh [SEEDS] [FIRST_SEED] (default 5000 from 1000).
set -euo pipefail
cd "$(dirname "$0")/.."
./dev build >/dev/null
QT_QPA_PLATFORM=offscreen QV_UNDO_SEEDS=${1:-5000} QV_UNDO_FIRST_SEED=${2:-1000} \
    build/tests/apps/designer/designer_tests --gtest_filter='DesignerUndoPropertyTest.*'
