#!/usr/bin/env bash
# Ejecuta cada objetivo de fuzzing compilado en la carpeta dada durante los
# segundos indicados, con su corpus y su diccionario, y resume: ejecuciones por
# segundo, cobertura y hallazgos (caídas, bucles, memoria, fugas).
#   scripts/ejecutar-fuzz.sh <carpeta de compilación> [segundos por objetivo]
set -euo pipefail
build=$(cd "$1" && pwd)
segundos=${2:-600}
raiz=$(cd "$(dirname "$0")/.." && pwd)
corpus=$build/corpus
"$raiz/fuzz/semillas.sh" "$build" "$corpus"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$raiz/cmake/lsan.supp

hallazgos_total=0
for objetivo in inp vnt tablas linea_guion guion diametros patron series access svl sv2 sarvel1 red_sarvel; do
  exe=$build/bin/fuzz_$objetivo
  [ -x "$exe" ] || continue
  hallazgos=$build/hallazgos/$objetivo
  mkdir -p "$hallazgos"
  registro=$build/fuzz-$objetivo.log
  echo "== fuzz_$objetivo: $segundos s"
  # Una base SQLite pequeña ya ocupa decenas de páginas.
  largo=32768
  [ "$objetivo" = access ] && largo=1048576
  diccionario=()
  [ -f "$raiz/fuzz/diccionarios/$objetivo.dict" ] && diccionario=(-dict="$raiz/fuzz/diccionarios/$objetivo.dict")
  "$exe" "$corpus/$objetivo" "${diccionario[@]}" \
    -max_total_time="$segundos" -timeout=10 -rss_limit_mb=1024 -max_len="$largo" \
    -artifact_prefix="$hallazgos/" -print_final_stats=1 > "$registro" 2>&1 || true
  ultima=$(grep -aE '^#[0-9]+' "$registro" | tail -1 || true)
  ejecuciones=$(grep -aoE 'stat::number_of_executed_units: *[0-9]+' "$registro" | grep -oE '[0-9]+$' || echo 0)
  echo "   ejecuciones: $ejecuciones; último estado: $ultima"
  n=$(find "$hallazgos" -type f | wc -l)
  hallazgos_total=$((hallazgos_total + n))
  if [ "$n" -gt 0 ]; then
    echo "   HALLAZGOS en $hallazgos:"
    find "$hallazgos" -type f -printf '     %f\n'
    grep -aE '^(==[0-9]+==ERROR|Defecto|SUMMARY)' "$registro" | head -5 | sed 's/^/     /'
  fi
done
echo "== Hallazgos en total: $hallazgos_total"
