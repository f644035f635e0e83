// Opciones por omisión de los sanitizadores, compiladas en los ejecutables de
// pruebas y en el programa de las compilaciones con sanitizadores: valen igual
// bajo CTest (que de la lista ENVIRONMENT de gtest_discover_tests sólo pasa la
// primera variable), a mano y en los procesos que lanzan las pruebas. Las
// variables de entorno ASAN_OPTIONS, UBSAN_OPTIONS y LSAN_OPTIONS las completan
// o las cambian.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" SUITE_LSAN_SUPRESIONES;
}
