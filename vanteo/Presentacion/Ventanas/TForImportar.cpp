/*
 * Dialog shared by import and export. The exportar flag sets the title, the object name and the
 * button text. The checked radio id is cast to TFuenteDatos and used to get the file filter from
 * TControlGUI. TPreguntas then asks for a file to open or save, and TControlGUI::Importar or
 * TControlGUI::Exportar receives it along with the user and password texts. Errors become notices
 * and keep the dialog open.
 */
#include "Presentacion/Ventanas/TForImportar.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForImportar::TForImportar(TControlGUI& gui_,
                           TPreguntas& preguntas_,
                           bool exportar_,
                           QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , preguntas(preguntas_)
    , exportar(exportar_)
    , fuentes(new QButtonGroup(this))
    , cuenta(new QWidget(this))
    , usuario(new QLineEdit(this))
    , clave(new QLineEdit(this))
{
    setWindowTitle(exportar ? "EXPORTAR MODELO" : "IMPORTAR MODELO");
    setObjectName(exportar ? "ForExportar" : "ForImportar");
    auto* capa = new QVBoxLayout(this);
    const char* nombres[] = {"Archivo INP (EPANet)", "Base de Datos de Microsoft Access",
                             "Base de Datos InterBase"};
    // Button ids 0, 1 and 2 follow the order of nombres and must match the TFuenteDatos values
    // that Ejecutar casts them to.
    for (int i = 0; i < 3; ++i)
    {
        auto* b = new QRadioButton(nombres[i], this);
        fuentes->addButton(b, i);
        capa->addWidget(b);
    }
    auto* formulario = new QFormLayout(cuenta);
    formulario->setContentsMargins(0, 0, 0, 0);
    usuario->setObjectName("Usuario");
    clave->setObjectName("Password");
    clave->setEchoMode(QLineEdit::Password);
    formulario->addRow("Usuario", usuario);
    formulario->addRow("Password", clave);
    capa->addWidget(cuenta);
    auto* boton = new QPushButton(exportar ? "EXPORTAR" : "IMPORTAR", this);
    boton->setObjectName("Ejecutar");
    capa->addWidget(boton);
    // idClicked fires only on user clicks, so SetFuente calls MostrarUsuario itself.
    connect(fuentes, &QButtonGroup::idClicked, this, [this] { MostrarUsuario(); });
    connect(boton, &QPushButton::clicked, this,
            [this]
            {
                if (Ejecutar())
                {
                    accept();
                }
            });
}

void TForImportar::SetFuente(int fuente)
{
    // An id with no button, such as -1, leaves the checked button unchanged.
    if (QAbstractButton* b = fuentes->button(fuente))
    {
        b->setChecked(true);
    }
    MostrarUsuario();
}

void TForImportar::MostrarUsuario()
{
    // Shown for ids 1 and 2, and hidden for INP (0) and when nothing is checked (-1).
    cuenta->setVisible(fuentes->checkedId() > 0);
}

bool TForImportar::Ejecutar()
{
    try
    {
        const int id = fuentes->checkedId();
        if (id < 0)
        {
            throw TExcepcion("Hay que seleccionar la fuente de los Datos");
        }
        const auto fuente = static_cast<TFuenteDatos>(id);
        const std::string filtro = TControlGUI::FiltroFuente(fuente);
        const auto archivo = exportar ? preguntas.ArchivoGuardar("EXPORTAR MODELO", filtro)
                                      : preguntas.ArchivoAbrir("IMPORTAR MODELO", filtro);
        // If no file is chosen, it returns false with no notice and the dialog stays open.
        if (!archivo)
        {
            return false;
        }
        if (exportar)
        {
            // The user and password are passed even for INP, whose fields are hidden.
            gui.Exportar(fuente, *archivo, usuario->text().toStdString(),
                         clave->text().toStdString());
        }
        else
        {
            gui.Importar(fuente, *archivo, usuario->text().toStdString(),
                         clave->text().toStdString());
        }
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
