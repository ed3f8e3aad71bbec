#!/bin/sh
# Installs what building, running and testing need on Debian (run as root).
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    ca-certificates g++ make cmake qt6-base-dev libgl-dev zlib1g-dev \
    fonts-crosextra-carlito fonts-noto-color-emoji fonts-noto-core fonts-noto-cjk \
    libbenchmark-dev openssl clang-format nodejs nginx xvfb xauth libthai0 unicode-data iso-codes
