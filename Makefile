# Envoltorio fino sobre CMake. Cada orden instala antes lo que falta.
SHELL := /bin/bash
GEN := -G Ninja
JOBS ?= $(shell nproc)
# Fuentes C++ de los tres programas, con el formato de .clang-format.
FUENTES_CPP = find base vanteo fluvanta sarvel fuzz \( -name '*.cpp' -o -name '*.h' \) -print0

.PHONY: setup build run test format-check bench fuzz format clean

setup:
	@./scripts/setup.sh

build: setup
	cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=Release -DSUITE_PRUEBAS=OFF
	cmake --build build -j $(JOBS)

run: build
	./scripts/ejecutar-muestra.sh build/bin/vanteo

# Antes de compilar: un archivo sin formato falla en segundos.
test: setup format-check
	cmake -S . -B build-san $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZERS=ON -DSUITE_PRUEBAS=ON
	cmake --build build-san -j $(JOBS)
	cd build-san && ctest --output-on-failure -j $(JOBS) --timeout 900

bench: setup
	cmake -S . -B build-bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DSUITE_PRUEBAS=OFF -DSUITE_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./scripts/ejecutar-bancos.sh build-bench/bench

# Fuzzing de los lectores con libFuzzer (clang): FUZZ_SEGUNDOS por objetivo.
FUZZ_SEGUNDOS ?= 600
# Objetivos que corren a la vez (uno por núcleo libre).
FUZZ_TRABAJOS ?= 1
fuzz:
	@./scripts/setup.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON \
		-DSUITE_PRUEBAS=OFF -DSUITE_VENTANAS=OFF
	cmake --build build-fuzz -j $(JOBS)
	FUZZ_TRABAJOS=$(FUZZ_TRABAJOS) ./scripts/ejecutar-fuzz.sh build-fuzz $(FUZZ_SEGUNDOS)

format-check: setup
	@$(FUENTES_CPP) | xargs -0 clang-format --dry-run --Werror \
		|| { echo "Hay archivos sin el formato de .clang-format; 'make format' los corrige." >&2; exit 1; }

format: setup
	$(FUENTES_CPP) | xargs -0 clang-format -i

clean:
	rm -rf build build-san build-bench build-fuzz
