#pragma once

// Redes .inp públicas con sus soluciones de referencia para las pruebas que las
// leen. Están fuera del repositorio, en ../shared/networks junto a él; la
// compilación da su ruta en REDES_PRUEBA.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline const std::string& CarpetaRedesPublicas()
{
    static const std::string carpeta = REDES_PRUEBA;
    return carpeta;
}

inline bool HayRedesPublicas()
{
    return std::filesystem::exists(CarpetaRedesPublicas() + "/Net1.inp");
}

// Salta la prueba en curso (en su cuerpo o en SetUp) si faltan las redes.
#define SALTAR_SIN_REDES_PUBLICAS()                                                                \
    if (!HayRedesPublicas())                                                                       \
    GTEST_SKIP() << "Faltan las redes .inp públicas en " << CarpetaRedesPublicas()                 \
                 << " (../shared/networks junto al repositorio)"
