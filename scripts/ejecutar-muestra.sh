#!/usr/bin/env bash
# Ejecuta Vanteo sin ventanas sobre la red de muestra y muestra el informe.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
vanteo=$(realpath "${1:-$raiz/build/bin/vanteo}")
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
mkdir -p "$trabajo/run"
cp "$raiz"/muestras/* "$trabajo/run/"
cd "$trabajo/run"
"$vanteo" red-muestra.vnt guion-muestra.mcl
estado=$?
for f in *.txt; do
  [ -f "$f" ] || continue
  echo "== $f"; cat "$f"
done
[ -f ../MCL_LOG.txt ] && { echo "== MCL_LOG.txt"; cat ../MCL_LOG.txt; }
exit $estado
