/*
 * Base dialog for the calculation programs. It builds labelled input rows, read-only result rows,
 * a fluid group and a pipe-design group, puts them on a "Datos" tab beside a diameters tab, and
 * adds a bottom bar of buttons. Each input row's unit combo is recorded under its editor.
 * LeerCampos parses the fields with the environment's decimal separator and reports the first bad
 * one, and LeerDatosDiseno pairs each number with its combo's unit. Fluid changes, Calcular and
 * the example button all run through Ejecutar, which shows any std::exception as an error.
 */
#include "Ventanas/TDialogoPrograma.h"

#include "Nucleo/TDisenoSimples.h"
#include "Nucleo/Unidades.h"
#include "Ventanas/TPaginaDiametros.h"
#include "Ventanas/UtilidadesInterfaz.h"
#include "base/TErrorFluvanta.h"
#include "base/TextoNumerico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace UtilidadesInterfaz;

namespace
{
// Fondo de los resultados: el color del borde de una ventana activa.
const char* const ESTILO_RESULTADO = "QLineEdit { background: #b4b4b4; color: black; }";
} // namespace

TDialogoPrograma::TDialogoPrograma(TEntorno& entorno,
                                   const QString& titulo,
                                   const QString& textoEjemplo,
                                   QWidget* padre)
    : QDialog(padre)
    , entorno_(entorno)
    , textoEjemplo_(textoEjemplo)
{
    setWindowTitle(titulo);
}

// Places the label in column 0 and the editor in column 1. When a magnitud is given, it also adds
// column 2, a combo filled with that magnitude's units and registered in unidades_ so
// ListaUnidades and Medida can find it from the editor. With a null magnitud the field has no
// units, and ListaUnidades throws for it.
QLineEdit* TDialogoPrograma::CrearCampo(QGridLayout* rejilla,
                                        int fila,
                                        const QString& etiqueta,
                                        const char* nombre,
                                        const char* magnitud)
{
    auto* editor = new QLineEdit(this);
    editor->setObjectName(QString::fromLatin1(nombre));
    editor->setMinimumWidth(90);
    rejilla->addWidget(new QLabel(etiqueta, this), fila, 0);
    rejilla->addWidget(editor, fila, 1);
    if (magnitud != nullptr)
    {
        auto* lista = new QComboBox(this);
        // The combo name replaces the first three characters of the editor name: "txtDensidad"
        // becomes "cmbDensidad".
        lista->setObjectName(QStringLiteral("cmb") + QString::fromLatin1(nombre).mid(3));
        llenarUnidades(lista, magnitud);
        rejilla->addWidget(lista, fila, 2);
        unidades_[editor] = lista;
    }
    return editor;
}

// Result rows are read-only, bold and grey, and show their unit as a fixed label. They are not
// entered in unidades_, so ListaUnidades throws for them.
QLineEdit* TDialogoPrograma::CrearResultado(QGridLayout* rejilla,
                                            int fila,
                                            const QString& etiqueta,
                                            const char* nombre,
                                            const QString& unidad)
{
    auto* editor = new QLineEdit(this);
    editor->setObjectName(QString::fromLatin1(nombre));
    editor->setReadOnly(true);
    editor->setStyleSheet(QString::fromLatin1(ESTILO_RESULTADO));
    QFont negrita = editor->font();
    negrita.setBold(true);
    editor->setFont(negrita);
    rejilla->addWidget(new QLabel(etiqueta, this), fila, 0);
    rejilla->addWidget(editor, fila, 1);
    if (!unidad.isEmpty())
    {
        rejilla->addWidget(new QLabel(unidad, this), fila, 2);
    }
    return editor;
}

