#!/usr/bin/env bash
# scripts/fetch-source-package against stand-in apt-cache, apt-get and dpkg-source on PATH: the
# newest version whose files can't be fetched gives way to an older one, a second run fetches
# nothing, and when no version can be had the error names the package, the versions tried and
# apt's own last error.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/fetch-source-package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bin=$work/bin
mkdir -p "$bin"
# The versions apt knows, in the order apt-cache lists them (not sorted), and which of them the
# stand-in mirror serves, come from the environment.
cat >"$bin/apt-cache" <<'SH'
#!/usr/bin/env bash
[ "$1" = showsrc ] || exit 100
for v in $STANDIN_VERSIONS; do printf 'Package: %s\nVersion: %s\n\n' "$2" "$v"; done
SH
cat >"$bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STANDIN_LOG"
[ "$1" = source ] || exit 100
want=${!#}
pkg=${want%%=*}; version=${want#*=}
for v in $STANDIN_SERVED; do
  if [ "$v" = "$version" ]; then
    plain=${version#*:}
    echo "dsc of $pkg $version" >"${pkg}_${plain}.dsc"
    echo "tarball" >"${pkg}_${plain%-*}.orig.tar.xz"
    exit 0
  fi
done
echo "E: Failed to fetch http://mirror.invalid/pool/${pkg}_${version}.dsc  404  Not Found"
echo "E: Failed to fetch some archives."
exit 100
SH
cat >"$bin/dpkg-source" <<'SH'
#!/usr/bin/env bash
out=${!#}
mkdir -p "$out/contrib" && cp "${@: -2:1}" "$out/contrib/from.dsc"
SH
chmod +x "$bin"/*
export PATH=$bin:$PATH STANDIN_LOG=$work/apt.log

# The security update's files are missing: the main archive's version is taken.
rm -rf "$work/src" "$STANDIN_LOG"
folder=$(STANDIN_VERSIONS='1:1.2.13.dfsg-1 1:1.2.13.dfsg-1+deb12u1 1:1.2.11.dfsg-4' \
  STANDIN_SERVED='1:1.2.13.dfsg-1 1:1.2.11.dfsg-4' "$script" zlib "$work/src" 2>"$work/err") ||
  fail "fallback: exit status ($(cat "$work/err"))"
[ "$folder" = "$work/src/zlib-1.2.13.dfsg" ] || fail "fallback: folder '$folder'"
grep -q '1:1.2.13.dfsg-1$' "$folder/contrib/from.dsc" 2>/dev/null || fail "fallback: unpacked the wrong version"
[ "$(grep -c 'source' "$STANDIN_LOG")" = 2 ] || fail "fallback: asked for $(cat "$STANDIN_LOG")"
head -n1 "$STANDIN_LOG" | grep -q 'zlib=1:1.2.13.dfsg-1+deb12u1$' || fail "fallback: newest not tried first"
ls "$work/src"/zlib_1.2.13.dfsg-1.dsc >/dev/null 2>&1 || fail "fallback: fetched files not kept"
[ -z "$(ls -d "$work/src"/*fetch* 2>/dev/null)" ] || fail "fallback: attempt folders left behind"

# A second run takes the unpacked folder and asks apt nothing.
: >"$STANDIN_LOG"
again=$(STANDIN_VERSIONS='1:1.2.13.dfsg-1' STANDIN_SERVED='' "$script" zlib "$work/src") || fail "again: exit status"
[ "$again" = "$folder" ] || fail "again: folder '$again'"
[ ! -s "$STANDIN_LOG" ] || fail "again: fetched again: $(cat "$STANDIN_LOG")"

# Nothing can be had: the message says what was tried and what apt said.
rm -rf "$work/src"
STANDIN_VERSIONS='2.0-1 2.1-1' STANDIN_SERVED='' "$script" libjpeg-turbo "$work/src" >/dev/null 2>"$work/err" &&
  fail "none: should fail"
last=$(tail -n1 "$work/err")
for part in 'libjpeg-turbo' '2.1-1 2.0-1' 'libjpeg-turbo_2.0-1.dsc  404  Not Found'; do
  [[ $last == *"$part"* ]] || fail "none: message lacks '$part': $last"
done
[ -z "$(ls -A "$work/src" 2>/dev/null)" ] || fail "none: left $(ls -A "$work/src")"

# apt knows no version at all (no source entries): said so, not a bare failure.
STANDIN_VERSIONS='' "$script" zlib "$work/src" >/dev/null 2>"$work/err" && fail "unknown: should fail"
grep -q 'no source version' "$work/err" || fail "unknown: message was $(cat "$work/err")"

[ $failures = 0 ] && echo "fetch-source-package: all cases passed"
exit $failures
