/*
 * Dialog that creates a base group in one of two ways: by a condition on a variable (OPERACION) or
 * from an explicit list of element IDs (DETERMINADA), each with its own stacked page. Changing the
 * type reloads the variables and the available IDs. Changing the variable updates its unit, and
 * changing the operator shows as many of the A and B fields as it takes. The chosen members live
 * in listas and are redrawn by MostrarListas after each move. Crear builds the group through
 * edicion, marks the model as modified and shows the description, but does not close the dialog.
 */
#include "Presentacion/Ventanas/TForNuevoGrupo.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TModeloIDs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
// Read-only list that allows selecting several rows at once.
QListView* NuevaLista(TModeloIDs* modelo, QWidget* padre)
{
    auto* v = new QListView(padre);
    v->setModel(modelo);
    v->setUniformItemSizes(true);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

// Los IDs marcados, por rangos de la selección (sin un índice por fila).
std::vector<std::string> Marcados(const QListView* vista, const TModeloIDs* modelo)
{
    std::vector<std::string> r;
    for (const QItemSelectionRange& rango : vista->selectionModel()->selection())
    {
        // Each range covers contiguous rows. Selecting rows 1 to 3 and row 5 gives ranges 1..3 and
        // 5..5, so the IDs of rows 1, 2, 3 and 5 are returned.
        for (int fila = rango.top(); fila <= rango.bottom(); ++fila)
        {
            r.push_back(modelo->ID(fila));
        }
    }
    return r;
}
} // namespace