QGroupBox* TDialogoPrograma::CrearGrupoFluido()
{
    auto* grupo = new QGroupBox(QStringLiteral("Datos del fluido"), this);
    auto* rejilla = new QGridLayout(grupo);
    cmbFluido_ = new QComboBox(this);
    cmbFluido_->setObjectName(QStringLiteral("cmbFluido"));
    llenarUnidades(cmbFluido_, "Fluido");
    rejilla->addWidget(new QLabel(QStringLiteral("Fluido"), this), 0, 0);
    rejilla->addWidget(cmbFluido_, 0, 1, 1, 2);
    txtDensidad_ = CrearCampo(rejilla, 1, QStringLiteral("Densidad"), "txtDensidad", "Densidad");
    txtViscosidad_ =
        CrearCampo(rejilla, 2, QStringLiteral("Viscosidad"), "txtViscosidad", "Viscosidad");
    // textActivated fires only on a user's choice, so the initial selection is applied by the
    // direct call below.
    connect(cmbFluido_, &QComboBox::textActivated, this,
            [this](const QString& nombre) { Ejecutar([&] { SeleccionarFluido(nombre); }); });
    // This runs only after both txtDensidad_ and txtViscosidad_ exist, because SeleccionarFluido
    // writes to them and looks up their unit combos.
    SeleccionarFluido(cmbFluido_->currentText());
    return grupo;
}

QWidget* TDialogoPrograma::CrearBotones()
{
    auto* panel = new QWidget(this);
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(0, 0, 0, 0);
    lblEstado_ = new QLabel(this);
    lblEstado_->setObjectName(QStringLiteral("lblEstado"));
    lblEstado_->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    columna->addWidget(lblEstado_);
    auto* fila = new QHBoxLayout;
    btnCalcular_ = new QPushButton(QStringLiteral("Calcular"), this);
    btnCalcular_->setObjectName(QStringLiteral("btnCalcular"));
    btnCalcular_->setToolTip(QStringLiteral("Oprima para resolver"));
    btnEjemplo_ = new QPushButton(textoEjemplo_, this);
    btnEjemplo_->setObjectName(QStringLiteral("btnEjemplo"));
    btnCerrar_ = new QPushButton(QStringLiteral("Cerrar"), this);
    btnCerrar_->setObjectName(QStringLiteral("btnCerrar"));
    for (auto* boton : {btnCalcular_, btnEjemplo_, btnCerrar_})
    {
        boton->setMinimumHeight(44);
        // With autoDefault off, pressing Enter in an input field does not press Calcular, the
        // example button or Cerrar.
        boton->setAutoDefault(false);
        fila->addWidget(boton);
    }
    columna->addLayout(fila);
    connect(btnCalcular_, &QPushButton::clicked, this,
            [this] { Ejecutar([this] { Calcular(); }); });
    connect(btnEjemplo_, &QPushButton::clicked, this,
            [this] { Ejecutar([this] { CargarEjemplo(); }); });
    // Closing bypasses Ejecutar, since QDialog::close has no error to report.
    connect(btnCerrar_, &QPushButton::clicked, this, &QDialog::close);
    return panel;
}

// Fills the caller's TCamposDiseno with six rows in a fixed order; the minor-loss coefficient is
// the only one without a unit list.
QGroupBox* TDialogoPrograma::CrearGrupoDiseno(TCamposDiseno& campos)
{
    auto* grupo = new QGroupBox(QStringLiteral("Datos de la tubería"), this);
    auto* rejilla = new QGridLayout(grupo);
    campos.rugosidad =
        CrearCampo(rejilla, 0, QStringLiteral("Rugosidad"), "txtRugosidad", "Rugosidad");
    campos.longitud = CrearCampo(rejilla, 1, QStringLiteral("Longitud"), "txtLongitud", "Longitud");
    campos.coefMenores = CrearCampo(rejilla, 2, QStringLiteral("Coeficiente de\npérdidas menores"),
                                    "txtCoefMenores");
    campos.cabezaTotal =
        CrearCampo(rejilla, 3, QStringLiteral("Cabeza total (H)"), "txtHTotal", "Cabeza");
    campos.cabezaLlegada =
        CrearCampo(rejilla, 4, QStringLiteral("Cabeza de llegada (z2)"), "txtHLlegada", "Cabeza");
    campos.caudal =
        CrearCampo(rejilla, 5, QStringLiteral("Caudal de diseño"), "txtCaudal", "Caudal");
    return grupo;
}

