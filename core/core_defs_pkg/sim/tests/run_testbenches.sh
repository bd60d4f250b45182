#!/usr/bin/env bash
# Runs each test-bench program in turn with its report shown, then says in one line how many
# passed and which failed; the status is 1 when any failed.
# Usage: run_testbenches.sh [EMULATOR [ARGUMENT]...] -- PROGRAM...
set -uo pipefail

emulator=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  emulator+=("$1")
  shift
done
if [ $# -eq 0 ]; then
  sed -n '4p' "$0" >&2
  exit 2
fi
shift

failed=()
for program in "$@"; do
  "${emulator[@]}" "$program"
  status=$?
  [ "$status" -eq 0 ] || failed+=("$(basename "$program") (exit status $status)")
done

summary="$(($# - ${#failed[@]})) of $# test-bench programs passed"
if [ ${#failed[@]} -eq 0 ]; then
  echo "$summary"
  exit 0
fi
list=$(printf ', %s' "${failed[@]}")
echo "$summary; failed: ${list#, }"
exit 1
