#!/bin/sh
# Installs what the tests and benchmarks need on Debian, on top of what building and running need
# (run as root). nginx comes as a program only: no web server is left running or enabled.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
export DEBIAN_FRONTEND=noninteractive
# Google Benchmark, certificates for the TLS tests, the formatting check, the tests' HTTP/2 server,
# Unicode's data files with the generator of the character tables, and translated names in every
# script.
apt-get install -y --no-install-recommends \
    libbenchmark-dev openssl clang-format nodejs unicode-data python3 iso-codes

# The tests start nginx themselves, in the foreground on loopback ports. Debian's package would
# start it as a service on port 80 and enable it at boot: a policy-rc.d that answers 101 ("not
# now") keeps invoke-rc.d and deb-systemd-invoke from starting it, and the service is disabled
# afterwards. An nginx that was already installed is left as its owner set it up.
if [ "$(dpkg-query -W -f='${db:Status-Status}' nginx 2>/dev/null || true)" != installed ]; then
    policy=/usr/sbin/policy-rc.d
    saved=/usr/sbin/policy-rc.d.zozado-saved
    restore_policy() {
        rm -f "$policy"
        if [ -e "$saved" ]; then mv "$saved" "$policy"; fi
    }
    if [ -e "$policy" ]; then mv "$policy" "$saved"; fi
    trap restore_policy EXIT
    trap 'exit 1' INT TERM HUP
    printf '#!/bin/sh\n# Written by scripts/setup-debian-tests.sh while it installs nginx.\nexit 101\n' >"$policy"
    chmod 755 "$policy"
    apt-get install -y --no-install-recommends nginx
    restore_policy
    trap - EXIT INT TERM HUP
    if command -v systemctl >/dev/null 2>&1; then
        systemctl disable --quiet nginx.service
    elif command -v update-rc.d >/dev/null 2>&1; then
        update-rc.d nginx disable
    fi
fi
