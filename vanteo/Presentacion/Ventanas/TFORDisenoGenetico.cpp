/*
 * Collects the genetic-design parameters as text, runs the design through the controller with a
 * progress bar, lists the best individuals, and applies the chosen one to the network. Disenar
 * hands the raw texts to TOpcionesDiseno::LeerParametros and stops with an error message if they
 * are rejected. Otherwise it runs the design through EjecutarConProgreso, wrapped in
 * marcarOcupado(true) and marcarOcupado(false) when that callback is set. After the run, even a
 * failed one, LlenarTablaMejores has the design control fill the table and selects the first row.
 * AplicarMejorIndividuo applies the selected row's rank inside TCambiosRed and calls alAplicar
 * only on success.
 */
#include "Presentacion/Ventanas/TFORDisenoGenetico.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "Presentacion/TCambiosRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TGridMatrix.h"
#include "Presentacion/Ventanas/TProgressBarDisenoGenetico.h"
#include "Presentacion/Ventanas/TTrabajoProgreso.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Builds a line edit with its default text and object name; the parent widget owns it.
QLineEdit* Campo(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(nombre);
    return c;
}

QRadioButton* Opcion(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* r = new QRadioButton(texto, padre);
    r->setObjectName(nombre);
    return r;
}
} // namespace

