/*
 * Creates a named set of diameters, or edits an existing one, in TOpcionesDiseno. The editar flag
 * decides whether the top row is a name field or a combo of existing sets; choosing a set loads
 * its description and diameters. The spin box sets the number of grid rows through
 * TRejillaDiametros. The unit combo rescales the grid values, with enPulgadas recording which unit
 * they are in. Aceptar passes the name, description, grid cells and unit to GuardarConjunto; any
 * exception is reported through the notifier and the dialog stays open.
 */
#include "Presentacion/Ventanas/TForCrearDiam.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TOpcionesDiseno.h"
#include "Presentacion/Ventanas/TRejillaDiametros.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Factor from millimetres to inches, which is 1/25.4. CambiarUnidad applies it for mm→inches and
// uses TOpcionesDiseno::kMilimetrosPorPulgada for the reverse.
constexpr double kPulgadasPorMilimetro = 0.03937007874015748;
} // namespace

TForCrearDiam::TForCrearDiam(TOpcionesDiseno& opciones_, bool editar_, QWidget* padre)
    : QDialog(padre)
    , opciones(opciones_)
    , editar(editar_)
    , descripcion(new QLineEdit(this))
    , numero(new QSpinBox(this))
    , unidad(new QComboBox(this))
    , rejilla(new QTableWidget(this))
{
    setObjectName("ForCrearDiam");
    setWindowTitle(editar ? "Editar Conjuntos de Diametros" : "Crear Conjuntos de Diametros");
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    if (editar)
    {
        conjuntos = new QComboBox(this);
        conjuntos->setObjectName("Conjuntos");
        const std::vector<std::string> ids = opciones.GetListaConjuntos();
        // The loop starts at 1, so the first id from GetListaConjuntos never appears in the combo.
        // Each combo index is therefore one less than the id's position in that list.
        for (std::size_t i = 1; i < ids.size(); ++i)
        {
            conjuntos->addItem(QString::fromStdString(ids[i]));
        }
        campos->addRow("Conjunto", conjuntos);
    }
    else
    {
        nombre = new QLineEdit(this);
        nombre->setObjectName("Nombre");
        campos->addRow("Nombre", nombre);
    }
    descripcion->setObjectName("Descripcion");
    campos->addRow("Descripción", descripcion);
    numero->setObjectName("NumDiametros");
    numero->setRange(0, 1000);
    campos->addRow("Num Diámetros", numero);
    unidad->setObjectName("Unidad");
    unidad->addItems({"Milimetros", "Pulgadas"});
    campos->addRow("Unidad", unidad);
    capa->addLayout(campos);
    rejilla->setObjectName("Rejilla");
    TRejillaDiametros::Preparar(*rejilla);
    capa->addWidget(rejilla);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Ok)->setObjectName("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    capa->addWidget(botones);
    resize(360, 460);

    // This is connected before setValue(5) runs, so creating a new set starts with five rows. In
    // edit mode, CargarConjunto sets the row count instead.
    connect(numero, &QSpinBox::valueChanged, this, &TForCrearDiam::CambiarFilas);
    connect(unidad, &QComboBox::currentIndexChanged, this, &TForCrearDiam::CambiarUnidad);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog closes only when Aceptar succeeds. On failure, the error has already been shown
    // and the entered values remain.
    connect(botones, &QDialogButtonBox::accepted, this,
            [this]
            {
                if (Aceptar())
                {
                    accept();
                }
            });
    // The grid starts in millimetres, which matches unit index 0 and enPulgadas = false.
    TRejillaDiametros::SetUnidad(*rejilla, "Milimetros");
    if (editar)
    {
        connect(conjuntos, &QComboBox::currentIndexChanged, this, &TForCrearDiam::CargarConjunto);
        // Adding the first item already selected it before this connection existed, so the first
        // set is loaded explicitly. With no sets the index is -1 and CargarConjunto returns at
        // once.
        CargarConjunto();
    }
    else
    {
        numero->setValue(5);
    }
}

bool TForCrearDiam::Pulgadas() const
{
    return unidad->currentIndex() == 1;
}

void TForCrearDiam::CambiarFilas(int n)
{
    TRejillaDiametros::SetFilas(*rejilla, n);
}

void TForCrearDiam::CambiarUnidad()
{
    const bool pulgadas = Pulgadas();
    // Values are rescaled only when the unit actually changes. For example, 100 mm becomes 100 ×
    // 0.03937 ≈ 3.937 inches.
    if (pulgadas != enPulgadas)
    {
        TRejillaDiametros::Multiplicar(*rejilla, pulgadas ? kPulgadasPorMilimetro
                                                          : TOpcionesDiseno::kMilimetrosPorPulgada);
        enPulgadas = pulgadas;
    }
    // The unit label in the grid is rewritten even when no conversion took place.
    TRejillaDiametros::SetUnidad(*rejilla, unidad->currentText());
}

void TForCrearDiam::CargarConjunto()
{
    if (conjuntos == nullptr || conjuntos->currentIndex() < 0)
    {
        return;
    }
    const std::string id = conjuntos->currentText().toStdString();
    descripcion->setText(QString::fromStdString(opciones.GetDescripcionConjunto(id)));
    // The diameters are requested already in the selected unit, so no conversion is needed.
    // setValue resizes the grid through CambiarFilas before Llenar writes the values.
    const std::vector<double> v = opciones.GetDiametrosConjunto(id, Pulgadas());
    numero->setValue(static_cast<int>(v.size()));
    TRejillaDiametros::Llenar(*rejilla, v);
}

bool TForCrearDiam::Aceptar()
{
    try
    {
        const std::string id =
            editar ? conjuntos->currentText().toStdString() : nombre->text().toStdString();
        // The first argument is true only when creating a set; the unit tells GuardarConjunto how
        // to read the cells.
        opciones.GuardarConjunto(!editar, id, descripcion->text().toStdString(),
                                 TRejillaDiametros::Celdas(*rejilla), Pulgadas());
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
