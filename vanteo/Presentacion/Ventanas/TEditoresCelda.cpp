/*
 * Builds TEditorCelda descriptions for table cells and turns them into Qt editors. The
 * EditoresCelda functions read patterns, curves, unions, materials and tube lengths from the
 * controller and pick a description by column name. TDelegadoCelda asks its fuente for that
 * description each time a cell is edited. The numeric classes open a modal TFORValor from
 * CrearVentanaValor, whose rule calls ValidarCelda; they write the result to the model themselves
 * and return no widget. Lists and union IDs return an in-cell widget that setEditorData fills and
 * setModelData writes back, putting the text in EditRole and any hidden value in UserRole.
 */
#include "Presentacion/Ventanas/TEditoresCelda.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TCurva.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Persistencia/TRAMMMatrix.h"
#include "Presentacion/Ventanas/TFORValor.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <QComboBox>
#include <QCompleter>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>

namespace
{
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Fixed options have an empty valor, so setModelData writes only their text and never touches
// UserRole.
TEditorCelda ListaFija(std::initializer_list<const char*> textos)
{
    TEditorCelda e;
    e.clase = TClaseEditor::Lista;
    for (const char* t : textos)
    {
        e.opciones.push_back({t, ""});
    }
    return e;
}

// Editor de texto con búsqueda sobre las uniones (el ID escrito debe ser una de ellas).
class TEditorUnion : public QLineEdit
{
public:
    TEditorUnion(const TEditorCelda& editor, QWidget* padre)
        : QLineEdit(padre)
    {
        // The completer's model holds only the option texts; QStringListModel is parented to the
        // completer, which is parented to this editor.
        QStringList ids;
        ids.reserve(static_cast<qsizetype>(editor.opciones.size()));
        for (const TOpcionCelda& o : editor.opciones)
        {
            ids.push_back(Q(o.texto));
        }
        auto* completar = new QCompleter(this);
        completar->setModel(new QStringListModel(ids, completar));
        completar->setCaseSensitivity(Qt::CaseInsensitive);
        // Matching is case-insensitive and by prefix: typing "n1" offers "N1", "N10" and so on.
        completar->setFilterMode(Qt::MatchStartsWith);
        completar->setMaxVisibleItems(12);
        setCompleter(completar);
        setObjectName("EditorUnion");
    }

    // The check uses QStringList::contains, which is case-sensitive, so the typed ID must match an
    // option exactly.
    bool Existe(const QString& id) const
    {
        const auto* m = static_cast<const QStringListModel*>(completer()->model());
        return m->stringList().contains(id);
    }
};
} // namespace

