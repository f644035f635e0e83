# Banderas comunes a todos los objetivos de la suite.
add_library(suite_opciones INTERFACE)
target_compile_options(suite_opciones INTERFACE -Wall -Wextra -Werror)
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