// variable, operador, unidad, a, b and the two labels are created without a parent, and addRow on
// the operation page's layout reparents them to that page. The two list views are created in the
// body, once their page exists.
TForNuevoGrupo::TForNuevoGrupo(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , edicion(gui_.GetFachada())
    , id(new QLineEdit(this))
    , clasificacion(new QComboBox(this))
    , tipo(new QComboBox(this))
    , paginas(new QStackedWidget(this))
    , variable(new QComboBox)
    , operador(new QComboBox)
    , unidad(new QLabel)
    , a(new QLineEdit("0"))
    , b(new QLineEdit("0"))
    , etiquetaA(new QLabel("A"))
    , etiquetaB(new QLabel("B"))
    , modeloDisponibles(new TModeloIDs("ID", this))
    , modeloElegidos(new TModeloIDs("ID", this))
    , vistaDisponibles(nullptr)
    , vistaElegidos(nullptr)
    , etiquetaDescripcion(new QLabel(this))
{
    setWindowTitle("NUEVO GRUPO BASE");
    auto* capa = new QVBoxLayout(this);
    auto* datos = new QFormLayout;
    // Item order must match page order: index 0 shows the operation page and index 1 the list
    // page, through the currentIndexChanged connection below.
    clasificacion->addItems({"OPERACION", "DETERMINADA"});
    for (const std::string& t : TEdicionGrupos::GetTiposBase())
    {
        tipo->addItem(QString::fromStdString(t));
    }
    datos->addRow("ID", id);
    datos->addRow("Clasificación:", clasificacion);
    datos->addRow("Tipo", tipo);
    capa->addLayout(datos);

    auto* pagOperacion = new QWidget;
    auto* forma = new QFormLayout(pagOperacion);
    for (const std::string& o : TEdicionGrupos::GetOperadores())
    {
        operador->addItem(QString::fromStdString(o));
    }
    forma->addRow("Variable", variable);
    forma->addRow("Operador", operador);
    forma->addRow("Unidad", unidad);
    forma->addRow(etiquetaA, a);
    forma->addRow(etiquetaB, b);
    paginas->addWidget(pagOperacion);

    auto* pagDeterminada = new QWidget;
    auto* rejilla = new QGridLayout(pagDeterminada);
    vistaDisponibles = NuevaLista(modeloDisponibles, pagDeterminada);
    vistaElegidos = NuevaLista(modeloElegidos, pagDeterminada);
    auto* botones = new QVBoxLayout;
    // Creates a button on the list page, gives it an object name for lookup and connects it to a
    // member slot.
    const auto boton = [&](const char* texto, const char* nombre, void (TForNuevoGrupo::*f)())
    {
        auto* p = new QPushButton(texto, pagDeterminada);
        p->setObjectName(nombre);
        connect(p, &QPushButton::clicked, this, f);
        botones->addWidget(p);
    };
    boton(">>", "TODOS", &TForNuevoGrupo::ElegirTodos);
    boton(">", "UNO", &TForNuevoGrupo::ElegirMarcados);
    boton("<", "VOLVER", &TForNuevoGrupo::DevolverMarcados);
    botones->addStretch();
    rejilla->addWidget(new QLabel("Elementos"), 0, 0);
    rejilla->addWidget(new QLabel("Elegidos"), 0, 2);
    rejilla->addWidget(vistaDisponibles, 1, 0);
    rejilla->addLayout(botones, 1, 1);
    rejilla->addWidget(vistaElegidos, 1, 2);
    paginas->addWidget(pagDeterminada);
    capa->addWidget(paginas, 1);

    etiquetaDescripcion->setWordWrap(true);
    capa->addWidget(etiquetaDescripcion);
    auto* pie = new QHBoxLayout;
    auto* crear = new QPushButton("CREAR", this);
    crear->setObjectName("CREAR");
    auto* cancelar = new QPushButton("CANCELAR", this);
    cancelar->setObjectName("CANCELAR");
    pie->addStretch();
    pie->addWidget(crear);
    pie->addWidget(cancelar);
    capa->addLayout(pie);

    connect(crear, &QPushButton::clicked, this, &TForNuevoGrupo::Crear);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(clasificacion, &QComboBox::currentIndexChanged, paginas,
            &QStackedWidget::setCurrentIndex);
    connect(tipo, &QComboBox::currentTextChanged, this, &TForNuevoGrupo::CambiarTipo);
    connect(variable, &QComboBox::currentTextChanged, this, &TForNuevoGrupo::CambiarVariable);
    connect(operador, &QComboBox::currentTextChanged, this, &TForNuevoGrupo::CambiarOperador);
    // The items were added before the connections existed, so these two calls set up the dependent
    // widgets once.
    CambiarTipo();
    CambiarOperador();
    resize(520, 420);
}

// Runs f and reports any std::exception as an error, then returns whether f finished.
bool TForNuevoGrupo::Intentar(const std::function<void()>& f)
{
    try
    {
        f();
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}

void TForNuevoGrupo::CambiarTipo()
{
    const std::string t = tipo->currentText().toStdString();
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    // Blocked so that refilling the combo does not run CambiarVariable for each item. It runs
    // once, after the current variable is set.
    const QSignalBlocker bloqueo(variable);
    variable->clear();
    const TGenericLista& lista = v.GetVariablesMostrables(t);
    for (int i = 1; i <= lista.Count(); ++i)
    {
        variable->addItem(QString::fromStdString(lista.En(i)->GetID()));
    }
    // If the type's current variable is not among the items, the combo keeps its first item.
    variable->setCurrentText(QString::fromStdString(v.GetVariableActual(t)));
    CambiarVariable();
    // A failed load is reported, and the lists still redraw from whatever listas holds.
    Intentar([&] { listas.Cargar(edicion.GetIDsDelTipo(t)); });
    MostrarListas();
}

void TForNuevoGrupo::CambiarVariable()
{
    const std::string t = tipo->currentText().toStdString();
    const std::string var = variable->currentText().toStdString();
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    // The unit is left blank when no variable is shown or the variable is unknown for the type, so
    // GetUnidad is only asked about existing variables.
    unidad->setText(var.empty() || !v.ExisteVariable(t, var)
                        ? QString()
                        : QString::fromStdString(v.GetUnidad(t, var)));
}

void TForNuevoGrupo::CambiarOperador()
{
    // Sets the number of operands: 0 hides A and B, 1 shows only A, and 2 shows both.
    const int n = TEdicionGrupos::ParametrosDe(operador->currentText().toStdString());
    a->setVisible(n >= 1);
    etiquetaA->setVisible(n >= 1);
    b->setVisible(n == 2);
    etiquetaB->setVisible(n == 2);
}

void TForNuevoGrupo::MostrarListas()
{
    modeloDisponibles->SetIDs(listas.Disponibles());
    modeloElegidos->SetIDs(listas.Elegidos());
}

void TForNuevoGrupo::ElegirTodos()
{
    listas.ElegirTodos();
    MostrarListas();
}

void TForNuevoGrupo::ElegirMarcados()
{
    // Nothing is redrawn when the move throws.
    if (Intentar([&] { listas.Elegir(Marcados(vistaDisponibles, modeloDisponibles)); }))
    {
        MostrarListas();
    }
}

void TForNuevoGrupo::DevolverMarcados()
{
    if (Intentar([&] { listas.Devolver(Marcados(vistaElegidos, modeloElegidos)); }))
    {
        MostrarListas();
    }
}

// Returns whether the group was created. The connected button ignores the result, and the dialog
// is not closed either way.
bool TForNuevoGrupo::Crear()
{
    const std::string grupo = id->text().trimmed().toStdString();
    std::string d;
    const bool creado = Intentar(
        [&]
        {
            // The chosen classification decides the method: the condition fields for OPERACION,
            // otherwise the IDs chosen in listas.
            if (clasificacion->currentText() == "OPERACION")
            {
                TCondicionGrupo c;
                c.id = grupo;
                c.tipo = tipo->currentText().toStdString();
                c.variable = variable->currentText().toStdString();
                c.operador = operador->currentText().toStdString();
                const int n = TEdicionGrupos::ParametrosDe(c.operador);
                // Operands the operator does not take are not parsed. With one operand and A = 5,
                // a and b are both 5. With none, both are 0.
                c.a = n >= 1 ? LeerNumero(a->text().trimmed().toStdString()) : 0.0;
                c.b = n == 2 ? LeerNumero(b->text().trimmed().toStdString()) : c.a;
                d = edicion.CrearPorCondicion(c);
            }
            else
            {
                d = edicion.CrearPorLista(grupo, tipo->currentText().toStdString(),
                                          listas.Elegidos());
            }
        });
    // A failure leaves the description, the label and the modified mark untouched.
    if (!creado)
    {
        return false;
    }
    // The description is kept in the descripcion member as well as shown in the label.
    descripcion = QString::fromStdString(d);
    etiquetaDescripcion->setText(descripcion);
    gui.MarcarModificadaSinDatos();
    Notificador().Notificar(TTipoMensaje::Informacion,
                            "GRUPO CREADO!\nID = " + grupo + "\nDescripción = " + d);
    return true;
}
