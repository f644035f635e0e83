/*
 * Non-modal dialog with four tabs for optimal design settings, all held in a TOpcionesDiseno built
 * from the GUI control's facade. Each Crear* method builds one tab and stores its widgets in
 * members. The button handlers read those widgets, pass the text to opciones and show any returned
 * message as information. Ejecutar wraps each action and turns a std::exception into an error
 * notification, so a failed action leaves the dialog open. On the diameters tab, the set list, the
 * checkable list of active diameters and the grid work together, and switching between inches and
 * millimetres converts the grid and reloads the list. showEvent brings the equation and the cost
 * up to date each time the dialog is shown.
 */
#include "Presentacion/Ventanas/TForDiseno.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TForCrearDiam.h"
#include "Presentacion/Ventanas/TRejillaDiametros.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The caption doubles as the object name. Where a caption repeats, as with the three "Aceptar"
// buttons, the caller renames the button afterwards.
QPushButton* Boton(const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(texto);
    return b;
}

// The setters return text, and that text is shown to the user as an information message.
void Informar(const std::string& texto)
{
    Notificador().Notificar(TTipoMensaje::Informacion, texto);
}
} // namespace

TForDiseno::TForDiseno(TControlGUI& gui_, TPreguntas& preguntas_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , preguntas(preguntas_)
    , opciones(gui_.GetFachada())
    , pestanas(new QTabWidget(this))
{
    setObjectName("ForDiseno");
    setWindowTitle("Diseño Óptimo");
    setModal(false);
    auto* capa = new QVBoxLayout(this);
    pestanas->setObjectName("Pestanas");
    pestanas->addTab(CrearSuperficie(), "Superficie Óptima");
    pestanas->addTab(CrearCosto(), "Costo");
    pestanas->addTab(CrearDiametros(), "Diámetros Comerciales");
    pestanas->addTab(CrearDisenar(), "Diseñar");
    capa->addWidget(pestanas);
    resize(620, 520);
    // Refrescar runs only after every tab is built, because it fills the conjuntos and lista
    // widgets.
    Refrescar();
}

// Only std::exception is caught and reported; nothing is rethrown. Other exception types pass
// through unchanged.
template <class F> void TForDiseno::Ejecutar(F&& orden)
{
    try
    {
        orden();
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

QWidget* TForDiseno::CrearSuperficie()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QFormLayout(pagina);
    ecuacion = new QComboBox(pagina);
    ecuacion->setObjectName("Ecuacion");
    for (const std::string& e : opciones.GetEcuaciones())
    {
        ecuacion->addItem(Q(e));
    }
    // The initial selection comes from opciones. The activated signal fires only on a user's
    // choice, so the programmatic setCurrentText here and in showEvent does not call SetEcuacion.
    ecuacion->setCurrentText(Q(opciones.GetEcuacionActual()));
    connect(ecuacion, &QComboBox::activated, this,
            [this]
            { Ejecutar([this] { opciones.SetEcuacion(ecuacion->currentText().toStdString()); }); });
    capa->addRow("Ecuación", ecuacion);

    presion = new QLineEdit(Q(opciones.GetPresionMinimaTexto()), pagina);
    presion->setObjectName("PresionMinima");
    auto* filaPresion = new QHBoxLayout;
    filaPresion->addWidget(presion);
    auto* aceptarPresion = Boton("Aceptar", pagina);
    aceptarPresion->setObjectName("AceptarPresion");
    filaPresion->addWidget(aceptarPresion);
    capa->addRow("Presión Mínima (m.c.a.)", filaPresion);
    connect(aceptarPresion, &QPushButton::clicked, this, &TForDiseno::AceptarPresion);

    flecha = new QLineEdit(Q(opciones.GetFlechaTexto()), pagina);
    flecha->setObjectName("Flecha");
    auto* filaFlecha = new QHBoxLayout;
    filaFlecha->addWidget(flecha);
    auto* aceptarFlecha = Boton("Aceptar", pagina);
    aceptarFlecha->setObjectName("AceptarFlecha");
    filaFlecha->addWidget(aceptarFlecha);
    capa->addRow("Parámetro K (Flecha de la Ecuación Cuadrática)", filaFlecha);
    connect(aceptarFlecha, &QPushButton::clicked, this, &TForDiseno::AceptarFlecha);
    return pagina;
}

QWidget* TForDiseno::CrearCosto()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QFormLayout(pagina);
    k = new QLineEdit(Q(opciones.GetCoeficienteTexto()), pagina);
    k->setObjectName("CoeficienteK");
    x = new QLineEdit(Q(opciones.GetExponenteTexto()), pagina);
    x->setObjectName("ExponenteX");
    capa->addRow("Coeficiente K =", k);
    capa->addRow("Exponente x =", x);
    auto* aceptar = Boton("Aceptar", pagina);
    aceptar->setObjectName("AceptarCosto");
    capa->addRow(aceptar);
    connect(aceptar, &QPushButton::clicked, this, &TForDiseno::AceptarCosto);
    capa->addRow(new QLabel("Por defecto Diámetro en mm y C en dólares.", pagina));
    costo = new QLabel(pagina);
    costo->setObjectName("CostoActual");
    capa->addRow("Costo Constructivo Actual", costo);
    return pagina;
}

QWidget* TForDiseno::CrearDiametros()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QGridLayout(pagina);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel("Conjuntos de Diámetros", pagina));
    conjuntos = new QListWidget(pagina);
    conjuntos->setObjectName("Conjuntos");
    conjuntos->setMaximumHeight(110);
    izquierda->addWidget(conjuntos);
    connect(conjuntos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ElegirConjunto(conjuntos->row(item)); });
    auto* unidades = new QHBoxLayout;
    pulgadas = new QRadioButton("Pulgadas", pagina);
    pulgadas->setObjectName("Pulgadas");
    milimetros = new QRadioButton("Milímetros", pagina);
    milimetros->setObjectName("Milimetros");
    // Inches start checked, which matches enPulgadas = true and the grid's "Pulgadas" header. The
    // toggled connection is made afterwards, so building the tab converts nothing.
    pulgadas->setChecked(true);
    unidades->addWidget(pulgadas);
    unidades->addWidget(milimetros);
    izquierda->addLayout(unidades);
    // Only the inches button is connected. The two radio buttons are exclusive, so any change of
    // unit toggles this one.
    connect(pulgadas, &QRadioButton::toggled, this, &TForDiseno::CambiarUnidad);
    lista = new QListWidget(pagina);
    lista->setObjectName("Lista");
    izquierda->addWidget(lista);
    auto* marcas = new QHBoxLayout;
    auto* todo = Boton("Seleccionar Todo", pagina);
    auto* invertir = Boton("Invertir Selección", pagina);
    marcas->addWidget(todo);
    marcas->addWidget(invertir);
    izquierda->addLayout(marcas);
    connect(todo, &QPushButton::clicked, this, &TForDiseno::SeleccionarTodo);
    connect(invertir, &QPushButton::clicked, this, &TForDiseno::InvertirSeleccion);
    capa->addLayout(izquierda, 0, 0);

    auto* centro = new QVBoxLayout;
    auto* copiar = Boton("Copiar Selección", pagina);
    centro->addStretch();
    centro->addWidget(copiar);
    centro->addStretch();
    connect(copiar, &QPushButton::clicked, this, &TForDiseno::CopiarSeleccion);
    capa->addLayout(centro, 0, 1);

    auto* derecha = new QVBoxLayout;
    auto* num = new QFormLayout;
    numero = new QSpinBox(pagina);
    numero->setObjectName("NumDiametros");
    numero->setRange(0, 1000);
    num->addRow("Num Diámetros", numero);
    auto* filaFactor = new QHBoxLayout;
    factor = new QLineEdit("1", pagina);
    factor->setObjectName("Factor");
    auto* por = Boton("*", pagina);
    por->setObjectName("Multiplicar");
    filaFactor->addWidget(factor);
    filaFactor->addWidget(por);
    num->addRow("Factor", filaFactor);
    derecha->addLayout(num);
    connect(por, &QPushButton::clicked, this, &TForDiseno::Multiplicar);
    rejilla = new QTableWidget(pagina);
    rejilla->setObjectName("Rejilla");
    TRejillaDiametros::Preparar(*rejilla);
    TRejillaDiametros::SetUnidad(*rejilla, "Pulgadas");
    derecha->addWidget(rejilla);
    connect(numero, &QSpinBox::valueChanged, this,
            [this](int n) { TRejillaDiametros::SetFilas(*rejilla, n); });
    // The spin box's lambda is already connected, so this call builds ten grid rows.
    numero->setValue(10);
    capa->addLayout(derecha, 0, 2);

    auto* botones = new QGridLayout;
    // The order of the captions fixes the b indices connected below. i/3 and i%3 place the six
    // buttons in two rows of three.
    const char* textos[] = {"Aceptar Diámetros", "Diámetros Predeterminados", "Crear Diámetros",
                            "Editar Diámetros",  "Importar Diametros",        "Exportar Diametros"};
    QPushButton* b[6];
    for (int i = 0; i < 6; ++i)
    {
        b[i] = Boton(textos[i], pagina);
        botones->addWidget(b[i], i / 3, i % 3);
    }
    connect(b[0], &QPushButton::clicked, this, &TForDiseno::AceptarDiametros);
    connect(b[1], &QPushButton::clicked, this, &TForDiseno::Predeterminados);
    // These lambdas call the CrearDiametros(bool) overload, not the page builder with the same
    // name.
    connect(b[2], &QPushButton::clicked, this, [this] { CrearDiametros(false); });
    connect(b[3], &QPushButton::clicked, this, [this] { CrearDiametros(true); });
    connect(b[4], &QPushButton::clicked, this, &TForDiseno::Importar);
    connect(b[5], &QPushButton::clicked, this, &TForDiseno::Exportar);
    capa->addLayout(botones, 1, 0, 1, 3);
    return pagina;
}

