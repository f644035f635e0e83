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
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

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
        QStringList ids;
        ids.reserve(static_cast<qsizetype>(editor.opciones.size()));
        for (const TOpcionCelda& o : editor.opciones)
        {
            ids.push_back(Q(o.texto));
        }
        auto* completar = new QCompleter(this);
        completar->setModel(new QStringListModel(ids, completar));
        completar->setCaseSensitivity(Qt::CaseInsensitive);
        completar->setFilterMode(Qt::MatchStartsWith);
        completar->setMaxVisibleItems(12);
        setCompleter(completar);
        setObjectName("EditorUnion");
    }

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
    for (int i = 1; i <= patrones.Count(); ++i)
    {
        const TPatron& p = patrones.GetPatronEn(i);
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
    for (int f = 1; f <= m.RowCount(); ++f)
    {
        m.SetRow(f);
        e.materiales.push_back(m.GetValue(1));
    }
    e.rugosidadMaterial = [&fachada](const std::string& material)
    {
        return fachada.GetRugosidad(material);
    };
    return e;
}

TEditorCelda DeColumna(TControladora& fachada,
                       const std::string& tipo,
                       const std::string& columna,
                       const std::string& id,
                       const TEditorCelda* editorUniones)
{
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
        return editorUniones != nullptr ? *editorUniones : Uniones(fachada);
    }
    if (columna == "LONGITUD")
    {
        return Longitud(fachada, id);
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
    return Numero();
}
} // namespace EditoresCelda

TValidacionCelda ValidarCelda(TClaseEditor clase, const std::string& texto)
{
    const std::optional<double> v = IntentarLeerNumero(Recortar(texto));
    if (!v)
    {
        return {std::nullopt, "Valor No válido"};
    }
    if (clase == TClaseEditor::Longitud && !(*v + 1e-8 > 0.0))
    {
        return {std::nullopt, "La longitud es inferior a la longitud minima posible"};
    }
    if (clase == TClaseEditor::Rugosidad && !(*v > 0.0))
    {
        return {std::nullopt, "Valor No válido"};
    }
    return {v, {}};
}

// ---- Ventana de valor ----

TEditorValor::TEditorValor(const TEditorCelda& editor, QWidget* padre)
    : QWidget(padre)
    , clase(editor.clase)
{
    setObjectName("EditorValor");
    setAutoFillBackground(true);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->setSpacing(2);
    auto* fila = new QHBoxLayout;
    campo = new QLineEdit(this);
    campo->setObjectName("Valor");
    aceptar = new QPushButton("Aceptar", this);
    aceptar->setObjectName("Aceptar");
    aceptar->setAutoDefault(false);
    fila->addWidget(campo, 1);
    fila->addWidget(aceptar);
    capa->addLayout(fila);
    if (clase == TClaseEditor::Longitud && editor.longitudDibujada)
    {
        botonLongitud = new QPushButton("Longitud dibujada", this);
        botonLongitud->setObjectName("LongitudDibujada");
        botonLongitud->setToolTip("Pone la longitud del tubo medida sobre sus vértices");
        const auto longitud = editor.longitudDibujada;
        connect(botonLongitud, &QPushButton::clicked, this,
                [this, longitud]
                {
                    try
                    {
                        campo->setText(Q(FormatearNumero(longitud())));
                    }
                    catch (const std::exception& e)
                    {
                        mensaje->setText(Q(MensajeDe(e)));
                        emit Rechazado(Q(MensajeDe(e)));
                    }
                });
        capa->addWidget(botonLongitud);
    }
    if (clase == TClaseEditor::Rugosidad)
    {
        materiales = new QComboBox(this);
        materiales->setObjectName("Materiales");
        const char* pista = "Seleccione un material para obtener el valor de su rugosidad .";
        materiales->setPlaceholderText(pista);
        materiales->setToolTip(pista);
        for (const std::string& m : editor.materiales)
        {
            materiales->addItem(Q(m));
        }
        materiales->setCurrentIndex(-1);
        materiales->setEnabled(!editor.materiales.empty() && editor.rugosidadMaterial);
        const auto rugosidad = editor.rugosidadMaterial;
        connect(materiales, &QComboBox::activated, this,
                [this, rugosidad](int i)
                {
                    try
                    {
                        campo->setText(
                            Q(FormatearNumero(rugosidad(materiales->itemText(i).toStdString()))));
                    }
                    catch (const std::exception& e)
                    {
                        mensaje->setText(Q(MensajeDe(e)));
                        emit Rechazado(Q(MensajeDe(e)));
                    }
                });
        capa->addWidget(materiales);
    }
    mensaje = new QLabel(this);
    mensaje->setObjectName("Mensaje");
    mensaje->setStyleSheet("color: red");
    capa->addWidget(mensaje);
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    setFocusProxy(campo);
}

