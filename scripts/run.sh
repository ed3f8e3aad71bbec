#!/bin/sh
# Installs what building and running need, builds the program and starts it.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target zerore-zozado
exec ./build/zerore-zozado
