#!/usr/bin/env bash
# Makes the static libraries the Windows build links, once, in a cache folder outside the
# checkout: Qt 6.4.2 (Core, Gui, Widgets, PrintSupport) and libexif and libxlsxwriter, each
# cross-built with Debian's mingw-w64 GCC from Debian's own sources; zlib is Debian's
# libz-mingw-w64-dev. Qt is taken ready-made from $KORLAVO_QT_WINDOWS, or from the packed build in
# ../shared/toolchains, where either is there.
# Usage: build-libraries.sh CACHE; afterwards CACHE/qt and CACHE/libraries are the prefixes.
set -euo pipefail
cache=$(realpath -m "$1")
source_root=$(cd "$(dirname "$0")/../.." && pwd)
toolchain=$source_root/cmake/mingw-w64.cmake
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
mkdir -p "$cache/sources"

# apt-get source with a deb-src line of the machine's own archive in a private list, so the
# machine's sources stay as they are.
fetch_source() {
    local package=$1 apt=$cache/apt
    if [[ ! -f $apt/updated ]]; then
        mkdir -p "$apt/lists/partial"
        local uri
        uri=$(sed -n -E 's/^URIs: *([^ ]+).*/\1/p; s/^deb +(\[[^]]*\] +)?([^ ]+).*/\2/p' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
            /etc/apt/sources.list.d/*.list 2>/dev/null | head -1 || true)
        echo "deb-src $uri bookworm main" >"$apt/sources.list"
        apt_private update
        touch "$apt/updated"
    fi
    (cd "$cache/sources" && apt_private source --download-only "$package" &&
        dpkg-source -x "$(ls -t "$package"_*.dsc | head -1)")
}
apt_private() {
    apt-get -o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=- \
        -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache" \
        -o APT::Sandbox::User=root -q "$@"
}
source_folder() {
    find "$cache/sources" -maxdepth 1 -type d -name "$1-*" | sort | tail -1
}

qt_prefix=$cache/qt
if [[ -n ${KORLAVO_QT_WINDOWS:-} ]]; then
    ln -sfn "$(realpath "$KORLAVO_QT_WINDOWS")" "$qt_prefix"
elif [[ ! -f $qt_prefix/lib/cmake/Qt6/Qt6Config.cmake ]]; then
    packed=$source_root/../shared/toolchains/qt-6.4.2-mingw-w64-static.tar.zst
    rm -rf "$qt_prefix"
    if [[ -f $packed ]]; then
        tar --zstd -xf "$packed" -C "$cache"
        mv "$cache/qt-6.4.2-mingw-w64-static" "$qt_prefix"
    else
        # About half an hour on two idle cores.
        [[ -n $(source_folder qt6-base) ]] || fetch_source qt6-base
        "$source_root/packaging/windows/configure-qtbase.sh" "$(source_folder qt6-base)" \
            "$cache/qt-build" "$qt_prefix"
        cmake --build "$cache/qt-build" --parallel "$jobs"
        cmake --install "$cache/qt-build"
        rm -rf "$cache/qt-build"
    fi
fi

libraries=$cache/libraries
if [[ ! -f $libraries/lib/libexif.a ]]; then
    [[ -n $(source_folder libexif) ]] || fetch_source libexif
    # Debian's sources come without the generated configure script.
    (cd "$(source_folder libexif)" && [[ -x configure ]] || autoreconf -fi >/dev/null 2>&1)
    build=$cache/libexif-build
    rm -rf "$build" && mkdir -p "$build"
    (cd "$build" && "$(source_folder libexif)/configure" --host=x86_64-w64-mingw32 \
        --prefix="$libraries" --enable-static --disable-shared --disable-nls --disable-docs \
        CC=x86_64-w64-mingw32-gcc-posix >/dev/null &&
        make -j"$jobs" >/dev/null && make install >/dev/null)
    rm -rf "$build"
fi
if [[ ! -f $libraries/lib/libxlsxwriter.a ]]; then
    [[ -n $(source_folder libxlsxwriter) ]] || fetch_source libxlsxwriter
    # The bundled minizip; zlib from libz-mingw-w64-dev.
    cmake -S "$(source_folder libxlsxwriter)" -B "$cache/libxlsxwriter-build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$libraries" -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF \
        -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF >/dev/null
    cmake --build "$cache/libxlsxwriter-build" --parallel "$jobs" >/dev/null
    cmake --install "$cache/libxlsxwriter-build" >/dev/null
    rm -rf "$cache/libxlsxwriter-build"
fi
