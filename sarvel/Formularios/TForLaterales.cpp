/*
 * Edits the laterals of one submodule: each lateral's material, roughness, diameter and junction
 * point, plus a grid of its emitter coordinates. Cargar stores the project and submodule index,
 * then calls Refrescar. Refrescar rebuilds the lateral list, resets the fields to defaults and
 * disables the edit buttons. Elegir fills the fields for one lateral, fills the grid through
 * LlenarGrilla and enables the edit buttons. Each button runs its Riego change inside Intentar,
 * which reports any exception through the notifier and returns false. On success, the form is
 * rebuilt from the model, so it shows what Riego actually holds.
 */
#include "Formularios/TForLaterales.h"

#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"
#include "Modelo/TErrorRiego.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <vector>

using namespace UtilFormularios;

namespace
{
// Each combo position maps to the same position here. Refrescar uses entry 0 as the default
// material, and IndiceMaterial maps a stored roughness back to a position.
constexpr std::array<TMaterial, 3> MATERIALES{
    {{"Polietileno", 0.0020}, {"P V C", 0.0015}, {"Otro", -1.0}}};
} // namespace

TForLaterales::TForLaterales(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Informacion de los Laterales"));
    auto* capa = new QVBoxLayout(this);
    titulo_ = new QLabel(this);
    titulo_->setObjectName(QStringLiteral("Titulo"));
    capa->addWidget(titulo_);
    lista_ = Lista(this, QStringLiteral("<Seleccione un Lateral>"));
    capa->addWidget(lista_);

    auto* datos = new QHBoxLayout;
    auto* f = new QFormLayout;
    diametro_ = Campo(this, "Diametro");
    material_ = ListaMateriales(this, MATERIALES);
    rugosidad_ = Campo(this, "Rugosidad");
    f->addRow(QStringLiteral("Diámetro (mm)"), diametro_);
    f->addRow(QStringLiteral("Material del Lateral"), material_);
    f->addRow(QStringLiteral("Rugosidad (mm)"), rugosidad_);
    datos->addLayout(f);
    datos->addWidget(
        GrupoXYZ(this, QStringLiteral("Coordenadas de la Unión Múltiple-Lateral"), x_, y_, z_));
    capa->addLayout(datos);

    auto* emisores = new QGroupBox(QStringLiteral("Lista de Emisores"), this);
    auto* ce = new QVBoxLayout(emisores);
    // Column 0 holds the emitter number and is not editable; columns 1 to 3 hold X, Y and Z, which
    // Aceptar reads back.
    grilla_ = new QTableWidget(0, 4, emisores);
    grilla_->setObjectName(QStringLiteral("Emisores"));
    grilla_->setHorizontalHeaderLabels({QStringLiteral("Emisores"), QStringLiteral("X"),
                                        QStringLiteral("Y"), QStringLiteral("Z")});
    grilla_->verticalHeader()->hide();
    ce->addWidget(grilla_);
    auto* fn = new QFormLayout;
    numEmisores_ = Campo(emisores, "NumEmisores", true);
    fn->addRow(QStringLiteral("Numero de Emisores:"), numEmisores_);
    ce->addLayout(fn);
    capa->addWidget(emisores);

    auto* botones = new QHBoxLayout;
    auto* agregar = Boton(this, QStringLiteral("Agregar Lateral"), "Agregar");
    eliminar_ = Boton(this, QStringLiteral("Eliminar Lateral"), "Eliminar");
    agregarEmisor_ = Boton(this, QStringLiteral("Agregar Emisor"), "AgregarEmisor");
    eliminarEmisor_ = Boton(this, QStringLiteral("Eliminar Emisor"), "EliminarEmisor");
    aceptar_ = Boton(this, QStringLiteral("Aceptar"), "Aceptar");
    auto* cerrar = Boton(this, QStringLiteral("Cerrar"), "Cerrar");
    for (QPushButton* b : {agregar, eliminar_, agregarEmisor_, eliminarEmisor_, aceptar_, cerrar})
        botones->addWidget(b);
    capa->addLayout(botones);

    connect(lista_, &QComboBox::activated, this, &TForLaterales::Elegir);
    // Only a user choice of material triggers this; MostrarRugosidad writes that entry's roughness
    // into the roughness field.
    connect(material_, &QComboBox::activated, this,
            [this](int i) { MostrarRugosidad(MATERIALES, i, rugosidad_); });
    connect(agregar, &QPushButton::clicked, this, [this] { Agregar(); });
    connect(eliminar_, &QPushButton::clicked, this, [this] { Eliminar(); });
    connect(agregarEmisor_, &QPushButton::clicked, this, [this] { AgregarEmisor(); });
    connect(eliminarEmisor_, &QPushButton::clicked, this, [this] { EliminarEmisor(); });
    connect(aceptar_, &QPushButton::clicked, this, [this] { Aceptar(); });
    // Cerrar only closes the dialog. Field and grid edits reach the project only through Aceptar.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 520);
}

