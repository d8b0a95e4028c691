#!/usr/bin/env bash
# Checks an installed copy against its prefix alone, with no path into a build
# folder: qvdesigner finds the package module, the Qt Designer plug-in loads
# from Qt's plug-in folder under the prefix and offers the 15 widgets, and the
# example form builds as an outside project with find_package(QVHTMLWidgets)
# and draws a picture that is not blank.
#   check-install.sh --build BUILD_DIR LISTER   install BUILD_DIR into a
#                     temporary prefix, check it, uninstall it and check that
#                     no file is left
#   check-install.sh --prefix PREFIX LISTER     check what is installed there
#                     (the Debian packages install to /usr)
# LISTER is the list_designer_plugin program, which prints the widgets of a
# Qt Designer plug-in file.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:?usage: check-install.sh --build BUILD_DIR LISTER | --prefix PREFIX LISTER}
where=${2:?}
lister=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset LD_LIBRARY_PATH QT_PLUGIN_PATH
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "check-install: $*" >&2
    exit 1
}

case $mode in
--build)
    build_dir=$(cd "$where" && pwd)
    prefix=$work/prefix
    # The record of an earlier install (which the uninstall target reads)
    # is put back afterwards.
    if [ -f "$build_dir/install_manifest.txt" ]; then
        cp "$build_dir/install_manifest.txt" "$work/manifest"
        trap 'mv "$work/manifest" "$build_dir/install_manifest.txt"; rm -rf "$work"' EXIT
    fi
    cmake --install "$build_dir" --prefix "$prefix" >/dev/null
    ;;
--prefix)
    build_dir=""
    prefix=$where
    ;;
*) fail "unknown mode $mode" ;;
esac

# Qt's plug-in folder, as Qt names it, under the prefix.
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qt_prefix=$(qtpaths6 --query QT_INSTALL_PREFIX)
plugin=$prefix/${qt_plugins#"$qt_prefix"/}/designer/libqvhtmlqtdesigner.so

# Every library the installed binaries load is found, and none in a build
# folder.
for binary in "$prefix/bin/qvdesigner" "$prefix/bin/qvhtml" "$plugin"; do
    [ -f "$binary" ] || fail "$binary is not installed"
    libraries=$(ldd "$binary")
    if grep -q "not found" <<<"$libraries"; then
        fail "$binary misses libraries: $(grep "not found" <<<"$libraries")"
    fi
    if [ -n "$build_dir" ] && grep -qF "$build_dir" <<<"$libraries"; then
        fail "$binary loads from the build folder: $(grep -F "$build_dir" <<<"$libraries")"
    fi
done

# The designer loads the package from the prefix without being told where.
packages=$("$prefix/bin/qvdesigner" --list-packages)
grep -qE "^$prefix/lib[^[:space:]]*/qvhtml/libdclqvhtml190\.so	QV HTML" <<<"$packages" ||
    fail "qvdesigner did not load the package from $prefix: $packages"
echo "qvdesigner loads: $packages"

# The plug-in loads from Qt's plug-in folder and offers the 15 widgets.
widgets=$("$lister" "$plugin")
[ "$(grep -c '^QV::QtDesigner::QVHTML' <<<"$widgets")" -eq 15 ] ||
    fail "the plug-in offers $(wc -l <<<"$widgets") widgets: $widgets"
echo "the plug-in at $plugin offers 15 widgets"

# The example form, copied out of the source tree, builds against the prefix
# and draws its window.
cp -r "$source_dir/examples/qtdesigner-form" "$work/form"
cmake -S "$work/form" -B "$work/form-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/form-build" >/dev/null
"$work/form-build/qtdesigner_form" "$work/form.png"
colours=$(convert "$work/form.png" -format '%k' info:)
[ "$colours" -gt 16 ] || fail "the example form drew a blank picture ($colours colours)"
if [ -n "$build_dir" ] && ldd "$work/form-build/qtdesigner_form" | grep -qF "$build_dir"; then
    fail "the example form loads from the build folder"
fi
echo "the example form builds against $prefix and draws $colours colours"

if [ -n "$build_dir" ]; then
    cmake --build "$build_dir" --target uninstall >/dev/null
    left=$(find "$prefix" -type f)
    [ -z "$left" ] || fail "uninstalling left files behind: $left"
    echo "uninstalling leaves no file behind"
fi
