#pragma once

// Base de las pruebas que corren guiones de verdad a través del programa vanteo,
// en una carpeta temporal propia de cada prueba (el guion en run/, el registro
// en ../MCL_LOG.txt respecto a ella).
#include "Comun/ArchivoTexto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class TGuionPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        raiz = std::filesystem::temp_directory_path()
               / (std::string("vanteo_") + info->test_suite_name() + "_"
                  + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(raiz / "run");
    }

    void TearDown() override { std::filesystem::remove_all(raiz); }

    // Escribe el guion y lo ejecuta; devuelve el código de salida del programa.
    int Ejecutar(const std::vector<std::string>& lineas)
    {
        EscribirLineasTexto((raiz / "run" / "guion.mcl").string(), lineas);
        const std::string orden = "cd '" + (raiz / "run").string() + "' && '" + VANTEO_EJECUTABLE
                                  + "' red guion.mcl 2> errores.txt";
        const int estado = std::system(orden.c_str());
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }

    std::vector<std::string> Leer(const std::string& relativo) const
    {
        return LeerLineasTexto((raiz / relativo).string());
    }

    std::filesystem::path raiz;
};
