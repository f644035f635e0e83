#pragma once

#include "Logica/TControlTime.h"

#include <gtest/gtest.h>

// Base de los casos que usan el reloj de pasos del proceso: el reloj vuelve a
// su estado inicial (un paso, paso actual 0) antes de construir el caso y otra
// vez al destruirlo, así ningún caso hereda los pasos de otro aunque el
// ejecutable los corra todos seguidos. En el constructor y el destructor, no en
// SetUp y TearDown: los casos derivados definen los suyos sin llamar a estos, y
// los miembros del caso se construyen ya con el reloj reiniciado.
class TPruebaConReloj : public ::testing::Test
{
protected:
    TPruebaConReloj() { TControlTime::Instance().Reiniciar(); }

    ~TPruebaConReloj() override { TControlTime::Instance().Reiniciar(); }
};
