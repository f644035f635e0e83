#pragma once

#include "ResultadoEntrada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Las entradas que alguna vez hicieron fallar a un lector se guardan en una
// carpeta, cada una con su archivo ".esperado": el mensaje (o un trozo) con que
// el lector la rechaza ahora, o "ACEPTADA". Pasa cada una por el lector y
// devuelve cuántas había.
inline std::string LeerBytes(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline int
ReproducirEntradasGuardadas(const std::filesystem::path& dir,
                            const std::function<TResultadoEntrada(std::string_view)>& lector)
{
    if (!std::filesystem::exists(dir))
    {
        return 0;
    }
    std::vector<std::filesystem::path> archivos;
    for (const auto& e : std::filesystem::directory_iterator(dir))
    {
        if (e.path().extension() != ".esperado")
        {
            archivos.push_back(e.path());
        }
    }
    std::sort(archivos.begin(), archivos.end());
    for (const auto& archivo : archivos)
    {
        SCOPED_TRACE(archivo.string());
        const std::filesystem::path esperado(archivo.string() + ".esperado");
        EXPECT_TRUE(std::filesystem::exists(esperado)) << "falta " << esperado;
        std::string respuesta = LeerBytes(esperado);
        while (!respuesta.empty() && (respuesta.back() == '\n' || respuesta.back() == '\r'))
        {
            respuesta.pop_back();
        }
        const auto r = lector(LeerBytes(archivo));
        EXPECT_EQ(r.defecto, "");
        if (respuesta == "ACEPTADA")
        {
            EXPECT_TRUE(r.aceptada) << r.mensaje;
        }
        else
        {
            EXPECT_FALSE(r.aceptada);
            EXPECT_NE(r.mensaje.find(respuesta), std::string::npos) << r.mensaje;
        }
    }
    return static_cast<int>(archivos.size());
}
