#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds Korlavo, then either starts the program
# (./setup.sh run), runs every test (./setup.sh test), or builds everything with the address and
# undefined-behaviour sanitizers, runs every test under them and fuzzes the record file reader
# for a minute, the import readers and the photo loader for half a minute each and the label reader
# for twenty seconds (./setup.sh hardened), or builds
# the Qt-free core and its tests for 64-bit Windows and runs them under Wine
# (./setup.sh windows-core), or builds the program for 64-bit Windows with its installer,
# build-windows/Korlavo-<version>-setup.exe (./setup.sh windows), and tries that installer and
# the programs it installs under Wine (./setup.sh windows-check), or measures reels on photos
# rendered in 3D (./setup.sh bench3d).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
if [[ $mode != run && $mode != test && $mode != hardened && $mode != windows-core &&
    $mode != windows && $mode != windows-check && $mode != bench3d ]]; then
    echo "usage: $0 run|test|hardened|windows-core|windows|windows-check|bench3d" >&2
    exit 2
fi

if [[ $mode == windows-core ]]; then
    packages=(cmake g++-mingw-w64-x86-64-posix wine64 googletest)
else
    packages=(
        build-essential cmake pkg-config gettext
        qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-ipafont-gothic libx11-dev
        libcups2-dev libzxing-dev libxlsxwriter-dev libexif-dev libgtest-dev libbenchmark-dev
        locales
    )
fi
# The Windows build cross-builds Qt and the other libraries from Debian's sources (Qt only where
# no build of it is at hand), renders the help's drawing and the icons, and makes the installer;
# its check runs the programs under Wine on a screen of Xvfb's own, prints through a CUPS
# scheduler of its own onto a PDF printer, and compares krlv with the Linux one.
[[ $mode == windows || $mode == windows-check ]] &&
    packages+=(g++-mingw-w64-x86-64-posix wine64 nsis libz-mingw-w64-dev librsvg2-bin python3-pil
        autoconf automake libtool autopoint ninja-build zstd)
[[ $mode == windows-check ]] &&
    packages+=(xvfb x11-utils xdotool cups cups-filters ghostscript poppler-utils)
# Tests print through a CUPS scheduler of their own and read the PDF back, print on the Brother
# QL and Dymo LabelWriter drivers and read the printers' bytes, and read workbooks back with
# openpyxl.
[[ $mode == test || $mode == hardened ]] &&
    packages+=(desktop-file-utils cups poppler-utils python3-openpyxl printer-driver-ptouch
        printer-driver-dymo)
[[ $mode == hardened ]] && packages+=(clang libclang-rt-14-dev llvm)
# The benchmark renders its photos; the tests only read the few committed renders.
[[ $mode == bench3d ]] && packages+=(povray python3-pil)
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

# The tests read numbers under a locale whose decimal separator is a comma, and hear krlv
# speak Japanese under a Japanese one.
if [[ $mode == test || $mode == hardened ]]; then
    for name in de_DE ja_JP; do
        locale -a 2>/dev/null | grep -qix "$name.utf8" ||
            $sudo localedef -i "$name" -c -f UTF-8 "$name.UTF-8"
    done
fi

if [[ $mode == windows-core ]]; then
    cmake -S . -B build-windows-core -DCMAKE_BUILD_TYPE=Release -DKORLAVO_CORE_ONLY=ON \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
    cmake --build build-windows-core --parallel "$(nproc)"
    (cd build-windows-core && ctest --output-on-failure)
    exit 0
fi

if [[ $mode == windows || $mode == windows-check ]]; then
    cache=${KORLAVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korlavo-windows}
    packaging/windows/build-libraries.sh "$cache"
    PKG_CONFIG_LIBDIR=$cache/libraries/lib/pkgconfig cmake -S . -B build-windows \
        -DCMAKE_BUILD_TYPE=Release -DKORLAVO_BUILD_TESTS=OFF \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQT_WINDOWS_PREFIX="$cache/qt" \
        -DKORLAVO_WINDOWS_LIBRARIES="$cache/libraries" -DQT_HOST_PATH=/usr \
        -DCMAKE_PREFIX_PATH="$cache/qt;$cache/libraries"
    cmake --build build-windows --parallel "$(nproc)"
    [[ $mode == windows ]] && exit 0
    # The Linux krlv whose output krlv.exe must match, built apart from the Linux build.
    cmake -S . -B build-windows/linux-krlv -DCMAKE_BUILD_TYPE=Release -DKORLAVO_BUILD_TESTS=OFF
    cmake --build build-windows/linux-krlv --parallel "$(nproc)" --target krlv
    exec packaging/windows/check-under-wine.sh build-windows/Korlavo-*-setup.exe \
        build-windows/linux-krlv/tools/krlv/krlv build-windows/check
fi

if [[ $mode == hardened ]]; then
    cmake -S . -B build-hardened -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DKORLAVO_SANITIZE=ON -DKORLAVO_FUZZ=ON
    cmake --build build-hardened --parallel "$(nproc)"
    # Up to LLVM 16 the runtime's __tls_get_addr interceptor may take a heap block for a
    # thread's TLS and crash the leak check at exit ("Tracer caught signal 11") after a test
    # has passed; the leak check finds the blocks through glibc's own pointers without it.
    export ASAN_OPTIONS=intercept_tls_get_addr=0
    (cd build-hardened &&
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")
    # New inputs go to scratch folders; the checked-in corpora are only read.
    found=$(mktemp -d)
    trap 'rm -rf "$found"' EXIT
    mkdir "$found/record" "$found/json" "$found/csv" "$found/label" "$found/photo"
    build-hardened/fuzz/record_file_fuzzer -max_total_time=60 -max_len=8192 \
        -dict=fuzz/record.dict -print_final_stats=1 "$found/record" fuzz/corpus
    build-hardened/fuzz/json_import_fuzzer -max_total_time=30 -max_len=8192 \
        -dict=fuzz/json.dict -print_final_stats=1 "$found/json" fuzz/json-corpus
    build-hardened/fuzz/csv_import_fuzzer -max_total_time=30 -max_len=8192 \
        -dict=fuzz/csv.dict -print_final_stats=1 "$found/csv" fuzz/csv-corpus
    build-hardened/fuzz/label_content_fuzzer -max_total_time=20 -max_len=4096 \
        -dict=fuzz/label.dict -print_final_stats=1 "$found/label" fuzz/label-corpus
    # Qt's decoders may take up to the loader's 512 MiB for one picture.
    QT_QPA_PLATFORM=offscreen build-hardened/fuzz/photo_loader_fuzzer -max_total_time=30 \
        -max_len=16384 -rss_limit_mb=4096 -print_final_stats=1 "$found/photo" fuzz/photo-corpus
    exit 0
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"

if [[ $mode == run ]]; then
    exec build/src/app/korlavo
fi
if [[ $mode == bench3d ]]; then
    exec build/bench/photo3d_bench
fi
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
