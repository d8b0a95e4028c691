#!/bin/sh
# Fails when an option the program's --help lists is missing from its manual
# page, so that the page does not fall behind the program.
#   check-options.sh PAGE PROGRAM [ARGUMENT...]
set -eu
page=$1
shift
missing=0
for option in $("$@" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
    if ! grep -qE -- "$escaped([^a-z\\]|\\\\f|\$)" "$page"; then
        echo "$page does not describe $option"
        missing=1
    fi
done
exit $missing
