#pragma once

#include <QString>
#include <QStringList>

// Arranque de los otros programas de la suite (vanteo, sarvel) como procesos
// aparte, desde la carpeta "librerias".
namespace TLanzador
{
// Rutas donde se busca el programa, en orden: "librerias" bajo la carpeta de
// trabajo y "librerias" junto al ejecutable de Fluvanta (sin repetir).
QStringList
Candidatos(const QString& programa, const QString& carpetaTrabajo, const QString& carpetaPrograma);

// Arranca el primer candidato que sea un ejecutable, separado de Fluvanta y
// sin argumentos. Devuelve false si ninguno arrancó.
bool Lanzar(const QString& programa);
} // namespace TLanzador
