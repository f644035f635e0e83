#pragma once

#include <QString>

#include <string>

class QComboBox;

// Utilidades de los formularios: listas de unidades y textos.
namespace UtilidadesInterfaz
{
inline QString Q(const std::string& texto)
{
    return QString::fromStdString(texto);
}

inline std::string S(const QString& texto)
{
    return texto.toStdString();
}

// Vacía la lista y la llena con las unidades de la magnitud ("Diámetro",
// "Caudal", "Fluido", ...), dejando seleccionada la entrada inicial.
void llenarUnidades(QComboBox* lista, const char* magnitud);

// Selecciona la entrada igual al texto. Una entrada que falta es un error de
// programación: lanza TErrorFluvanta.
void seleccionarItem(QComboBox* lista, const QString& texto);
} // namespace UtilidadesInterfaz
