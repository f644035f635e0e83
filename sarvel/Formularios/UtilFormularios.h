#pragma once

#include <QString>

#include <string>

class QLineEdit;
class QWidget;

// Ayudas comunes de las ventanas de datos de Sarvel.
namespace UtilFormularios
{
// Separador decimal de la configuración regional ('.' o ',').
char Decimal();

// Un número con el separador de la configuración regional.
QString Numero(double x);

// Campo de texto con nombre de objeto (las pruebas lo buscan por él).
QLineEdit* Campo(QWidget* padre, const char* nombre, bool soloLectura = false);

// Lee un campo: acepta "." y ","; lanza TErrorConversion si no es un número.
double Real(const QLineEdit* campo);

int Entero(const QLineEdit* campo);

QString Q(const std::string& s);
} // namespace UtilFormularios
