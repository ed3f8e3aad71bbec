#!/bin/sh
# Installs what building and running need, builds the program and starts it (under Xvfb when
# there is no display).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target zerore-zozado
# A machine without a display shows the window on a virtual one (Xvfb, installed above).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" ./build/zerore-zozado
fi
exec ./build/zerore-zozado
