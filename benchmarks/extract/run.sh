#!/usr/bin/env bash
# Extraction benchmark (not a test): extracts two generated archives, one of about 200 MB in a
# few thousand deflated files and one of four entries of 200 MB each, with extractZip natively and
# under Wine (worker count decided by the machine, and with one worker), and with `unzip -o -q`,
# each into a fresh folder, RUNS times; prints the median times, the worker counts and
# extractZip's speed relative to unzip's (native unzip in both cases). It also prints what each
# file-system call of one extracted file costs under Wine.
#   bash benchmarks/extract/run.sh            (ARCHIVE_MB=200 LARGE="4 200" RUNS=5 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_ROOT:-$here/build}
runs=${RUNS:-5}
archive_mb=${ARCHIVE_MB:-200}
large=${LARGE:-4 200}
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
cmake --build "$build/bench-win64" --target extract_benchmark file_calls_benchmark >/dev/null

mkdir -p "$work/data"
echo "== generating the archives"
python3 "$here/benchmarks/extract/make_archive.py" "$work/data/many.zip" $((archive_mb * 1024 * 1024))
# shellcheck disable=SC2086
python3 "$here/benchmarks/extract/make_archive.py" "$work/data/large.zip" --large $large

# A throwaway prefix without Z:; E: is the benchmark's data folder only. Its server stays up
# for the whole run, so no run pays for starting it.
"$here/tests/wine/prepare-prefix" "$prefix" "$build/bench-win64"
ln -sfn "$work/data" "$prefix/dosdevices/e:"
export WINEPREFIX=$prefix WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1

seconds_now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

time_unzip() { # archive
  rm -rf "$work/data/out"
  local start end
  start=$(seconds_now)
  unzip -o -q "$work/data/$1.zip" -d "$work/data/out"
  end=$(seconds_now)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
# Each prints "seconds workers".
time_native() { # archive, workers (0: the machine's choice)
  rm -rf "$work/data/out"
  "$build/bench-native/benchmarks/extract/extract_benchmark" "$work/data/$1.zip" "$work/data/out" "$2" |
    awk '$1 == "ok" {print $2, $3}'
}
time_wine() { # archive, workers
  rm -rf "$work/data/out"
  /usr/lib/wine/wine64 'D:\benchmarks\extract\extract_benchmark.exe' "E:\\$1.zip" 'E:\out' "$2" |
    tr -d '\r' | awk '$1 == "ok" {print $2, $3}'
}

echo "== machine: $(nproc) cores; load before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for archive in many large; do
  echo "== $archive.zip: $(unzip -l "$work/data/$archive.zip" | tail -1 | awk '{printf "%d files, %d MB unpacked", $2, $1 / 1000000}')"
  declare -A times=()
  declare -A workers=()
  for ((i = 0; i < runs; i++)); do
    times[unzip]+="$(time_unzip "$archive") "
    for way in native wine; do
      for count in 0 1; do
        read -r seconds used < <("time_$way" "$archive" "$count")
        times[$way$count]+="$seconds "
        workers[$way$count]=$used
      done
    done
  done
  u=$(printf '%s\n' ${times[unzip]} | median)
  printf '  %-30s median %6.3f s   runs: %s\n' "unzip" "$u" "${times[unzip]}"
  for key in native0 native1 wine0 wine1; do
    m=$(printf '%s\n' ${times[$key]} | median)
    printf '  %-30s median %6.3f s   %.2fx unzip   runs: %s\n' \
      "extractZip ${key%?} (${workers[$key]} workers)" "$m" "$(awk -v u="$u" -v m="$m" 'BEGIN { print u / m }')" \
      "${times[$key]}"
  done
  unset times workers
done
echo "== load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== one extracted file's calls under Wine (3000 files of 32 KB, 10 to a folder)"
rm -rf "$work/data/calls"
/usr/lib/wine/wine64 'D:\benchmarks\extract\file_calls_benchmark.exe' 'E:\calls' 3000 | tr -d '\r'
echo "goals: natively at least 2.5x unzip; under Wine at least 1.0x (native) unzip"
