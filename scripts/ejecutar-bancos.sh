#!/usr/bin/env bash
# Ejecuta todos los bancos de medida compilados en la carpeta dada.
set -euo pipefail
dir=${1:-build-bench/bench}
shopt -s nullglob
for b in "$dir"/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
# El período extendido frente a las referencias (24 h) y L-TOWN en su semana entera.
if [ -x "$dir/comparar_referencias" ]; then
  echo "== comparar_referencias --periodo"
  "$dir/comparar_referencias" --periodo
  echo "== comparar_referencias --periodo --duracion-del-archivo L-TOWN"
  "$dir/comparar_referencias" --periodo --duracion-del-archivo L-TOWN
fi
