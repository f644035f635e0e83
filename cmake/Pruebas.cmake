include(GoogleTest)

set(SUITE_LSAN_SUPRESIONES ${CMAKE_SOURCE_DIR}/cmake/lsan.supp)
set(SUITE_ENTORNO_PRUEBAS
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${SUITE_LSAN_SUPRESIONES}"
    "QT_QPA_PLATFORM=offscreen")

# Opciones de los sanitizadores compiladas en cada ejecutable de pruebas (y en
# vanteo, que las pruebas de guiones lanzan): gtest_discover_tests sólo pasa a
# CTest la primera variable de la lista ENVIRONMENT.
if(SUITE_SANITIZERS)
    add_library(suite_opciones_sanitizadores OBJECT ${CMAKE_SOURCE_DIR}/cmake/OpcionesSanitizadores.cpp)
    target_compile_definitions(suite_opciones_sanitizadores PRIVATE
                               SUITE_LSAN_SUPRESIONES="${SUITE_LSAN_SUPRESIONES}")
endif()

# GoogleTest, gMock y la biblioteca estándar en una cabecera precompilada, una
# vez por compilación: cada fuente de pruebas se ahorra analizarlas (segundo y
# medio de procesador por fuente con los sanitizadores). Las opciones son las
# de los ejecutables de pruebas (suite_opciones, SUITE_PRUEBA); las
# definiciones propias de cada ejecutable (DATOS_PRUEBA, las de Qt) no
# aparecen en estas cabeceras, así que el compilador acepta la cabecera
# precompilada en todos.
add_library(suite_cabeceras_pruebas OBJECT ${CMAKE_SOURCE_DIR}/cmake/CabecerasPruebas.cpp)
target_link_libraries(suite_cabeceras_pruebas PRIVATE suite_opciones GTest::gmock GTest::gtest_main)
set_target_properties(suite_cabeceras_pruebas PROPERTIES SUITE_PRUEBA ON AUTOMOC OFF)
# Las bibliotecas de Qt piden -fPIC a quien las usa; con -fPIC en la cabecera y
# en todos los ejecutables de pruebas, la cabecera vale también para los que
# enlazan ventanas (el compilador rechaza una cabecera de otro -fpie).
target_compile_options(suite_cabeceras_pruebas PRIVATE -fPIC)
target_precompile_headers(suite_cabeceras_pruebas PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <algorithm> <cmath> <filesystem> <fstream> <functional>
    <limits> <map> <memory> <string> <vector>)

# Un ejecutable de pruebas GoogleTest (sin moc), para cualquiera de los
# programas. PREFIJO se antepone al nombre de cada prueba descubierta (Fluvanta
# usa "fluvanta." para poder elegirlas con "ctest -R fluvanta").
#   agregar_pruebas(<nombre> <fuentes...> [PREFIJO <texto>] LIBRERIAS <bibliotecas...>)
function(agregar_pruebas nombre)
    cmake_parse_arguments(A "" "PREFIJO" "LIBRERIAS" ${ARGN})
    add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
    target_link_libraries(${nombre} PRIVATE ${A_LIBRERIAS} suite_opciones GTest::gmock GTest::gtest_main)
    if(TARGET suite_opciones_sanitizadores)
        target_link_libraries(${nombre} PRIVATE suite_opciones_sanitizadores)
    endif()
    target_compile_definitions(${nombre} PRIVATE DATOS_PRUEBA="${CMAKE_CURRENT_SOURCE_DIR}/pruebas/datos")
    set_target_properties(${nombre} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pruebas
                                               AUTOMOC OFF SUITE_PRUEBA ON)
    target_compile_options(${nombre} PRIVATE -fPIC)
    target_precompile_headers(${nombre} REUSE_FROM suite_cabeceras_pruebas)
    set(prefijo)
    if(A_PREFIJO)
        set(prefijo TEST_PREFIX ${A_PREFIJO})
    endif()
    gtest_discover_tests(${nombre} DISCOVERY_MODE PRE_TEST ${prefijo}
                         PROPERTIES ENVIRONMENT "${SUITE_ENTORNO_PRUEBAS}")
endfunction()

# Un ejecutable Qt Test (ventanas), ejecutado con la plataforma offscreen y
# con las opciones de los sanitizadores compiladas, como los de GoogleTest.
function(agregar_prueba_qt nombre)
    cmake_parse_arguments(A "" "" "LIBRERIAS" ${ARGN})
    add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
    target_link_libraries(${nombre} PRIVATE ${A_LIBRERIAS} suite_opciones Qt6::Test)
    if(TARGET suite_opciones_sanitizadores)
        target_link_libraries(${nombre} PRIVATE suite_opciones_sanitizadores)
    endif()
    target_compile_definitions(${nombre} PRIVATE DATOS_PRUEBA="${CMAKE_CURRENT_SOURCE_DIR}/pruebas/datos")
    set_target_properties(${nombre} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pruebas
                                               SUITE_PRUEBA ON)
    add_test(NAME ${nombre} COMMAND ${nombre})
    set_tests_properties(${nombre} PROPERTIES ENVIRONMENT "${SUITE_ENTORNO_PRUEBAS}")
endfunction()
