#!/usr/bin/env bash
# scripts/derive-source-entries on made-up apt folders: the machine's own "deb" entries come back
# as "deb-src" entries in both formats, existing source entries are left alone, and a machine
# without package sources is an error.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/derive-source-entries
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fresh() { rm -rf "$work/apt"; mkdir -p "$work/apt/sources.list.d"; }

# deb822 stanzas: a "deb" stanza is copied as "deb-src", a "deb-src"-free other type is not.
fresh
cat >"$work/apt/sources.list.d/machine.sources" <<'SRC'
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm
Components: main

Types: debx
URIs: http://other.example/x
Suites: y
Components: z
SRC
written=$("$script" "$work/apt") || fail "deb822: exit status"
[ "$written" = "$work/apt/sources.list.d/melvisk-src.sources" ] || fail "deb822: wrote '$written'"
expected=$'Types: deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm\nComponents: main'
[ "$(cat "$work/apt/sources.list.d/melvisk-src.sources" 2>/dev/null)" = "$expected" ] ||
  fail "deb822: entries were: $(cat "$work/apt/sources.list.d/melvisk-src.sources" 2>/dev/null)"

# One-line entries, options kept, comments and deb-src-less other lines ignored.
fresh
printf '%s\n' '# deb http://commented.example/ bookworm main' \
  'deb [signed-by=/k.gpg] http://mirror.example/debian bookworm main' >"$work/apt/sources.list"
"$script" "$work/apt" >/dev/null || fail "one-line: exit status"
[ "$(cat "$work/apt/sources.list.d/melvisk-src.list" 2>/dev/null)" = \
  'deb-src [signed-by=/k.gpg] http://mirror.example/debian bookworm main' ] || fail "one-line: entries"

# Source entries that exist already: nothing is written.
fresh
printf 'Types: deb deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm\nComponents: main\n' \
  >"$work/apt/sources.list.d/machine.sources"
written=$("$script" "$work/apt") || fail "existing: exit status"
[ -z "$written" ] && [ -z "$(ls "$work/apt/sources.list.d" | grep melvisk)" ] || fail "existing: wrote '$written'"

# No package sources at all.
fresh
"$script" "$work/apt" >/dev/null 2>&1 && fail "empty: should fail"

[ $failures = 0 ] && echo "derive-source-entries: all cases passed"
exit $failures