TFORDisenoGenetico::TFORDisenoGenetico(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , poblacion(Campo("50", "Poblacion", this))
    , generaciones(Campo("100", "Generaciones", this))
    , mutacion(Campo("0.05", "Mutacion", this))
    , peso(Campo("100", "Peso", this))
    , coeficiente(Campo("6", "Coeficiente", this))
    , sinEscalar(Opcion("Sin Escalar", "SinEscalar", this))
    , escalada(Opcion("Escalada", "Escalada", this))
    , aleatoria(Opcion("Aleatoria", "Aleatoria", this))
    , basada(Opcion("Basada en la red Actual", "Basada", this))
    , barra(new QProgressBar(this))
    , tabla(new QTableWidget(TControlDisenoGenetico::kTamanoArchivo, 4, this))
    , disenar(new QPushButton("Diseñar", this))
    , aplicar(new QPushButton("Aplicar Diseño", this))
{
    setObjectName("FORDisenoGenetico");
    setWindowTitle("Diseño Óptimo con Algoritmos Genéticos");
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    campos->addRow("Tamaño de Población: ", poblacion);
    campos->addRow("Número de Generaciones:", generaciones);
    campos->addRow("Probabilidad de Mutación:", mutacion);
    auto* filaPeso = new QHBoxLayout;
    filaPeso->addWidget(new QLabel("1:", this));
    filaPeso->addWidget(peso);
    campos->addRow("Costo Constructivo: Costo Déficit Presión", filaPeso);
    capa->addLayout(campos);

    auto* probabilidades = new QGroupBox("Asignación de Probabilidades:", this);
    auto* capaProb = new QHBoxLayout(probabilidades);
    capaProb->addWidget(sinEscalar);
    capaProb->addWidget(escalada);
    capaProb->addWidget(new QLabel("Constante de Reproducción: ", this));
    capaProb->addWidget(coeficiente);
    capa->addWidget(probabilidades);
    // Each pair of options gets its own exclusive group, so the scaling choice and the
    // initial-generation choice are independent.
    auto* grupoProb = new QButtonGroup(this);
    grupoProb->addButton(sinEscalar);
    grupoProb->addButton(escalada);
    sinEscalar->setChecked(true);
    // The reproduction constant is editable only while Escalada is checked. It starts disabled and
    // then follows Escalada's toggled signal.
    coeficiente->setEnabled(false);
    connect(escalada, &QRadioButton::toggled, coeficiente, &QLineEdit::setEnabled);

    auto* inicial = new QGroupBox("Generación Inicial", this);
    auto* capaInicial = new QHBoxLayout(inicial);
    capaInicial->addWidget(aleatoria);
    capaInicial->addWidget(basada);
    capa->addWidget(inicial);
    auto* grupoInicial = new QButtonGroup(this);
    grupoInicial->addButton(aleatoria);
    grupoInicial->addButton(basada);
    aleatoria->setChecked(true);

    disenar->setObjectName("Disenar");
    auto* filaCorrer = new QHBoxLayout;
    filaCorrer->addWidget(disenar);
    barra->setObjectName("Barra");
    barra->setRange(0, 100);
    barra->setValue(0);
    filaCorrer->addWidget(barra);
    capa->addLayout(filaCorrer);

    tabla->setObjectName("Mejores");
    tabla->setHorizontalHeaderLabels({"Generación", "Costo Constructivo (Pesos)",
                                      "Déficit Presión (m)", "Nodos con déficit Presión"});
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabla->horizontalHeader()->setStretchLastSection(true);
    // The minimum height fits the header, plus all kTamanoArchivo rows at the default row height,
    // plus 4 px. This way every row of best individuals shows without scrolling.
    tabla->setMinimumHeight(tabla->horizontalHeader()->sizeHint().height()
                            + TControlDisenoGenetico::kTamanoArchivo
                                  * tabla->verticalHeader()->defaultSectionSize()
                            + 4);
    capa->addWidget(tabla);
    aplicar->setObjectName("Aplicar");
    capa->addWidget(aplicar);
    resize(760, 720);

    connect(disenar, &QPushButton::clicked, this, [this] { Disenar(); });
    connect(aplicar, &QPushButton::clicked, this, &TFORDisenoGenetico::AplicarMejorIndividuo);
}

TFORDisenoGenetico::~TFORDisenoGenetico() = default;

TTextosDisenoGenetico TFORDisenoGenetico::Textos() const
{
    TTextosDisenoGenetico t;
    t.poblacion = poblacion->text().toStdString();
    t.generaciones = generaciones->text().toStdString();
    t.mutacion = mutacion->text().toStdString();
    t.peso = peso->text().toStdString();
    t.coeficiente = coeficiente->text().toStdString();
    // Only sinEscalar and aleatoria are passed, because each partner option is the opposite choice
    // in its exclusive group.
    t.sinEscalar = sinEscalar->isChecked();
    t.aleatoria = aleatoria->isChecked();
    return t;
}

bool TFORDisenoGenetico::Disenar()
{
    TVO_ParamDisenoGenetico parametros;
    try
    {
        // Invalid text throws here. The message is shown and nothing runs, so the bar and table
        // keep their previous state.
        parametros = TOpcionesDiseno::LeerParametros(Textos());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
    // Each run gets a fresh progress object, bound to the bar and reset before the worker starts.
    progreso = std::make_unique<TProgressBarDisenoGenetico>();
    progreso->SetControl(barra);
    progreso->Reset();
    if (marcarOcupado)
    {
        marcarOcupado(true);
    }
    // parametros and progreso are used by reference inside the lambdas while this call runs; the
    // call yields the run's exception pointer.
    const std::exception_ptr fallo = EjecutarConProgreso(
        this, windowTitle(), "Diseño genético en curso...", *progreso,
        [this, &parametros] { gui.GetFachada().DisenoGenetico(parametros, progreso.get()); },
        [this] { progreso->Actualizar(); });
    if (marcarOcupado)
    {
        marcarOcupado(false);
    }
    progreso->Actualizar();
    // Tras un fallo o una cancelación, las generaciones terminadas.
    LlenarTablaMejores();
    // NotificarFallo shows the captured failure, if any, and its negated result is returned.
    return !NotificarFallo(fallo);
}

void TFORDisenoGenetico::LlenarTablaMejores()
{
    // The table is filled through a TGridMatrix wrapper around it; its rows come from the design
    // control.
    TGridMatrix rejilla(*tabla, 0);
    gui.GetFachada().GetControlDisenoGenetico().LlenarTablaMejores(rejilla);
    // El rango 1 elegido para "Aplicar Diseño".
    if (tabla->rowCount() > 0)
    {
        // Preselecting row 0 means "Aplicar Diseño" applies the best individual unless another row
        // is picked.
        tabla->setCurrentCell(0, 0);
    }
}

void TFORDisenoGenetico::AplicarMejorIndividuo()
{
    try
    {
        // A 0-based row becomes a 1-based rank, so row 2 applies rank 3. With no selected row
        // (-1), rank 1 is applied.
        const int fila = tabla->currentRow();
        // Diámetros nuevos (se pueden deshacer): hay que guardar, y los
        // resultados de antes ya no valen.
        TCambiosRed(gui).Diametros(
            "Aplicar Diseño",
            [&] { gui.GetFachada().AplicarMejorDisenoGenetico(fila >= 0 ? fila + 1 : 1); });
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return;
    }
    // The callback is reached only when applying succeeded; an error returns above and skips it.
    if (alAplicar)
    {
        alAplicar();
    }
}
