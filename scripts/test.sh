#!/bin/sh
# Installs what is needed, checks the layout and the formatting, builds everything (tests and
# benchmarks) with warnings as errors, and runs every test. CI runs this.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
./scripts/check-layout.sh
./scripts/check-format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZOZADO_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
