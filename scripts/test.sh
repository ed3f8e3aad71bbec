#!/bin/sh
# Installs what is needed, builds everything (tests and benchmarks) and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
./scripts/check-layout.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
