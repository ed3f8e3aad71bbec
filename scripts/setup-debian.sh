#!/bin/sh
# Installs what building and running the program need on Debian (run as root). The tests need
# more, which scripts/setup-debian-tests.sh installs.
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get update
# The compiler and build tools; Qt 6 Widgets, Network and Test; zlib; fontconfig; the fonts that
# the program and the tests lay text out with; Thai word breaks; a virtual X display for a machine
# without one.
apt-get install -y --no-install-recommends \
    ca-certificates g++ make cmake qt6-base-dev libgl-dev zlib1g-dev libfontconfig-dev \
    fonts-crosextra-carlito fonts-noto-color-emoji fonts-noto-core fonts-noto-cjk libthai0 \
    xvfb xauth