namespace EditoresCelda
{
TEditorCelda Numero()
{
    TEditorCelda e;
    e.clase = TClaseEditor::Numero;
    return e;
}

TEditorCelda Positivo()
{
    TEditorCelda e;
    e.clase = TClaseEditor::Positivo;
    return e;
}

TEditorCelda Estado()
{
    return ListaFija({"ABIERTO", "CERRADO"});
}

TEditorCelda TipoTanque()
{
    return ListaFija({"ENTRADA", "SALIDA"});
}

TEditorCelda Patron(const TControladora& fachada)
{
    const TPatrones& patrones = fachada.GetControlRed().GetPatrones();
    TEditorCelda e;
    e.clase = TClaseEditor::Lista;
    e.sinOpciones = "No hay patrones definidos!";
    // Patterns are indexed from 1 to Count.
    for (int i = 1; i <= patrones.Count(); ++i)
    {
        const TPatron& p = patrones.GetPatronEn(i);
        // The description is shown and the ID is kept behind it, which setModelData stores in
        // UserRole.
        e.opciones.push_back({p.GetDescripcion(), p.GetID()});
    }
    return e;
}

TEditorCelda Curva(const TControladora& fachada)
{
    const TGenericLista& curvas = fachada.GetControlRed().GetCurvas();
    TEditorCelda e;
    e.clase = TClaseEditor::Lista;
    for (int i = 1; i <= curvas.Count(); ++i)
    {
        e.opciones.push_back({static_cast<const TCurva*>(curvas.En(i))->GetID(), ""});
    }
    return e;
}

TEditorCelda Uniones(const TControladora& fachada)
{
    std::vector<const TUnion*> uniones(
        fachada.GetControlRed().GetRedActual().GetGrafo().Uniones().begin(),
        fachada.GetControlRed().GetRedActual().GetGrafo().Uniones().end());
    OrdenarPorID(uniones, [](const TUnion* u) -> const std::string& { return u->GetID(); });
    TEditorCelda e;
    e.clase = TClaseEditor::Union;
    e.opciones.reserve(uniones.size());
    for (const TUnion* u : uniones)
    {
        e.opciones.push_back({u->GetID(), ""});
    }
    return e;
}

TEditorCelda Longitud(TControladora& fachada, const std::string& tuboID)
{
    TEditorCelda e;
    e.clase = TClaseEditor::Longitud;
    // The lambda holds fachada by reference and the tube ID by copy, and runs only when the button
    // is clicked. The controller must outlive the editor, and the tube's position is looked up at
    // click time.
    e.longitudDibujada = [&fachada, tuboID]
    {
        TControlRed& red = fachada.GetControlRed();
        return red.GetLongitudTubo(red.GetRedActual().GetPosicionTubo(tuboID));
    };
    return e;
}

TEditorCelda Rugosidad(const TControladora& fachada)
{
    TEditorCelda e;
    e.clase = TClaseEditor::Rugosidad;
    TRAMMMatrix m;
    fachada.GetMatrizMateriales(m);
    // Each material name is taken from column 1 of each matrix row, for rows 1..RowCount.
    for (int f = 1; f <= m.RowCount(); ++f)
    {
        m.SetRow(f);
        e.materiales.push_back(m.GetValue(1));
    }
    // The lookup runs only when a material is picked, against the controller captured by
    // reference.
    e.rugosidadMaterial = [&fachada](const std::string& material)
    {
        return fachada.GetRugosidad(material);
    };
    return e;
}

static TEditorCelda SegunColumna(TControladora& fachada,
                                 const std::string& tipo,
                                 const std::string& columna,
                                 const std::string& id,
                                 const TEditorCelda* editorUniones)
{
    // An empty TEditorCelda has clase Ninguno, which makes the cell read-only.
    if (columna == "ID" || columna == "GEOMETRIA")
    {
        return {};
    }
    if (columna == "PATRON")
    {
        return Patron(fachada);
    }
    if (columna == "NODO1" || columna == "NODO2")
    {
        // A copy of the prebuilt union editor is returned when one is given, so the union list is
        // not rebuilt.
        return editorUniones != nullptr ? *editorUniones : Uniones(fachada);
    }
    if (columna == "LONGITUD")
    {
        return Longitud(fachada, id);
    }
    if (columna == "DIAMETRO")
    {
        return Positivo();
    }
    if (columna == "RUGOSIDAD")
    {
        return Rugosidad(fachada);
    }
    if (columna == "ESTADO")
    {
        return Estado();
    }
    if (columna == "Id_Curva")
    {
        return Curva(fachada);
    }
    if (columna == "TIPO")
    {
        // La clase de una válvula no se cambia desde su celda.
        return tipo == "TANQUE" ? TipoTanque() : TEditorCelda{};
    }
    // Any column not named above is edited as a plain number, which accepts zero and negatives.
    return Numero();
}

TEditorCelda DeColumna(TControladora& fachada,
                       const std::string& tipo,
                       const std::string& columna,
                       const std::string& id,
                       const TEditorCelda* editorUniones)
{
    TEditorCelda e = SegunColumna(fachada, tipo, columna, id, editorUniones);
    // campo is set for every class, including Ninguno, so rejection messages and window titles
    // name the column.
    e.campo = columna;
    return e;
}
} // namespace EditoresCelda

std::string ValoresPermitidos(TClaseEditor clase)
{
    switch (clase)
    {
        case TClaseEditor::Positivo:
        case TClaseEditor::Longitud:
        case TClaseEditor::Rugosidad:
            return "un número mayor que 0";
        default:
            return "un número";
    }
}

TValidacionCelda
ValidarCelda(TClaseEditor clase, const std::string& texto, const std::string& campo)
{
    // Example: DIAMETRO with "0" gives "El valor debe ser mayor que Cero" plus a second line,
    // "DIAMETRO: se espera un número mayor que 0.".
    const auto rechazo = [&](const char* mensaje) -> TValidacionCelda
    {
        std::string m = mensaje;
        if (!campo.empty())
        {
            m += "\n" + campo + ": se espera " + ValoresPermitidos(clase) + ".";
        }
        return {std::nullopt, m};
    };
    // Surrounding blanks are trimmed before the text is parsed.
    const std::optional<double> v = IntentarLeerNumero(Recortar(texto));
    if (!v)
    {
        return rechazo("Valor No válido");
    }
    // Writing !(*v > 0.0) rejects zero, negatives and NaN alike.
    if (clase == TClaseEditor::Longitud && !(*v > 0.0))
    {
        return rechazo("La longitud es inferior a la longitud minima posible");
    }
    if (clase == TClaseEditor::Positivo && !(*v > 0.0))
    {
        return rechazo("El valor debe ser mayor que Cero");
    }
    if (clase == TClaseEditor::Rugosidad && !(*v > 0.0))
    {
        return rechazo("Valor No válido");
    }
    // Classes other than Longitud, Positivo and Rugosidad get only the parse check.
    return {v, {}};
}

// ---- Ventana de valor ----