bool TEditorValor::Aceptar()
{
    const TValidacionCelda v = ValidarCelda(clase, campo->text().toStdString());
    if (!v.valor)
    {
        mensaje->setText(Q(v.mensaje));
        emit Rechazado(Q(v.mensaje));
        return false;
    }
    mensaje->clear();
    emit Aceptado(campo->text().trimmed());
    return true;
}

void TEditorValor::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
    {
        Aceptar();
        return;
    }
    QWidget::keyPressEvent(evento);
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
    emit const_cast<TDelegadoCelda*>(this)->Aviso(Q(mensaje));
}

QWidget* TDelegadoCelda::createEditor(QWidget* padre,
                                      const QStyleOptionViewItem& /*opcion*/,
                                      const QModelIndex& indice) const
{
    TEditorCelda editor;
    try
    {
        editor = fuente(indice);
    }
    catch (const std::exception& e)
    {
        Avisar(MensajeDe(e));
        return nullptr;
    }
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
                if (const auto texto = editor.abrirVentana(padre->window()))
                {
                    // La ventana ya escribió en la red: la celda sólo muestra el resultado.
                    const_cast<QAbstractItemModel*>(indice.model())
                        ->setData(indice, Q(*texto), Qt::DisplayRole);
                }
            }
            catch (const std::exception& e)
            {
                Avisar(MensajeDe(e));
            }
            return nullptr;
        }
        case TClaseEditor::Lista:
        {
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
            return new TEditorUnion(editor, padre);
        case TClaseEditor::Numero:
        case TClaseEditor::Longitud:
        case TClaseEditor::Rugosidad:
        {
            auto* valor = new TEditorValor(editor, padre);
            connect(valor, &TEditorValor::Aceptado, yo,
                    [yo, valor]
                    {
                        emit yo->commitData(valor);
                        emit yo->closeEditor(valor);
                    });
            connect(valor, &TEditorValor::Rechazado, yo,
                    [yo](const QString& m) { yo->Avisar(m.toStdString()); });
            return valor;
        }
    }
    return nullptr;
}

void TDelegadoCelda::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    const QString texto = indice.data(Qt::EditRole).toString();
    if (auto* valor = qobject_cast<TEditorValor*>(editor))
    {
        valor->Campo()->setText(texto);
        valor->Campo()->selectAll();
    }
    else if (auto* lista = qobject_cast<QComboBox*>(editor))
    {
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
    if (auto* valor = qobject_cast<TEditorValor*>(editor))
    {
        // Al perder el foco se cierra sin escribir un valor que no vale.
        const QString texto = valor->Campo()->text().trimmed();
        if (ValidarCelda(fuente(indice).clase, texto.toStdString()).valor)
        {
            modelo->setData(indice, texto, Qt::EditRole);
        }
    }
    else if (auto* lista = qobject_cast<QComboBox*>(editor))
    {
        if (lista->currentIndex() < 0)
        {
            return;
        }
        modelo->setData(indice, lista->currentText(), Qt::EditRole);
        const QString detras = lista->currentData().toString();
        if (!detras.isEmpty())
        {
            modelo->setData(indice, detras, Qt::UserRole);
        }
    }
    else if (auto* linea = dynamic_cast<TEditorUnion*>(editor))
    {
        const QString id = linea->text().trimmed();
        if (id == indice.data(Qt::EditRole).toString())
        {
            return;
        }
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
    if (qobject_cast<TEditorValor*>(editor) == nullptr)
    {
        editor->setGeometry(opcion.rect);
        return;
    }
    // La ventana de valor es más alta que la celda: se abre sobre ella y, si no
    // cabe debajo, hacia arriba.
    const QSize tam = editor->sizeHint().expandedTo(QSize(opcion.rect.width(), 0));
    QRect r(opcion.rect.topLeft(), tam);
    if (const QWidget* vista = editor->parentWidget())
    {
        if (r.bottom() > vista->height())
        {
            r.moveBottom(std::max(opcion.rect.bottom(), tam.height() - 1));
        }
        if (r.right() > vista->width())
        {
            r.moveRight(std::max(vista->width() - 1, tam.width() - 1));
        }
    }
    editor->setGeometry(r);
}

bool TDelegadoCelda::eventFilter(QObject* objeto, QEvent* evento)
{
    // Intro en la ventana de valor la acepta sólo si el valor vale (sigue
    // abierta si no); el delegado base la cerraría siempre.
    if (evento->type() == QEvent::KeyPress)
    {
        if (auto* valor = qobject_cast<TEditorValor*>(objeto))
        {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            {
                valor->Aceptar();
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}
