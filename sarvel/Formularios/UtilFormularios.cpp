/*
 * Small widget factories and helpers shared by the data and chart windows. Every widget gets an
 * object name so it can be found with findChild, and a Qt parent that owns it. Numbers go to text
 * with the regional decimal separator and come back through LeerReal/LeerEntero. The material
 * helpers work on one table whose last row is the hand-entered "Otro" material, marked by a
 * negative roughness. Intentar and Avanzar report problems through the TNotificador instead of
 * throwing.
 */
#include "Formularios/UtilFormularios.h"

#include "Formularios/TNotificador.h"
#include "Modelo/TErrorRiego.h"
#include "base/TextoNumerico.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <string_view>

// Fuera de todo espacio de nombres, como pide Q_INIT_RESOURCE.
static void IniciarRecursoImagenes()
{
    Q_INIT_RESOURCE(imagenes);
}

namespace UtilFormularios
{
void IniciarImagenes()
{
    // The namespaced entry point only forwards, so callers never touch the macro themselves.
    IniciarRecursoImagenes();
}

char Decimal()
{
    const QString d = QLocale().decimalPoint();
    // Only the first character of the locale's decimal point is checked: a comma gives ',' and
    // anything else, including an empty string, gives '.'.
    return (!d.isEmpty() && d.at(0) == QLatin1Char(',')) ? ',' : '.';
}

QString Numero(double x)
{
    return QString::fromStdString(TextoNumerico::RealATexto(x, Decimal()));
}

QLineEdit* Campo(QWidget* padre, const char* nombre, bool soloLectura)
{
    // The parent owns the new field, so callers never delete it.
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    campo->setReadOnly(soloLectura);
    return campo;
}

QPushButton* Boton(QWidget* padre, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

QComboBox* Lista(QWidget* padre, const QString& indicacion)
{
    auto* lista = new QComboBox(padre);
    lista->setObjectName(QStringLiteral("Lista"));
    lista->setPlaceholderText(indicacion);
    return lista;
}

QLineEdit* Total(QBoxLayout* capa, QWidget* padre, const QString& texto)
{
    // The form layout has no parent yet; adding it to capa hands ownership to capa.
    auto* f = new QFormLayout;
    auto* total = Campo(padre, "Total", true);
    f->addRow(texto, total);
    capa->addLayout(f);
    return total;
}

QGroupBox*
GrupoXYZ(QWidget* padre, const QString& titulo, QLineEdit*& x, QLineEdit*& y, QLineEdit*& z)
{
    auto* grupo = new QGroupBox(titulo, padre);
    auto* f = new QFormLayout(grupo);
    x = Campo(grupo, "X");
    y = Campo(grupo, "Y");
    z = Campo(grupo, "Z");
    f->addRow(QStringLiteral("X (m)"), x);
    f->addRow(QStringLiteral("Y (m)"), y);
    f->addRow(QStringLiteral("Z (m)"), z);
    return grupo;
}

void BotonesEdicion(QBoxLayout* capa,
                    QDialog* ventana,
                    const QString& agregar,
                    const QString& eliminar,
                    std::function<void()> alAgregar,
                    std::function<void()> alEliminar,
                    std::function<void()> alAceptar)
{
    auto* botones = new QHBoxLayout;
    // The lambda captures by reference, but it is only called inside this function, so the
    // captured locals are still alive. Buttons go left to right in call order.
    const auto boton = [&](const QString& texto, const char* nombre)
    {
        auto* b = Boton(ventana, texto, nombre);
        botones->addWidget(b);
        return b;
    };
    // Passing ventana as the context object drops each connection when the dialog is destroyed.
    QObject::connect(boton(agregar, "Agregar"), &QPushButton::clicked, ventana,
                     std::move(alAgregar));
    QObject::connect(boton(eliminar, "Eliminar"), &QPushButton::clicked, ventana,
                     std::move(alEliminar));
    QObject::connect(boton(QStringLiteral("Aceptar"), "Aceptar"), &QPushButton::clicked, ventana,
                     std::move(alAceptar));
    QObject::connect(boton(QStringLiteral("Cerrar"), "Cerrar"), &QPushButton::clicked, ventana,
                     &QDialog::accept);
    capa->addLayout(botones);
}

QComboBox* ListaMateriales(QWidget* padre, std::span<const TMaterial> materiales)
{
    auto* lista = new QComboBox(padre);
    lista->setObjectName(QStringLiteral("Material"));
    for (const TMaterial& m : materiales)
        lista->addItem(QString::fromUtf8(m.nombre));
    return lista;
}

void ElegirMaterial(QComboBox* lista,
                    std::span<const TMaterial> materiales,
                    int i,
                    QLineEdit* rugosidad)
{
    lista->setCurrentIndex(i);
    MostrarRugosidad(materiales, i, rugosidad);
}

void MostrarRugosidad(std::span<const TMaterial> materiales, int i, QLineEdit* rugosidad)
{
    // A combo box with nothing chosen reports -1, which this guard also turns into a no-op.
    if (i < 0 || i >= static_cast<int>(materiales.size()))
        return;
    const TMaterial& m = materiales[static_cast<std::size_t>(i)];
    // A negative roughness marks the hand-entered material: the field becomes editable and is
    // emptied so the user types a value.
    const bool otro = m.rugosidad < 0.0;
    rugosidad->setReadOnly(!otro);
    rugosidad->setText(otro ? QString() : Numero(m.rugosidad));
}

int IndiceMaterial(std::span<const TMaterial> materiales, double rugosidad)
{
    // Starts at the last row so any roughness without a match lands on "Otro"; with an empty table
    // the result is -1.
    int indice = static_cast<int>(materiales.size()) - 1;
    // The last row is never compared, and a later match replaces an earlier one, so duplicates
    // resolve to the highest index. With {A 0.0015, B 0.25, Otro -1}, 0.25 gives 1 and 0.3 gives
    // 2. The comparison is exact, with no tolerance.
    for (std::size_t m = 0; m + 1 < materiales.size(); ++m)
        if (materiales[m].rugosidad == rugosidad)
            indice = static_cast<int>(m);
    return indice;
}

bool Intentar(TNotificador& notificador,
              const char* encabezado,
              const std::function<void()>& accion,
              std::initializer_list<const char*> avisos)
{
    try
    {
        accion();
        return true;
    }
    catch (const std::exception& e)
    {
        // A match needs the whole what() text to equal an aviso; that exception is shown as a
        // plain message without the heading.
        for (const char* aviso : avisos)
        {
            if (std::string_view(e.what()) == aviso)
            {
                notificador.Mensaje(Q(e.what()));
                return false;
            }
        }
        // Only std::exception is caught; other throwables pass through.
        notificador.Error(Q(MensajeError(encabezado, e)));
        return false;
    }
}

TFilaNavegacion FilaNavegacion(QBoxLayout* capa,
                               QWidget* padre,
                               const QString& texto,
                               const char* nombre,
                               const char* anterior,
                               const char* siguiente)
{
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(texto, padre));
    auto* numero = Campo(padre, nombre, true);
    // The fixed width keeps the counter small; the stretch after the buttons pushes the whole row
    // to the left.
    numero->setMaximumWidth(60);
    fila->addWidget(numero);
    auto* a = Boton(padre, QStringLiteral("Anterior"), anterior);
    auto* s = Boton(padre, QStringLiteral("Siguiente"), siguiente);
    fila->addWidget(a);
    fila->addWidget(s);
    fila->addStretch();
    capa->addLayout(fila);
    return {numero, a, s};
}

bool Avanzar(TNotificador& notificador,
             int& indice,
             int paso,
             int cuantos,
             const QString& primero,
             const QString& ultimo)
{
    // With indice 3, paso +1 and cuantos 4, nuevo is 4 and the "last" notice is shown, leaving
    // indice at 3. With cuantos 0, every step reports ultimo or primero.
    const int nuevo = indice + paso;
    if (nuevo < 0)
    {
        notificador.Mensaje(primero);
        return false;
    }
    if (nuevo >= cuantos)
    {
        notificador.Mensaje(ultimo);
        return false;
    }
    indice = nuevo;
    return true;
}

double Real(const QLineEdit* campo)
{
    // Surrounding spaces are trimmed before parsing, so " 2,5 " reads like "2,5".
    return LeerReal(campo->text().trimmed().toStdString());
}

int Entero(const QLineEdit* campo)
{
    return LeerEntero(campo->text().trimmed().toStdString());
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace UtilFormularios
