# Banderas comunes a todos los objetivos de la suite.
add_library(suite_opciones INTERFACE)
target_compile_options(suite_opciones INTERFACE -Wall -Wextra -Werror)
# Un nombre que tapa a otro (una variable local, un parámetro o un miembro de
# la clase) es casi siempre un error: los parámetros que llevan el nombre de un
# miembro terminan en "_" (TControlSimple(accion_, condicion_) : accion(accion_)).
target_compile_options(suite_opciones INTERFACE -Wshadow)
# g++ 12 da avisos -Wrestrict falsos en std::string con -O3 (error 105329 de GCC).
target_compile_options(suite_opciones INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(SUITE_FUZZ)
    # Todo el código instrumentado para libFuzzer; sólo los objetivos enlazan su main.
    target_compile_options(suite_opciones INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(suite_opciones INTERFACE -fsanitize=address,undefined)
elseif(SUITE_SANITIZERS)
    target_compile_options(suite_opciones INTERFACE -fsanitize=address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    # La compilación de las pruebas (RelWithDebInfo) con sólo las tablas de
    # líneas (-g1), que bastan para que los informes de los sanitizadores den
    # archivo y línea de cada marco; el código de los programas en -O1 (la
    # optimización que recomienda AddressSanitizer) y las fuentes de las pruebas,
    # que son casi todo macros de aserción, en -O0 (propiedad SUITE_PRUEBA, que
    # ponen agregar_pruebas y agregar_prueba_qt). Compila en menos de la mitad
    # del tiempo de procesador que -O2 -g. Para depurar paso a paso, Debug.
    target_compile_options(suite_opciones INTERFACE
        "$<$<CONFIG:RelWithDebInfo>:$<IF:$<BOOL:$<TARGET_PROPERTY:SUITE_PRUEBA>>,-O0,-O1>;-g1>")
    target_link_options(suite_opciones INTERFACE -fsanitize=address,undefined)
endif()

# Crea una biblioteca estática de la suite con las fuentes del directorio
# actual (sin main.cpp ni pruebas) y la raíz de inclusión del programa.
function(biblioteca_suite nombre raiz)
    cmake_parse_arguments(A "" "" "FUENTES;PUBLICAS;PRIVADAS" ${ARGN})
    add_library(${nombre} STATIC ${A_FUENTES})
    target_include_directories(${nombre} PUBLIC ${raiz})
    target_link_libraries(${nombre} PUBLIC suite_opciones ${A_PUBLICAS} PRIVATE ${A_PRIVADAS})
endfunction()
