#pragma once

#include <QString>
#include <QStringList>

// Arranque de los otros programas de la suite (vanteo, sarvel) como procesos
// aparte.
namespace TLanzador
{
// Rutas donde se busca el programa, en orden y sin repetir: "librerias" bajo
// la carpeta de trabajo, "librerias" junto al ejecutable de Fluvanta y la
// carpeta del propio ejecutable (la carpeta "bin" de la compilación o de la
// instalación, donde van los tres programas).
QStringList
Candidatos(const QString& programa, const QString& carpetaTrabajo, const QString& carpetaPrograma);

// Arranca el primer candidato que sea un ejecutable, separado de Fluvanta, sin
// argumentos y en la carpeta de trabajo del usuario (donde empezarán sus
// diálogos de archivo). Devuelve false si ninguno arrancó.
bool Lanzar(const QString& programa);

// Lo mismo con las carpetas dadas (las de la pruebas).
bool Lanzar(const QString& programa, const QString& carpetaTrabajo, const QString& carpetaPrograma);
} // namespace TLanzador
