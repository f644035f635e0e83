// Fuente vacía del objetivo que compila una vez las cabeceras precompiladas de
// las pruebas GoogleTest (cmake/Pruebas.cmake); los ejecutables de pruebas las
// reutilizan.
