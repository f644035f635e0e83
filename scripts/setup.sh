#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, test and run.
# Idempotent: when everything is already installed it returns at once.
set -euo pipefail

PAQUETES=(
  g++ cmake ninja-build ccache pkg-config make clang-format
  qt6-base-dev qt6-charts-dev qt6-datavisualization-dev qt6-declarative-dev
  libqt6sql6-sqlite libqt6sql6-ibase qt6-qpa-plugins
  libgl-dev libegl-dev libgl1-mesa-dri xvfb xauth
  firebird3.0-server-core firebird3.0-utils firebird-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsuitesparse-dev libblas-dev liblapack-dev libopenblas0-serial
  openmpi-bin libopenmpi-dev
  imagemagick x11-apps
  qt6-translations-l10n
)
# make fuzz: clang con libFuzzer.
if [ "${1:-}" = "--fuzz" ]; then
  PAQUETES+=(clang libclang-rt-14-dev)
fi

faltan=()
for p in "${PAQUETES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando paquetes: ${faltan[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