std::unique_ptr<TFORValor>
CrearVentanaValor(const TEditorCelda& editor, const QString& texto, QWidget* padre)
{
    auto ventana = std::make_unique<TFORValor>(texto, padre);
    ventana->setObjectName("VentanaValor");
    const TClaseEditor clase = editor.clase;
    const std::string campo = editor.campo;
    // El número ya se leyó: la regla sólo añade los límites de la clase.
    ventana->SetRegla(
        [clase, campo](double v) -> std::optional<std::string>
        {
            // The rule receives an already parsed double, formats it back to text and reuses
            // ValidarCelda to apply the class limits; nullopt means the value is accepted.
            const TValidacionCelda r = ValidarCelda(clase, FormatearNumero(v), campo);
            return r.valor ? std::nullopt : std::optional<std::string>(r.mensaje);
        });
    TFORValor* w = ventana.get();
    // This generic title is overwritten below for the Longitud and Rugosidad classes.
    if (!campo.empty())
    {
        // El campo que se edita, también cuando el texto no es un número.
        w->setWindowTitle(Q(campo));
        w->GetCampo()->setToolTip(Q(campo + ": " + ValoresPermitidos(clase)));
    }
    QLayout* capa = w->layout();
    // The button is added only when a length source exists. With autoDefault off, pressing Enter
    // in the field does not click the button.
    if (clase == TClaseEditor::Longitud && editor.longitudDibujada)
    {
        w->setWindowTitle("Longitud");
        auto* boton = new QPushButton("Longitud dibujada", w);
        boton->setObjectName("LongitudDibujada");
        boton->setAutoDefault(false);
        boton->setToolTip("Pone la longitud del tubo medida sobre sus vértices");
        const auto longitud = editor.longitudDibujada;
        // The connection's context is w, so it is dropped along with the window. A failing lookup
        // is reported and leaves the field unchanged.
        QObject::connect(boton, &QPushButton::clicked, w,
                         [w, longitud]
                         {
                             try
                             {
                                 w->GetCampo()->setText(Q(FormatearNumero(longitud())));
                             }
                             catch (const std::exception& e)
                             {
                                 Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
                             }
                         });
        capa->addWidget(boton);
    }
    if (clase == TClaseEditor::Rugosidad)
    {
        w->setWindowTitle("Rugosidad");
        auto* materiales = new QComboBox(w);
        materiales->setObjectName("Materiales");
        const char* pista = "Seleccione un material para obtener el valor de su rugosidad .";
        materiales->setPlaceholderText(pista);
        materiales->setToolTip(pista);
        for (const std::string& m : editor.materiales)
        {
            materiales->addItem(Q(m));
        }
        // With nothing preselected the placeholder shows, and activated fires only on a real
        // choice, even when the same item is picked again.
        materiales->setCurrentIndex(-1);
        // The list is disabled when there are no materials or no rugosity lookup.
        materiales->setEnabled(!editor.materiales.empty() && editor.rugosidadMaterial);
        const auto rugosidad = editor.rugosidadMaterial;
        QObject::connect(materiales, &QComboBox::activated, w,
                         [w, materiales, rugosidad](int i)
                         {
                             try
                             {
                                 w->GetCampo()->setText(Q(FormatearNumero(
                                     rugosidad(materiales->itemText(i).toStdString()))));
                             }
                             catch (const std::exception& e)
                             {
                                 Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
                             }
                         });
        capa->addWidget(materiales);
    }
    return ventana;
}

// ---- Delegado ----

TDelegadoCelda::TDelegadoCelda(TFuenteEditor fuente_, QObject* padre)
    : QStyledItemDelegate(padre)
    , fuente(std::move(fuente_))
{
}

void TDelegadoCelda::Avisar(const std::string& mensaje) const
{
    Notificador().Notificar(TTipoMensaje::Error, mensaje);
    // The const_cast is needed because Avisar is called from the delegate's const overrides. Every
    // warning is sent both to Notificador and to the Aviso signal.
    emit const_cast<TDelegadoCelda*>(this)->Aviso(Q(mensaje));
}