void TForLaterales::Cargar(Riego& riego, int submodulo)
{
    riego_ = &riego;
    submodulo_ = submodulo;
    Refrescar();
}

int TForLaterales::Ejecutar(Riego& riego, int submodulo)
{
    Cargar(riego, submodulo);
    return exec();
}

void TForLaterales::Refrescar(int elegido)
{
    lista_->clear();
    // A negative or out-of-range submodule index gives an empty list instead of a GetSubModulo
    // call.
    const bool hay = riego_ && submodulo_ >= 0 && submodulo_ < riego_->NumSubmodulos();
    const int m = hay ? riego_->GetSubModulo(submodulo_).NumLaterales() : 0;
    for (int l = 1; l <= m; ++l)
        lista_->addItem(QStringLiteral("Lateral No ") + QString::number(l));
    // Index -1 means no lateral is selected. The edit handlers check for this and do nothing.
    lista_->setCurrentIndex(-1);
    titulo_->setText(
        QStringLiteral("Submódulo No %1    Lateral No  de %2").arg(submodulo_ + 1).arg(m));
    // These defaults (first material, 25.4 mm, origin 0,0,0) are the values a new lateral gets if
    // Agregar is pressed without editing them.
    ElegirMaterial(material_, MATERIALES, 0, rugosidad_);
    diametro_->setText(Numero(25.4));
    x_->setText(Numero(0));
    y_->setText(Numero(0));
    z_->setText(Numero(0));
    grilla_->setRowCount(0);
    numEmisores_->clear();
    // Stays disabled until Elegir succeeds, so no edit can target a missing selection.
    for (QPushButton* b : {eliminar_, agregarEmisor_, eliminarEmisor_, aceptar_})
        b->setEnabled(false);
    // Aceptar passes the edited index so the same lateral stays on screen; Agregar and Eliminar
    // leave nothing selected.
    if (elegido >= 0 && elegido < m)
        Elegir(elegido);
}

void TForLaterales::Elegir(int i)
{
    if (!riego_ || submodulo_ >= riego_->NumSubmodulos())
        return;
    const SubModulo& s = riego_->GetSubModulo(submodulo_);
    // A bad index leaves the form as it is.
    if (i < 0 || i >= s.NumLaterales())
        return;
    // Also needed when Elegir is called from Refrescar or from outside, not only from the combo.
    lista_->setCurrentIndex(i);
    const Lateral& l = s.GetLateral(i);
    titulo_->setText(QStringLiteral("Submódulo No %1    Lateral No %2 de %3")
                         .arg(submodulo_ + 1)
                         .arg(i + 1)
                         .arg(s.NumLaterales()));
    // Picks the material entry that matches the stored roughness.
    ElegirMaterial(material_, MATERIALES, IndiceMaterial(MATERIALES, l.Rugosidad()), rugosidad_);
    // Written after ElegirMaterial, so the field shows the lateral's own value whatever that call
    // put there.
    rugosidad_->setText(Numero(l.Rugosidad()));
    diametro_->setText(Numero(l.Diametro()));
    x_->setText(Numero(l.Origen().x));
    y_->setText(Numero(l.Origen().y));
    z_->setText(Numero(l.Origen().z));
    LlenarGrilla();
    // Emitter removal is enabled separately by LlenarGrilla, according to the node count.
    for (QPushButton* b : {eliminar_, agregarEmisor_, aceptar_})
        b->setEnabled(true);
}

