#!/bin/sh
# Checks that every C++ file follows .clang-format (Debian's clang-format); --fix applies it.
set -eu
cd "$(dirname "$0")/.."
files=$(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = "--fix" ]; then
    # shellcheck disable=SC2086
    clang-format -i $files
else
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $files
fi
