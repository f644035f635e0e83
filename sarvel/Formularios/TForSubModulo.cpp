/*
 * Dialog for editing the submodules of a Riego project, which it holds by pointer but does not
 * own. Cargar or Ejecutar must set that project first, and every handler does nothing while it is
 * null. Choosing an entry in the list copies that submodule into the fields and makes it the
 * project's current index. Agregar, Eliminar, Aceptar and Generar read the fields, call the
 * project inside Intentar, and call Refrescar only on success. Refrescar rebuilds the list with
 * nothing selected and disables the buttons that need a selection.
 */
#include "Formularios/TForSubModulo.h"

#include "Formularios/TForLaterales.h"
#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

using namespace UtilFormularios;

namespace
{
// Materiales del múltiple.
constexpr std::array<TMaterial, 5> MATERIALES{{{"P V C", 0.0015},
                                               {"Polietileno", 0.0020},
                                               {"Hierro Dúctil", 0.25},
                                               {"Aluminio", 0.2},
                                               {"Otro", -1.0}}};
} // namespace

TForSubModulo::TForSubModulo(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Datos del SubModulo"));
    auto* capa = new QVBoxLayout(this);
    indice_ = new QLabel(this);
    indice_->setObjectName(QStringLiteral("Indice"));
    capa->addWidget(indice_);
    lista_ = Lista(this, QStringLiteral("<Seleccione un Submódulo>"));
    capa->addWidget(lista_);

    auto* columnas = new QHBoxLayout;
    auto* multiple = new QGroupBox(QStringLiteral("Informacion del Múltiple del Submódulo"), this);
    auto* fm = new QFormLayout(multiple);
    material_ = ListaMateriales(multiple, MATERIALES);
    rugosidad_ = Campo(multiple, "Rugosidad");
    diametro_ = Campo(multiple, "Diametro");
    fm->addRow(QStringLiteral("Material"), material_);
    fm->addRow(QStringLiteral("Rugosidad (mm)"), rugosidad_);
    fm->addRow(QStringLiteral("Diámetro (mm)"), diametro_);
    columnas->addWidget(multiple);

    columnas->addWidget(
        GrupoXYZ(this, QStringLiteral("Coodernadas del Regulador de Presión."), x_, y_, z_));

    auto* resultados = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* fq = new QFormLayout(resultados);
    q_ = Campo(resultados, "Q");
    h_ = Campo(resultados, "H");
    q_->setMinimumWidth(110);
    h_->setMinimumWidth(110);
    fq->addRow(QStringLiteral("Q[lts/s]"), q_);
    fq->addRow(QStringLiteral("H[m]"), h_);
    columnas->addWidget(resultados);
    capa->addLayout(columnas);

    auto* botones = new QHBoxLayout;
    auto* agregar = Boton(this, QStringLiteral("Agregar SubModulo"), "Agregar");
    eliminar_ = Boton(this, QStringLiteral("Eliminar SubModulo"), "Eliminar");
    aceptar_ = Boton(this, QStringLiteral("Aceptar"), "Aceptar");
    botonLaterales_ = Boton(this, QStringLiteral("Laterales"), "Laterales");
    auto* cerrar = Boton(this, QStringLiteral("Cerrar"), "Cerrar");
    for (QPushButton* b : {agregar, eliminar_, aceptar_, botonLaterales_, cerrar})
        botones->addWidget(b);
    capa->addLayout(botones);

    auto* generacion = new QGroupBox(QStringLiteral("Generación Automática (Opcional)"), this);
    auto* fg = new QGridLayout(generacion);
    // Puts the label in grid column 2c and the field in 2c+1, so column c = 1 fills columns 2 and
    // 3 beside the first pair.
    const auto fila = [&](int f, int c, const QString& texto, QLineEdit*& campo, const char* nombre,
                          const QString& valor)
    {
        campo = Campo(generacion, nombre);
        campo->setText(valor);
        fg->addWidget(new QLabel(texto, generacion), f, 2 * c);
        fg->addWidget(campo, f, 2 * c + 1);
    };
    fila(0, 0, QStringLiteral("Separación entre Laterales (m)"), sepLaterales_, "SepLaterales",
         Numero(5));
    fila(1, 0, QStringLiteral("Separación entre plantas (m)"), sepPlantas_, "SepPlantas",
         Numero(5));
    fila(2, 0, QStringLiteral("Número de Laterales"), numLaterales_, "NumLaterales",
         QStringLiteral("16"));
    fila(3, 0, QStringLiteral("Número de Plantas"), numPlantas_, "NumPlantas",
         QStringLiteral("400"));
    fila(0, 1, QStringLiteral("Diámetro del los Laterales (mm)"), diamLaterales_, "DiamLaterales",
         Numero(25.4));
    fila(1, 1, QStringLiteral("Rugosidad Laterales (mm)"), rugLaterales_, "RugLaterales",
         Numero(0.0015));
    fila(2, 1, QStringLiteral("Angulo Múltiple - eje X: (°)"), angulo_, "Angulo", Numero(0));
    auto* generarAgregar = Boton(generacion, QStringLiteral("Generar y Agregar"), "GenerarAgregar");
    reemplazar_ = Boton(generacion, QStringLiteral("Generar y Reemplazar "), "GenerarReemplazar");
    // Both generate buttons sit in row 4 and each spans two columns, one under each
    // label-and-field pair.
    fg->addWidget(generarAgregar, 4, 0, 1, 2);
    fg->addWidget(reemplazar_, 4, 2, 1, 2);
    capa->addWidget(generacion);

    // Created once as a child and reused for every submodule; Laterales passes it the project and
    // index each time.
    laterales_ = new TForLaterales(notificador_, this);

    connect(material_, &QComboBox::activated, this,
            [this](int i) { MostrarRugosidad(MATERIALES, i, rugosidad_); });
    connect(lista_, &QComboBox::activated, this, &TForSubModulo::Elegir);
    connect(agregar, &QPushButton::clicked, this, [this] { Agregar(); });
    connect(eliminar_, &QPushButton::clicked, this, [this] { Eliminar(); });
    connect(aceptar_, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(botonLaterales_, &QPushButton::clicked, this, &TForSubModulo::Laterales);
    // Closing accepts the dialog but stores nothing; only Aceptar writes field edits to the
    // project.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(generarAgregar, &QPushButton::clicked, this, [this] { Generar(false); });
    connect(reemplazar_, &QPushButton::clicked, this, [this] { Generar(true); });
}

// Resets the fields to the first material, a 25.4 mm diameter and the origin, and clears both
// results.
void TForSubModulo::Limpiar()
{
    ElegirMaterial(material_, MATERIALES, 0, rugosidad_);
    diametro_->setText(Numero(25.4));
    x_->setText(Numero(0));
    y_->setText(Numero(0));
    z_->setText(Numero(0));
    q_->clear();
    h_->clear();
}

void TForSubModulo::Refrescar()
{
    // With no project loaded, n is 0 and the list stays empty. With 3 submodules the list shows
    // "Submódulo No 1" to "Submódulo No 3", and the label shows a blank number until one is
    // chosen.
    const int n = riego_ ? riego_->NumSubmodulos() : 0;
    lista_->clear();
    for (int k = 1; k <= n; ++k)
        lista_->addItem(QStringLiteral("Submódulo No ") + QString::number(k));
    lista_->setCurrentIndex(-1);
    indice_->setText(QStringLiteral("Submódulo No  de %1").arg(n));
    for (QPushButton* b : {eliminar_, aceptar_, botonLaterales_, reemplazar_})
        b->setEnabled(false);
    // Runs after the list is rebuilt, so the fields match the cleared selection instead of showing
    // a deleted or stale submodule.
    Limpiar();
}

void TForSubModulo::Elegir(int i)
{
    // Guards against the -1 index and against indexes beyond the project's count.
    if (!riego_ || i < 0 || i >= riego_->NumSubmodulos())
        return;
    const SubModulo& s = riego_->GetSubModulo(i);
    riego_->SetIndiceActual(i);
    indice_->setText(
        QStringLiteral("Submódulo No %1 de %2").arg(i + 1).arg(riego_->NumSubmodulos()));
    ElegirMaterial(material_, MATERIALES, IndiceMaterial(MATERIALES, s.Rugosidad()), rugosidad_);
    rugosidad_->setText(Numero(s.Rugosidad()));
    diametro_->setText(Numero(s.Diametro()));
    x_->setText(Numero(s.X()));
    y_->setText(Numero(s.Y()));
    z_->setText(Numero(s.Z()));
    // Resultados con 3 decimales; "Aceptar" sólo los cambia si se editaron.
    q_->setText(QLocale().toString(s.Caudal() * 1000.0, 'f', 3));
    h_->setText(QLocale().toString(s.Cabeza(), 'f', 3));
    q_->setModified(false);
    h_->setModified(false);
    // Moves the cursor to the start so that the beginning of long numbers shows in the 110-pixel
    // fields.
    q_->setCursorPosition(0);
    h_->setCursorPosition(0);
    for (QPushButton* b : {eliminar_, aceptar_, botonLaterales_, reemplazar_})
        b->setEnabled(true);
}

void TForSubModulo::Cargar(Riego& riego)
{
    // Only the address is kept; the project must outlive any later use of this dialog.
    riego_ = &riego;
    Refrescar();
}

int TForSubModulo::Ejecutar(Riego& riego)
{
    Cargar(riego);
    // Modal; the return value is the exec() result, which the Cerrar button sets through accept.
    return exec();
}

bool TForSubModulo::Agregar()
{
    if (!riego_)
        return false;
    if (!Intentar(notificador_, "Error:\n",
                  [&] {
                      // AddSubModulo takes the regulator coordinates in the order z, y, x, as do
                      // SetSubModulo and the text fields here.
                      riego_->AddSubModulo(Real(rugosidad_), Real(diametro_), Real(z_), Real(y_),
                                           Real(x_));
                  }))
        return false;
    // Refreshing clears the selection, so after adding, no submodule is selected and the edit
    // buttons are disabled again.
    Refrescar();
    return true;
}

bool TForSubModulo::Eliminar()
{
    // Deletes whatever entry the list shows as selected; -1 means none and returns false.
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return false;
    if (!Intentar(notificador_, "Error:\n", [&] { riego_->DelSubModulo(i); }))
        return false;
    Refrescar();
    return true;
}

bool TForSubModulo::Aceptar()
{
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return false;
    // Todo se lee antes de cambiar nada.
    const auto guardar = [&]
    {
        const double rugosidad = Real(rugosidad_);
        const double diametro = Real(diametro_);
        const double x = Real(x_);
        const double y = Real(y_);
        const double z = Real(z_);
        const SubModulo& actual = riego_->GetSubModulo(i);
        // Unedited results keep their exact stored values rather than the 3-decimal text. A flow
        // of 0.0123456 is shown as 12.346, but it stays 0.0123456 unless the field was edited.
        const double q = q_->isModified() ? Real(q_) / 1000.0 : actual.Caudal();
        const double h = h_->isModified() ? Real(h_) : actual.Cabeza();
        riego_->SetSubModulo(i, rugosidad, diametro, z, y, x);
        riego_->SetResultadoSubmodulo(i, q, h);
    };
    if (!Intentar(notificador_, "Error:\n", guardar))
        return false;
    Refrescar();
    return true;
}

bool TForSubModulo::Generar(bool reemplazar)
{
    // Replacing needs a selected submodule, while adding does not.
    if (!riego_ || (reemplazar && lista_->currentIndex() < 0))
        return false;
    const auto generar = [&]
    {
        // Combines the regulator coordinates and the manifold diameter and rugosity from the upper
        // fields with the lateral and plant data from the generation panel.
        TGeneracion d;
        d.x = Real(x_);
        d.y = Real(y_);
        d.z = Real(z_);
        d.diametroMultiple = Real(diametro_);
        d.rugosidadMultiple = Real(rugosidad_);
        d.diametroLateral = Real(diamLaterales_);
        d.rugosidadLateral = Real(rugLaterales_);
        d.separacionLaterales = Real(sepLaterales_);
        d.separacionPlantas = Real(sepPlantas_);
        // Lateral and plant counts are read as integers, while every other value is read as a real
        // number.
        d.laterales = Entero(numLaterales_);
        d.plantas = Entero(numPlantas_);
        d.angulo = Real(angulo_);
        // Makes the selected submodule the project's current one before GenerarSubmodulo is called
        // with reemplazar true.
        if (reemplazar)
            riego_->SetIndiceActual(lista_->currentIndex());
        riego_->GenerarSubmodulo(d, reemplazar);
    };
    if (!Intentar(notificador_, "Error:\n", generar))
        return false;
    Refrescar();
    return true;
}

void TForSubModulo::Laterales()
{
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return;
    // Opens the laterals dialog on the selected submodule of the same project.
    laterales_->Ejecutar(*riego_, i);
}
