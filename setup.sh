#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds Korlavo in Release, then either starts
# the program (./setup.sh run) or runs every test (./setup.sh test).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
if [[ $mode != run && $mode != test ]]; then
    echo "usage: $0 run|test" >&2
    exit 2
fi

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic libx11-dev
    libgtest-dev libbenchmark-dev locales
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
sudo=""
[[ $(id -u) -eq 0 ]] || sudo=sudo
if ((${#missing[@]})); then
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests read numbers under a locale whose decimal separator is a comma.
if [[ $mode == test ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"

if [[ $mode == run ]]; then
    exec build/src/app/korlavo
fi
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
