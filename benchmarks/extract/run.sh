#!/usr/bin/env bash
# Extraction benchmark (not a test): extracts one generated archive of about 200 MB (a few
# thousand deflated files) with extractZip, natively and under Wine, and with `unzip -o -q`,
# each into a fresh folder, best of RUNS runs; prints the times and extractZip's speed as a
# fraction of unzip's.
#   bash benchmarks/extract/run.sh            (ARCHIVE_MB=200 RUNS=3 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_ROOT:-$here/build}
runs=${RUNS:-3}
archive_mb=${ARCHIVE_MB:-200}
work=$(mktemp -d /tmp/melvisk-extract-bench.XXXXXX)
prefix=$work/prefix
cleanup() {
  [ -d "$prefix" ] && WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== building (release, no sanitizers)"
cmake -S "$here" -B "$build/bench-native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELVISK_SANITIZE=OFF >/dev/null
cmake --build "$build/bench-native" --target extract_benchmark >/dev/null
cmake -S "$here" -B "$build/bench-win64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$build/bench-win64" --target extract_benchmark >/dev/null

mkdir -p "$work/data"
archive=$work/data/archive.zip
echo "== generating the archive"
python3 "$here/benchmarks/extract/make_archive.py" "$archive" $((archive_mb * 1024 * 1024))
unpacked=$(unzip -l "$archive" | tail -1 | awk '{print $1}')
echo "unpacked: $((unpacked / 1000000)) MB"

seconds_now() { date +%s.%N; }
best_of() { sort -g | head -1; }

time_unzip() {
  rm -rf "$work/data/out"
  local start end
  start=$(seconds_now)
  unzip -o -q "$archive" -d "$work/data/out"
  end=$(seconds_now)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }' 
}
time_native() {
  rm -rf "$work/data/out"
  "$build/bench-native/benchmarks/extract/extract_benchmark" "$archive" "$work/data/out" | awk '$1 == "ok" {print $2}'
}
time_wine() {
  rm -rf "$work/data/out"
  WINEPREFIX=$prefix WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 /usr/lib/wine/wine64 \
    'D:\benchmarks\extract\extract_benchmark.exe' 'E:\archive.zip' 'E:\out' | tr -d '\r' | awk '$1 == "ok" {print $2}'
}

# A throwaway prefix without Z:; E: is the benchmark's data folder only.
"$here/tests/wine/prepare-prefix" "$prefix" "$build/bench-win64"
ln -sfn "$work/data" "$prefix/dosdevices/e:"

unzip_times=() native_times=() wine_times=()
for ((i = 0; i < runs; i++)); do
  unzip_times+=("$(time_unzip)")
  native_times+=("$(time_native)")
  wine_times+=("$(time_wine)")
done
rm -rf "$work/data/out"
u=$(printf '%s\n' "${unzip_times[@]}" | best_of)
n=$(printf '%s\n' "${native_times[@]}" | best_of)
w=$(printf '%s\n' "${wine_times[@]}" | best_of)
echo "== best of $runs (seconds): unzip $u, extractZip native $n, extractZip under Wine $w"
printf 'all runs: unzip %s | native %s | wine %s\n' "${unzip_times[*]}" "${native_times[*]}" "${wine_times[*]}"
awk -v u="$u" -v n="$n" -v w="$w" 'BEGIN {
  printf "speed relative to unzip: native %.2f, under Wine %.2f (goal natively: at least 0.90)\n", u / n, u / w }' 
