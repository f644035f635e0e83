#!/usr/bin/env bash
# Ejecuta cada objetivo de fuzzing compilado en la carpeta dada durante los
# segundos indicados, con su corpus y su diccionario, y resume: ejecuciones por
# segundo, cobertura y hallazgos (caídas, bucles, memoria, fugas).
#   scripts/ejecutar-fuzz.sh <carpeta de compilación> [segundos por objetivo] [objetivos...]
# FUZZ_TRABAJOS (1 por omisión) objetivos corren a la vez, cada uno en un solo
# proceso: el tiempo de cada uno sigue siendo el pedido.
set -euo pipefail
build=$(cd "$1" && pwd)
segundos=${2:-600}
shift $(($# < 2 ? $# : 2))
trabajos=${FUZZ_TRABAJOS:-1}
todos=(inp vnt tablas linea_guion guion diametros patron series access interbase svl sv2 sarvel1 red_sarvel)
pedidos=("$@")
[ ${#pedidos[@]} -gt 0 ] || pedidos=("${todos[@]}")
raiz=$(cd "$(dirname "$0")/.." && pwd)
corpus=$build/corpus
"$raiz/fuzz/semillas.sh" "$build" "$corpus"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$raiz/cmake/lsan.supp

# Un objetivo: su corrida completa, con el registro en build/fuzz-<objetivo>.log.
correr() {
  local objetivo=$1
  local exe=$build/bin/fuzz_$objetivo
  local hallazgos=$build/hallazgos/$objetivo
  mkdir -p "$hallazgos"
  # Una base SQLite pequeña ya ocupa decenas de páginas.
  local largo=32768
  [ "$objetivo" = access ] && largo=1048576
  # Con la máquina muy cargada, la desconexión del motor Firebird (que vuelca el
  # archivo) pasó de 10 s dos veces; las mismas entradas, solas, tardan 0.6 s.
  local limite=10
  [ "$objetivo" = interbase ] && limite=60
  # Las filas de la base Firebird llegan como tablas de un archivo de red.
  local formato=$objetivo
  [ "$objetivo" = interbase ] && formato=vnt
  local diccionario=()
  [ -f "$raiz/fuzz/diccionarios/$formato.dict" ] && diccionario=(-dict="$raiz/fuzz/diccionarios/$formato.dict")
  # Con /usr/bin/time, el tiempo de procesador que tuvo (varios a la vez lo reparten).
  local medir=()
  [ -x /usr/bin/time ] && medir=(/usr/bin/time -f '%U %S' -o "$build/fuzz-$objetivo.cpu")
  "${medir[@]}" "$exe" "$corpus/$objetivo" "${diccionario[@]}" \
    -max_total_time="$segundos" -timeout="$limite" -rss_limit_mb=1024 -max_len="$largo" \
    -artifact_prefix="$hallazgos/" -print_final_stats=1 > "$build/fuzz-$objetivo.log" 2>&1 || true
}

# Resumen de un objetivo ya corrido; suma sus hallazgos a hallazgos_total.
resumir() {
  local objetivo=$1
  local registro=$build/fuzz-$objetivo.log
  local hallazgos=$build/hallazgos/$objetivo
  local ultima ejecuciones
  ultima=$(grep -aE '^#[0-9]+' "$registro" | tail -1 || true)
  ejecuciones=$(grep -aoE 'stat::number_of_executed_units: *[0-9]+' "$registro" | grep -oE '[0-9]+$' || echo 0)
  echo "== fuzz_$objetivo: $segundos s"
  echo "   ejecuciones: $ejecuciones ($((ejecuciones / segundos)) por segundo); último estado: $ultima"
  if [ -f "$build/fuzz-$objetivo.cpu" ]; then
    awk '{ printf "   procesador: %.0f s\n", $1 + $2 }' "$build/fuzz-$objetivo.cpu"
  fi
  local n
  n=$(find "$hallazgos" -type f | wc -l)
  if [ "$n" -gt 0 ]; then
    echo "   HALLAZGOS en $hallazgos:"
    find "$hallazgos" -type f -printf '     %f\n'
    grep -aE '^(==[0-9]+==ERROR|Defecto|SUMMARY)' "$registro" | head -5 | sed 's/^/     /'
  fi
  hallazgos_total=$((hallazgos_total + n))
}

corridos=()
for objetivo in "${pedidos[@]}"; do
  [ -x "$build/bin/fuzz_$objetivo" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$trabajos" ]; do
    wait -n || true
  done
  echo "-- fuzz_$objetivo empieza ($(date +%H:%M))"
  correr "$objetivo" &
  corridos+=("$objetivo")
done
wait
hallazgos_total=0
for objetivo in "${corridos[@]}"; do
  resumir "$objetivo"
done
echo "== Hallazgos en total: $hallazgos_total"