// Lays out the given groups in two columns on the "Datos" tab. The right column ends with a
// stretch so its groups stay at the top. The diameters page is returned so the caller keeps access
// to it.
TPaginaDiametros* TDialogoPrograma::CrearPaginasDiseno(const std::vector<QWidget*>& izquierda,
                                                       const std::vector<QWidget*>& derecha)
{
    auto* paginaDatos = new QWidget(this);
    auto* columnaIzquierda = new QVBoxLayout;
    for (auto* grupo : izquierda)
    {
        columnaIzquierda->addWidget(grupo);
    }
    auto* columnaDerecha = new QVBoxLayout;
    for (auto* grupo : derecha)
    {
        columnaDerecha->addWidget(grupo);
    }
    columnaDerecha->addStretch();
    auto* fila = new QHBoxLayout(paginaDatos);
    fila->addLayout(columnaIzquierda);
    fila->addLayout(columnaDerecha);

    auto* paginas = new QTabWidget(this);
    auto* diametros = new TPaginaDiametros(entorno_, this);
    paginas->addTab(paginaDatos, QStringLiteral("Datos"));
    paginas->addTab(diametros, QStringLiteral("Diámetros para el diseño"));
    // This installs the dialog's top-level layout, so the method is meant to be called once per
    // dialog.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas);
    principal->addWidget(CrearBotones());
    return diametros;
}

void TDialogoPrograma::Terminar()
{
    // The hints keep the title, the system menu, minimize and close, and leave out maximize.
    // setWindowFlags hides a visible widget, so this belongs before the dialog is shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    adjustSize();
    // The size is fixed at the layout's hint, so Terminar has to run after every group has been
    // added.
    setFixedSize(sizeHint());
}

// Throws for editors created without a magnitude; when called inside Ejecutar, the throw becomes
// an error message for the user.
QComboBox* TDialogoPrograma::ListaUnidades(QLineEdit* campo) const
{
    const auto it = unidades_.find(campo);
    if (it == unidades_.end())
    {
        throw TErrorFluvanta("[TDialogoPrograma]: el campo no tiene unidades");
    }
    return it->second;
}

std::optional<double> TDialogoPrograma::Numero(const QString& texto) const
{
    return TextoNumerico::TextoAReal(S(texto), entorno_.formato.Separador());
}

// Returns the values in the order of campos. It stops at the first field that fails to parse,
// reports "Error en el dato: " plus that field's label, and returns nullopt. An entero field must
// parse both as a real and as an integer, so with '.' as the separator "2.5" passes Numero but
// fails TextoAEntero and gives the decimals message.
std::optional<std::vector<double>> TDialogoPrograma::LeerCampos(const std::vector<TCampo>& campos)
{
    std::vector<double> valores;
    for (const auto& campo : campos)
    {
        const auto valor = Numero(campo.editor->text());
        if (!valor)
        {
            entorno_.notificador.Error(QStringLiteral("Error en el dato: ") + campo.etiqueta);
            return std::nullopt;
        }
        if (campo.entero)
        {
            const auto entero = TextoNumerico::TextoAEntero(S(campo.editor->text()));
            if (!entero)
            {
                entorno_.notificador.Error(
                    QStringLiteral("Los decimales deben ser un número entero"));
                return std::nullopt;
            }
            valores.push_back(static_cast<double>(*entero));
            continue;
        }
        valores.push_back(*valor);
    }
    return valores;
}

// A nullopt means a field did not parse, and the error has already been reported. Data are
// returned only after TDisenoSimples::Validar has seen them.
std::optional<TDatosDisenoSimples> TDialogoPrograma::LeerDatosDiseno(const TCamposDiseno& campos)
{
    // The order of this list fixes the indexes below: x[0] is the roughness, x[5] the flow rate,
    // and x[6] and x[7] the fluid properties.
    const auto v =
        LeerCampos({{campos.rugosidad, QStringLiteral("rugosidad")},
                    {campos.longitud, QStringLiteral("longitud")},
                    {campos.coefMenores, QStringLiteral("coeficiente de pérdidas menores")},
                    {campos.cabezaTotal, QStringLiteral("cabeza total")},
                    {campos.cabezaLlegada, QStringLiteral("cabeza de llegada")},
                    {campos.caudal, QStringLiteral("caudal")},
                    {txtDensidad_, QStringLiteral("densidad")},
                    {txtViscosidad_, QStringLiteral("viscosidad")}});
    if (!v)
    {
        return std::nullopt;
    }
    const auto& x = *v;
    // Each measured value is paired with its combo's current unit text, with no conversion to SI
    // here. The coefficient x[2] stays a bare number, and the last member is value-initialised.
    TDatosDisenoSimples datos{Medida(campos.rugosidad, x[0]),
                              Medida(campos.longitud, x[1]),
                              x[2],
                              Medida(campos.cabezaTotal, x[3]),
                              Medida(campos.cabezaLlegada, x[4]),
                              Medida(campos.caudal, x[5]),
                              Medida(txtDensidad_, x[6]),
                              Medida(txtViscosidad_, x[7]),
                              {}};
    TDisenoSimples::Validar(datos);
    return datos;
}

// Goes through ListaUnidades, so it throws for a field that has no unit list.
TMedida TDialogoPrograma::Medida(QLineEdit* campo, double valor) const
{
    return {valor, S(ListaUnidades(campo)->currentText())};
}

// A null unidad leaves the combo as it is; otherwise the combo entry with that text is selected.
void TDialogoPrograma::PonerTexto(QLineEdit* campo, double valor, const char* unidad)
{
    campo->setText(Q(entorno_.formato.Texto(valor)));
    if (unidad != nullptr)
    {
        seleccionarItem(ListaUnidades(campo), QString::fromUtf8(unidad));
    }
}

void TDialogoPrograma::MostrarResultado(QLineEdit* campo, double valor)
{
    campo->setText(Q(entorno_.formato.FormatoCifras(4, valor)));
}

void TDialogoPrograma::MostrarFallo(const std::vector<QLineEdit*>& campos, const QString& marca)
{
    for (auto* campo : campos)
    {
        campo->setText(marca);
    }
}

void TDialogoPrograma::MostrarAvisos(const std::vector<std::string>& avisos)
{
    for (const auto& aviso : avisos)
    {
        entorno_.notificador.Aviso(Q(aviso));
    }
}

// A known fluid fills density and viscosity and locks them. "Otro", or any name BuscarFluido
// doesn't find, clears both fields and lets the user type values and choose units. Either way,
// both unit lists go back to their first entry.
void TDialogoPrograma::SeleccionarFluido(const QString& nombre)
{
    seleccionarItem(cmbFluido_, nombre);
    const auto* fluido = Unidades::BuscarFluido(S(nombre));
    txtDensidad_->setText(fluido ? Q(entorno_.formato.Texto(fluido->densidad)) : QString());
    txtViscosidad_->setText(fluido ? Q(entorno_.formato.Texto(fluido->viscosidad)) : QString());
    auto* densidad = ListaUnidades(txtDensidad_);
    auto* viscosidad = ListaUnidades(txtViscosidad_);
    densidad->setCurrentIndex(0);
    viscosidad->setCurrentIndex(0);
    const bool editable = fluido == nullptr;
    txtDensidad_->setReadOnly(!editable);
    txtViscosidad_->setReadOnly(!editable);
    densidad->setEnabled(editable);
    viscosidad->setEnabled(editable);
}

// Only std::exception and its subclasses are caught, and what() is read as UTF-8; any other thrown
// type passes through.
void TDialogoPrograma::Ejecutar(const std::function<void()>& accion)
{
    try
    {
        accion();
    }
    catch (const std::exception& e)
    {
        entorno_.notificador.Error(QString::fromUtf8(e.what()));
    }
}
