#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QWidget;
class TControlGUI;
class TPreguntas;

// "IMPORTAR MODELO" y "EXPORTAR MODELO": la fuente de datos ("Archivo INP
// (EPANet)", "Base de Datos de Microsoft Access", "Base de Datos InterBase"),
// usuario y clave (ocultos con el INP) y el botón "IMPORTAR" o "EXPORTAR", que
// pide el archivo con el filtro de la fuente. Se cierra tras una corrida buena.
class TForImportar : public QDialog
{
    Q_OBJECT

public:
    TForImportar(TControlGUI& gui, TPreguntas& preguntas, bool exportar, QWidget* padre = nullptr);

    // Fuente elegida (0 INP, 1 Access, 2 InterBase; -1 ninguna).
    void SetFuente(int fuente);
    // Lo que hace el botón; devuelve si terminó bien.
    bool Ejecutar();

private:
    void MostrarUsuario();

    TControlGUI& gui;
    TPreguntas& preguntas;
    bool exportar;
    QButtonGroup* fuentes;
    QWidget* cuenta;
    QLineEdit* usuario;
    QLineEdit* clave;
};
