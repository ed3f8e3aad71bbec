#!/bin/sh
# Installs what is needed, checks the layout and the formatting, builds everything (tests and
# benchmarks) with warnings as errors, and runs every test. CI runs this. Each step stops the
# script when it fails.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian-tests.sh
./scripts/check-layout.sh
./scripts/check-format.sh
# Real prose in every script, which the layout bounds must take (tst_real_prose), checked against
# pinned hashes.
node scripts/fetch-real-prose.js build/real-prose
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZOZADO_WARNINGS_AS_ERRORS=ON \
    -DZOZADO_REAL_PROSE_DIR="$PWD/build/real-prose"
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