QWidget* TForDiseno::CrearDisenar()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QVBoxLayout(pagina);
    auto* genetico = Boton("Alg. Genético", pagina);
    capa->addWidget(genetico);
    capa->addStretch();
    connect(genetico, &QPushButton::clicked, this, &TForDiseno::AlgGenetico);
    return pagina;
}

void TForDiseno::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The equation and cost may have changed while the dialog was hidden, so both are reread each
    // time it is shown.
    ecuacion->setCurrentText(Q(opciones.GetEcuacionActual()));
    RefrescarCosto();
}

bool TForDiseno::EnPulgadas() const
{
    return pulgadas->isChecked();
}

void TForDiseno::AceptarPresion()
{
    Ejecutar([this] { Informar(opciones.SetPresionMinima(presion->text().toStdString())); });
}

void TForDiseno::AceptarFlecha()
{
    Ejecutar([this] { Informar(opciones.SetFlecha(flecha->text().toStdString())); });
}

void TForDiseno::AceptarCosto()
{
    Ejecutar(
        [this]
        {
            Informar(opciones.SetCosto(k->text().toStdString(), x->text().toStdString()));
            RefrescarCosto();
        });
}

void TForDiseno::RefrescarCosto()
{
    Ejecutar([this] { costo->setText(Q(FormatearNumero(opciones.CostoActual()))); });
}

