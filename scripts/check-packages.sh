#!/usr/bin/env bash
# Makes the Debian packages (./dev package), installs them with apt, checks
# the installed copy as scripts/check-install.sh does, removes them again and
# checks that none of their files is left. Needs root, and the
# list_designer_plugin program of a test build.
#   check-packages.sh LISTER
set -euo pipefail
cd "$(dirname "$0")/.."
lister=$(realpath "${1:?usage: check-packages.sh LISTER}")
if [ "$(id -u)" -ne 0 ]; then
    echo "check-packages: needs root to install the packages; skipped" >&2
    exit 0
fi
packages=(libqvhtmlwidgets19 libqvhtmlwidgets-dev qvhtml-designer qvhtml-qtdesigner-plugin)

./dev package >/dev/null
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq ./build-package/*.deb >/dev/null
files=$(dpkg -L "${packages[@]}" | sort -u)
status=0
scripts/check-install.sh --prefix /usr "$lister" || status=$?
apt-get remove -y -qq --purge "${packages[@]}" >/dev/null
left=""
while read -r file; do
    if [ -f "$file" ]; then left+="$file "; fi
done <<<"$files"
[ -z "$left" ] || { echo "check-packages: removing the packages left $left" >&2; exit 1; }
[ $status -eq 0 ] || exit $status
echo "the Debian packages install, work from /usr and remove without a trace"
