#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzzers need (clang and its libFuzzer
# runtime for `make fuzz`); does nothing when all are there. The tests draw fontconfig's text
# with Bitstream Vera alone; DejaVu makes the machine's own "Monospace" another font, so that a
# test that leaned on the machine's fonts would fail here first.
set -eu
PACKAGES="libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfreetype-dev libcairo2-dev libutfcpp-dev
ttf-bitstream-vera fonts-dejavu-core googletest libgtest-dev cmake g++ make pkg-config gettext xvfb
xauth python3 clang libclang-rt-14-dev doxygen"
missing=""
for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing
