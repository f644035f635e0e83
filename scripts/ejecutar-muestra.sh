#!/usr/bin/env bash
# Ejecuta Vanteo sin ventanas con el guion de muestra (muestras/) y muestra los
# informes que escribe y su registro.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
vanteo=$(realpath "${1:-$raiz/build/bin/vanteo}")
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
mkdir -p "$trabajo/run"
cp "$raiz"/muestras/* "$trabajo/run/"
cd "$trabajo/run"
"$vanteo" muestra guion-muestra.mcl
estado=$?
for f in cargas presiones caudales edades presiones-09h; do
  [ -f "$f.txt" ] || continue
  echo "== $f.txt"
  cat "$f.txt"
done
echo "== MCL_LOG.txt"
cat ../MCL_LOG.txt
exit $estado