QWidget* TDelegadoCelda::createEditor(QWidget* padre,
                                      const QStyleOptionViewItem& opcion,
                                      const QModelIndex& indice) const
{
    TEditorCelda editor;
    try
    {
        // If fuente throws, the message is reported and no editor opens.
        editor = fuente(indice);
    }
    catch (const std::exception& e)
    {
        Avisar(MensajeDe(e));
        return nullptr;
    }
    // Los editores que son ventanas escriben en el modelo al cerrarse.
    auto* modelo = const_cast<QAbstractItemModel*>(indice.model());
    auto* yo = const_cast<TDelegadoCelda*>(this);
    switch (editor.clase)
    {
        case TClaseEditor::Ninguno:
            return nullptr;
        case TClaseEditor::Ventana:
        {
            if (!editor.abrirVentana)
            {
                return nullptr;
            }
            try
            {
                // The window is parented to the top-level window. The cell's DisplayRole is
                // updated only when the window returns a text, not on cancel.
                if (const auto texto = editor.abrirVentana(padre->window()))
                {
                    // La ventana ya escribió en la red: la celda sólo muestra el resultado.
                    modelo->setData(indice, Q(*texto), Qt::DisplayRole);
                }
            }
            catch (const std::exception& e)
            {
                Avisar(MensajeDe(e));
            }
            // Returning nullptr means the view opens no in-cell editor, so editing ends at once.
            return nullptr;
        }
        case TClaseEditor::Numero:
        case TClaseEditor::Positivo:
        case TClaseEditor::Longitud:
        case TClaseEditor::Rugosidad:
        {
            // Ventana modal sobre la celda; lo aceptado va al modelo.
            const auto ventana =
                CrearVentanaValor(editor, indice.data(Qt::EditRole).toString(), padre->window());
            // The dialog opens at the cell's top-left corner in screen coordinates and is at least
            // as wide as the cell.
            ventana->move(padre->mapToGlobal(opcion.rect.topLeft()));
            ventana->resize(std::max(opcion.rect.width(), ventana->sizeHint().width()),
                            ventana->sizeHint().height());
            // exec blocks until the dialog closes. Only an accepted dialog writes, and it writes
            // the trimmed text to EditRole.
            if (ventana->exec() == QDialog::Accepted)
            {
                modelo->setData(indice, ventana->Texto().trimmed(), Qt::EditRole);
            }
            return nullptr;
        }
        case TClaseEditor::Lista:
        {
            // An empty list opens nothing; the warning is shown only when sinOpciones has text.
            if (editor.opciones.empty())
            {
                if (!editor.sinOpciones.empty())
                {
                    Avisar(editor.sinOpciones);
                }
                return nullptr;
            }
            auto* lista = new QComboBox(padre);
            lista->setObjectName("EditorLista");
            for (const TOpcionCelda& o : editor.opciones)
            {
                lista->addItem(Q(o.texto), Q(o.valor));
            }
            // Elegir una opción la escribe en la celda.
            connect(lista, &QComboBox::activated, yo,
                    [yo, lista]
                    {
                        emit yo->commitData(lista);
                        emit yo->closeEditor(lista);
                    });
            return lista;
        }
        case TClaseEditor::Union:
            // Union IDs are typed with prefix completion instead of a long drop-down list.
            return new TEditorUnion(editor, padre);
    }
    // Reached only if clase holds a value outside the enum's listed members.
    return nullptr;
}

void TDelegadoCelda::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    const QString texto = indice.data(Qt::EditRole).toString();
    if (auto* lista = qobject_cast<QComboBox*>(editor))
    {
        // The hidden value (for example a pattern ID) is matched first, then the text; if neither
        // matches, the first option is selected.
        const QString detras = indice.data(Qt::UserRole).toString();
        int i = detras.isEmpty() ? -1 : lista->findData(detras);
        if (i < 0)
        {
            i = lista->findText(texto);
        }
        lista->setCurrentIndex(std::max(i, 0));
    }
    else if (auto* linea = qobject_cast<QLineEdit*>(editor))
    {
        linea->setText(texto);
        linea->selectAll();
    }
}

void TDelegadoCelda::setModelData(QWidget* editor,
                                  QAbstractItemModel* modelo,
                                  const QModelIndex& indice) const
{
    if (auto* lista = qobject_cast<QComboBox*>(editor))
    {
        // An index of −1 means nothing is chosen, and the model is left untouched.
        if (lista->currentIndex() < 0)
        {
            return;
        }
        modelo->setData(indice, lista->currentText(), Qt::EditRole);
        const QString detras = lista->currentData().toString();
        // UserRole is written after the text, and only for options that have a value behind them.
        if (!detras.isEmpty())
        {
            modelo->setData(indice, detras, Qt::UserRole);
        }
    }
    else if (auto* linea = dynamic_cast<TEditorUnion*>(editor))
    {
        const QString id = linea->text().trimmed();
        // An unchanged ID writes nothing and raises no warning.
        if (id == indice.data(Qt::EditRole).toString())
        {
            return;
        }
        // An unknown ID is reported and the cell keeps its old value.
        if (!linea->Existe(id))
        {
            Avisar("La unión " + id.toStdString() + " no existe");
            return;
        }
        modelo->setData(indice, id, Qt::EditRole);
    }
}

void TDelegadoCelda::updateEditorGeometry(QWidget* editor,
                                          const QStyleOptionViewItem& opcion,
                                          const QModelIndex& /*indice*/) const
{
    // The in-cell editor exactly covers the cell's rectangle.
    editor->setGeometry(opcion.rect);
}
