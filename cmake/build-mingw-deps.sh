#!/usr/bin/env bash
# Builds minizip (from zlib's Debian source package) and libjpeg-turbo (its Debian source package)
# for both MinGW targets, into DEPS_ROOT/<triple>/{include,lib}. Nothing of their source enters the repo.
set -euo pipefail

deps_root=${1:?deps folder}
here=$(cd "$(dirname "$0")" && pwd)
src_root=$deps_root/src
mkdir -p "$src_root"

fetch_source() { # package -> prints the unpacked folder
  local pkg=$1 dir
  dir=$(find "$src_root" -maxdepth 1 -type d -name "$pkg-*" | head -n1)
  if [ -z "$dir" ]; then
    (cd "$src_root" && apt-get source -q --download-only "$pkg" >/dev/null 2>&1 &&
      dpkg-source -q -x --skip-debianization "$(ls ${pkg}_*.dsc | head -n1)" >/dev/null 2>&1)
    dir=$(find "$src_root" -maxdepth 1 -type d -name "$pkg-*" | head -n1)
  fi
  [ -n "$dir" ] || { echo "could not fetch the source of $pkg" >&2; exit 1; }
  echo "$dir"
}

zlib_src=$(fetch_source zlib)
jpeg_src=$(fetch_source libjpeg-turbo)

for arch in x86_64 i686; do
  triple=$arch-w64-mingw32
  prefix=$deps_root/$triple
  mkdir -p "$prefix/include/minizip" "$prefix/lib"

  if [ ! -f "$prefix/lib/libminizip.a" ]; then
    obj=$(mktemp -d)
    for f in unzip ioapi iowin32; do
      $triple-gcc-posix -O2 -c "$zlib_src/contrib/minizip/$f.c" -o "$obj/$f.o"
    done
    $triple-ar rcs "$prefix/lib/libminizip.a" "$obj"/*.o
    cp "$zlib_src"/contrib/minizip/{unzip.h,ioapi.h,iowin32.h} "$prefix/include/minizip/"
    rm -rf "$obj"
  fi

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
