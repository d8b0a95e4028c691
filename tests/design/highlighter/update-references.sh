#!/usr/bin/env bash
# Regenerates the reference outputs from the fixtures in input/ with a built
# qvhtml. Review the diff before committing it.
#   tests/design/highlighter/update-references.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
qvhtml="$build/apps/qvhtml/qvhtml"
[ -x "$qvhtml" ] || { echo "no qvhtml in $build; build it first" >&2; exit 2; }

# Keep in step with Highlighted in references.cmake.
highlighted=(caption)

cd "$here/input"
for input in *.html; do
    name="$(basename "$input" .html)"
    "$qvhtml" tokens "$input" >"$here/reference/$name.ref"
    if [[ " ${highlighted[*]} " == *" $name "* ]]; then
        "$qvhtml" highlight --color=always "$input" >"$here/reference/$name.ansi.ref"
        "$qvhtml" highlight --html "$input" >"$here/reference/$name.page.ref"
    fi
done
echo "references updated in $here/reference"
