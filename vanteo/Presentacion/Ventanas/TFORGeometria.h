#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class TControlGUI;

// "Geometría" de un tanque: cilindro (alto y diámetro) o prisma de base
// rectangular (alto, ancho y largo), cada número en la unidad elegida a su
// lado. "Aceptar" deja las unidades elegidas como las actuales, comprueba los
// números (mayores que 0) y cambia la geometría del tanque; un número no
// válido se muestra y la ventana sigue abierta.
class TFORGeometria : public QDialog
{
    Q_OBJECT

public:
    TFORGeometria(TControlGUI& gui, std::string tanqueID, QWidget* padre = nullptr);

    QRadioButton* Prismatico() const { return prismatico; }

    QRadioButton* Cilindrico() const { return cilindrico; }

    // Campos "AltoPrisma", "Ancho", "Largo", "AltoCilindro", "Diametro" y la
    // lista de unidades de cada uno.
    QLineEdit* Campo(const QString& nombre) const;
    QComboBox* Unidad(const QString& nombre) const;

    // Lo que hace "Aceptar" salvo cerrar; devuelve si la geometría cambió.
    bool Aplicar();

    // Clase de geometría del tanque ("CILINDRO" o "PRISMA_PLANO").
    std::string GetTipoGeometria() const;

private:
    void Mostrar();
    void CambiarOpcion();
    QWidget*
    NuevoCampo(const QString& nombre, const char* tipo, const char* variable, QWidget* padre);

    TControlGUI& gui;
    std::string tanque;
    QRadioButton* prismatico;
    QRadioButton* cilindrico;
    QWidget* panelPrisma;
    QWidget* panelCilindro;
};