void TForDiseno::Refrescar()
{
    conjuntos->clear();
    for (const std::string& id : opciones.GetListaConjuntos())
    {
        conjuntos->addItem(Q(id));
    }
    RellenarLista();
}

void TForDiseno::RellenarLista()
{
    Ejecutar(
        [this]
        {
            // The list is cleared and gets one item per value, so its count equals n. The loop
            // below therefore checks every item. If CheckN throws, Ejecutar reports it and the
            // items stay unchecked.
            const std::vector<double> v = opciones.GetDiametrosActivos(EnPulgadas());
            lista->clear();
            for (double d : v)
            {
                auto* item = new QListWidgetItem(Q(FormatearNumero(d)), lista);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            const int n = static_cast<int>(v.size());
            TOpcionesDiseno::CheckN(n, lista->count());
            for (int i = 0; i < n; ++i)
            {
                lista->item(i)->setCheckState(Qt::Checked);
            }
        });
}

void TForDiseno::ElegirConjunto(int fila)
{
    // A failed selection is reported, but the list is reloaded anyway.
    Ejecutar([this, fila] { opciones.ElegirConjunto(fila); });
    RellenarLista();
}

void TForDiseno::SeleccionarTodo()
{
    for (int i = 0; i < lista->count(); ++i)
    {
        lista->item(i)->setCheckState(Qt::Checked);
    }
}

void TForDiseno::InvertirSeleccion()
{
    for (int i = 0; i < lista->count(); ++i)
    {
        QListWidgetItem* item = lista->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TForDiseno::CopiarSeleccion()
{
    QStringList marcados;
    for (int i = 0; i < lista->count(); ++i)
    {
        if (lista->item(i)->checkState() == Qt::Checked)
        {
            marcados << lista->item(i)->text();
        }
    }
    // setValue emits only when the value changes, so SetFilas is called again to make sure the
    // grid has exactly this many rows.
    numero->setValue(static_cast<int>(marcados.size()));
    TRejillaDiametros::SetFilas(*rejilla, static_cast<int>(marcados.size()));
    for (int i = 0; i < marcados.size(); ++i)
    {
        // Row 0 of the grid holds the unit, so the checked values start at row 1, in column 1.
        rejilla->item(i + 1, 1)->setText(marcados[i]);
    }
}

void TForDiseno::Multiplicar()
{
    Ejecutar(
        [this]
        {
            // The factor text is trimmed and parsed. If parsing fails, Ejecutar reports it and the
            // grid is not multiplied.
            const double f = LeerNumero(Recortar(factor->text().toStdString()));
            TRejillaDiametros::Multiplicar(*rejilla, f);
        });
}

void TForDiseno::CambiarUnidad()
{
    const bool p = EnPulgadas();
    // enPulgadas records which unit the grid values are in, so the conversion runs only on a real
    // change. For example, 2 inches becomes 2 × kMilimetrosPorPulgada mm, and the reverse divides
    // by the same constant.
    if (p == enPulgadas)
    {
        return;
    }
    enPulgadas = p;
    TRejillaDiametros::Multiplicar(*rejilla, p ? 1.0 / TOpcionesDiseno::kMilimetrosPorPulgada
                                               : TOpcionesDiseno::kMilimetrosPorPulgada);
    TRejillaDiametros::SetUnidad(*rejilla, p ? "Pulgadas" : "Milímetros");
    // The active list is then reloaded in the new unit.
    RellenarLista();
}

void TForDiseno::AceptarDiametros()
{
    Ejecutar(
        [this] {
            // The grid cells are sent with the unit they are currently in.
            Informar(opciones.AceptarDiametros(TRejillaDiametros::Celdas(*rejilla), EnPulgadas()));
        });
    RellenarLista();
}

void TForDiseno::Predeterminados()
{
    opciones.DiametrosPredeterminados();
    RellenarLista();
}

void TForDiseno::CrearDiametros(bool editar)
{
    // The edit dialog lists sets only from index 1 on, so a list with fewer than two entries would
    // leave it empty.
    if (editar && opciones.GetListaConjuntos().size() < 2)
    {
        Notificador().Notificar(TTipoMensaje::Aviso, "No hay conjuntos de diámetros que editar");
        return;
    }
    TForCrearDiam ventana(opciones, editar, this);
    // The dialog runs modally. After it closes, whether accepted or cancelled, the lists are
    // refilled and the checked diameters are copied into the grid.
    ventana.exec();
    Refrescar();
    CopiarSeleccion();
}

void TForDiseno::Importar()
{
    Ejecutar(
        [this]
        {
            const std::optional<std::string> archivo =
                preguntas.ArchivoAbrir("Importar Diametros", TOpcionesDiseno::kFiltroDiametros);
            // A cancelled file dialog gives no file, and nothing is imported. Refrescar still runs
            // afterwards.
            if (!archivo)
            {
                return;
            }
            opciones.ImportarConjuntos(*archivo);
        });
    Refrescar();
}

void TForDiseno::Exportar()
{
    Ejecutar(
        [this]
        {
            const std::optional<std::string> archivo =
                preguntas.ArchivoGuardar("Exportar Diametros", TOpcionesDiseno::kFiltroDiametros);
            if (archivo)
            {
                // The sets are exported in the unit currently selected.
                opciones.ExportarConjuntos(*archivo, EnPulgadas());
            }
        });
}

void TForDiseno::AlgGenetico()
{
    // abrirGenetico is set from outside through SetAbrirGenetico. When it is empty, only the cost
    // is refreshed.
    if (abrirGenetico)
    {
        abrirGenetico();
    }
    RefrescarCosto();
}
