#!/usr/bin/env bash
# Fetches Debian's source packages of zlib (for its minizip) and libjpeg-turbo into DEPS_ROOT/src,
# and builds libjpeg-turbo for both MinGW targets into DEPS_ROOT/<triple>/{include,lib}. minizip
# is compiled by each build itself from the same zlib source, so native and Windows builds share
# it. Nothing of their source enters the repo.
set -euo pipefail

deps_root=${1:?deps folder}
here=$(cd "$(dirname "$0")" && pwd)
fetch=$here/../scripts/fetch-source-package
src_root=$deps_root/src

"$fetch" zlib "$src_root" >/dev/null
jpeg_src=$("$fetch" libjpeg-turbo "$src_root")

for arch in x86_64 i686; do
  prefix=$deps_root/$arch-w64-mingw32
  if [ ! -f "$prefix/lib/libjpeg.a" ]; then
    build=$deps_root/build-jpeg-$arch
    rm -rf "$build"
    cmake -S "$jpeg_src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" --target install >/dev/null
    rm -rf "$build"
  fi
done
echo "MinGW dependencies ready in $deps_root"
