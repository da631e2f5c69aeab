#!/usr/bin/env bash
# The program folder holds the programs as a user installs them: every .exe and .dll without
# debug information (the build tree keeps the unstripped copies for debugging).
#   program_folder_stripped_test.sh <program folder> <objdump>
set -uo pipefail
folder=${1:?program folder}
objdump=${2:?objdump}
shopt -s nullglob nocaseglob
programs=("$folder"/*.exe "$folder"/*.dll)
[ ${#programs[@]} -gt 0 ] || { echo "FAIL: no programs in $folder"; exit 1; }
failures=0
for program in "${programs[@]}"; do
  if "$objdump" -h "$program" | grep -q '\.debug_'; then
    echo "FAIL: $(basename "$program") carries debug information"
    failures=$((failures + 1))
  fi
done
[ $failures = 0 ] && echo "program folder: ${#programs[@]} programs, all stripped"
exit $failures
