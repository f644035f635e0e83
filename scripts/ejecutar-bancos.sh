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