// Rebuilds the grid from the model for the selected lateral. Callers must already have a valid
// project, submodule and combo selection.
void TForLaterales::LlenarGrilla()
{
    const int i = lista_->currentIndex();
    const Lateral& l = riego_->GetSubModulo(submodulo_).GetLateral(i);
    const auto& nodos = l.Nodos();
    // Node 0 is not listed, so grid row f is node f + 1. A lateral with 4 nodes shows 3 rows,
    // numbered 1 to 3, and a count of 3.
    grilla_->setRowCount(static_cast<int>(nodos.size()) - 1);
    for (std::size_t n = 1; n < nodos.size(); ++n)
    {
        const int f = static_cast<int>(n) - 1;
        auto* numero = new QTableWidgetItem(QString::number(n));
        numero->setFlags(numero->flags() & ~Qt::ItemIsEditable);
        grilla_->setItem(f, 0, numero);
        grilla_->setItem(f, 1, new QTableWidgetItem(Numero(nodos[n].x)));
        grilla_->setItem(f, 2, new QTableWidgetItem(Numero(nodos[n].y)));
        grilla_->setItem(f, 3, new QTableWidgetItem(Numero(nodos[n].z)));
    }
    numEmisores_->setText(QString::number(nodos.size() - 1));
    // The last emitter can be removed only while something besides node 0 is left.
    eliminarEmisor_->setEnabled(nodos.size() > 1);
}

bool TForLaterales::Agregar()
{
    if (!riego_)
        return false;
    if (!Intentar(notificador_, "Error:\n",
                  [&]
                  {
                      // Real is read inside the lambda, so anything it or AddLateral throws is
                      // reported and the form is not refreshed. The fields are passed in
                      // AddLateral's order: roughness, diameter, z, y, x.
                      riego_->AddLateral(submodulo_, Real(rugosidad_), Real(diametro_), Real(z_),
                                         Real(y_), Real(x_));
                  }))
        return false;
    Refrescar();
    return true;
}

bool TForLaterales::Eliminar()
{
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return false;
    // The selected lateral is removed, then the list is rebuilt with nothing selected.
    if (!Intentar(notificador_, "Error:\n", [&] { riego_->DelLateral(submodulo_, i); }))
        return false;
    Refrescar();
    return true;
}

bool TForLaterales::AgregarEmisor()
{
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return false;
    // The new emitter starts at 0,0,0. Only the grid is rebuilt from the model, so unsaved grid
    // edits are lost while the lateral fields keep their text.
    if (!Intentar(notificador_, "Error:\n", [&] { riego_->AddNodo(submodulo_, i, 0.0, 0.0, 0.0); }))
        return false;
    LlenarGrilla();
    return true;
}

bool TForLaterales::EliminarEmisor()
{
    const int i = lista_->currentIndex();
    // Refuses when only node 0 is left (fewer than 2 nodes), without showing any message.
    if (!riego_ || i < 0 || riego_->GetSubModulo(submodulo_).GetLateral(i).NumNodos() < 2)
        return false;
    if (!Intentar(notificador_, "Error:\n", [&] { riego_->DelUltimoNodo(submodulo_, i); }))
        return false;
    LlenarGrilla();
    return true;
}

bool TForLaterales::Aceptar()
{
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return false;
    // Se lee todo antes de cambiar nada.
    const auto guardar = [&]
    {
        const double diametro = Real(diametro_);
        const double rugosidad = Real(rugosidad_);
        const double x = Real(x_);
        const double y = Real(y_);
        const double z = Real(z_);
        // Row n of the grid becomes node n + 1 below, matching LlenarGrilla's layout.
        std::vector<std::array<double, 3>> puntos;
        puntos.reserve(static_cast<std::size_t>(grilla_->rowCount()));
        for (int f = 0; f < grilla_->rowCount(); ++f)
        {
            std::array<double, 3> p{};
            for (int c = 0; c < 3; ++c)
            {
                const QTableWidgetItem* celda = grilla_->item(f, c + 1);
                // A missing cell is read as an empty string.
                p[static_cast<std::size_t>(c)] =
                    LeerReal(celda ? celda->text().trimmed().toStdString() : std::string());
            }
            puntos.push_back(p);
        }
        // The lateral is written first, then each node in row order. If a call throws, changes
        // already applied are not undone here.
        riego_->SetLateral(submodulo_, i, diametro, rugosidad, x, y, z);
        for (std::size_t n = 0; n < puntos.size(); ++n)
            riego_->SetNodo(submodulo_, i, static_cast<int>(n) + 1, puntos[n][0], puntos[n][1],
                            puntos[n][2]);
    };
    if (!Intentar(notificador_, "Error:\n", guardar))
        return false;
    // Reselects the same lateral, so its fields and grid show the stored values.
    Refrescar(i);
    return true;
}
