#!/usr/bin/env bash
# Prepara el corpus inicial de cada objetivo de fuzzing (sólo si aún no existe):
# las redes públicas de ../shared/networks (enteras si son pequeñas, si no su
# principio: 16 KB), las muestras del repositorio y esas mismas redes pasadas a .vnt
# con el programa compilado.
#   fuzz/semillas.sh <carpeta de compilación> <carpeta del corpus>
set -euo pipefail
build=$1
corpus=$2
raiz=$(cd "$(dirname "$0")/.." && pwd)
redes=$raiz/../shared/networks
maximo=16384

mkdir -p "$corpus"
for o in inp vnt tablas linea_guion guion diametros patron series access interbase svl sv2 sarvel1 red_sarvel; do
  mkdir -p "$corpus/$o"
done
# Patrones, series medidas y proyectos de riego (cada carpeta, si está vacía).
if [ -z "$(ls -A "$corpus/patron")" ]; then
  printf '00:00\t1\r\n06:00\t1.5\r\n12:00\t1\r\n18:00\t0.5\r\n' > "$corpus/patron/dia.txt"
  printf '0:00\t0,8\n1:30\t1,2\n' > "$corpus/patron/coma.txt"
  printf '1\t0:00\t31.5\n\t0:15\t31.2\n\t0:30\t30.8\n;---\n2\t0:00\t28.0\n\t0:15\t27.5\n' \
    > "$corpus/series/dos-nudos.txt"
  for f in "$raiz"/muestras/*.svl; do
    cp "$f" "$corpus/svl/"
    cp "$f" "$corpus/sv2/"
    tr '\t' ' ' < "$f" > "$corpus/sarvel1/$(basename "$f" .svl).txt"
  done
  printf 'RED\nNODOS\n1 0 0 0 0 0\nTANQUES\n2 5 0 0 0 0\nTUBERIAS\n1 2 1 4 0.0015\n' \
    > "$corpus/red_sarvel/red.txt"
fi
if [ -n "$(ls -A "$corpus/inp")" ]; then
  exit 0
fi

shopt -s nullglob
for f in "$redes"/*.inp; do
  n=$(basename "$f" .inp)
  head -c $maximo "$f" > "$corpus/inp/$n.inp"
done
for f in "$raiz"/muestras/*.vnt; do
  cp "$f" "$corpus/vnt/"
done
# Redes pequeñas pasadas a .vnt por el propio programa.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$redes"/*.inp; do
  [ "$(stat -c %s "$f")" -le $maximo ] || continue
  n=$(basename "$f" .inp)
  cp "$f" "$tmp/$n.inp"
  printf 'IMPORTAR\tINP\t%s.inp\r\nSALVAR\t%s.vnt\r\nEXPORTAR\tACCESS\t%s.mdb\r\n' \
    "$n" "$n" "$n" > "$tmp/guion.mcl"
  mkdir -p "$tmp/run"
  (cd "$tmp" && "$build/bin/vanteo" red guion.mcl > /dev/null 2>&1) || true
  [ -f "$tmp/$n.vnt" ] && cp "$tmp/$n.vnt" "$corpus/vnt/"
  [ -f "$tmp/$n.mdb" ] && cp "$tmp/$n.mdb" "$corpus/access/"
done
cp "$corpus"/vnt/* "$corpus/tablas/"
# Las filas de una base Firebird salen de las mismas tablas.
cp "$corpus"/vnt/* "$corpus/interbase/"
for f in "$raiz"/muestras/*.mcl; do
  cp "$f" "$corpus/guion/"
  i=0
  while IFS= read -r linea; do
    linea=${linea%$'\r'}
    case "$linea" in ''|'#'*) continue ;; esac
    i=$((i + 1))
    printf '%s' "$linea" > "$corpus/linea_guion/$(basename "$f" .mcl)-$i"
  done < "$f"
done
printf '[DIAMETROS]\r\nID\tVALOR\tUNIDADES\tGRUPO\r\n0\t50\tMilímetros\tPVC\r\n1\t75\tMilímetros\tPVC\r\n2\t4\tPulgadas\tHierro\r\n' \
  > "$corpus/diametros/dos-grupos.txt"
