/*
 * Dialog that edits the view extent as four text fields in the order xMin, xMax, yMin, yMax, the
 * same indices that Campo uses. Automatico only rewrites the fields. Nothing reaches TControlGUI
 * until Aplicar has parsed all four and found each minimum below its maximum.
 */
#include "Presentacion/Ventanas/TForMaxMin.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace
{
QString Texto(double v)
{
    return QString::fromStdString(FormatearNumero(v));
}
} // namespace

TForMaxMin::TForMaxMin(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
{
    setWindowTitle("Definir Coordenadas Máximas y Mínimas");
    auto* capa = new QFormLayout(this);
    const char* nombres[4] = {"X mínima", "X máxima", "Y  mínima", "Y máxima"};
    const TExtension& e = gui.GetAjustes().extensionVista;
    const double valores[4] = {e.xMin, e.xMax, e.yMin, e.yMax};
    for (int i = 0; i < 4; ++i)
    {
        campos[i] = new QLineEdit(Texto(valores[i]), this);
        // Each object name equals its label text, spacing included.
        campos[i]->setObjectName(nombres[i]);
        capa->addRow(nombres[i], campos[i]);
    }
    auto* automatico = new QPushButton("Automático", this);
    capa->addRow(automatico);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    capa->addRow(botones);
    connect(automatico, &QPushButton::clicked, this, &TForMaxMin::Automatico);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(botones, &QDialogButtonBox::accepted, this,
            [this]
            {
                if (Aplicar())
                {
                    accept();
                }
            });
}

void TForMaxMin::Automatico()
{
    // Takes the network extent from the fachada and widens it with TEjesMapa::Ensanchar. It is
    // shown in the fields only, not applied.
    const TExtension e = TEjesMapa::Ensanchar(gui.GetFachada().GetExtension());
    const double valores[4] = {e.xMin, e.xMax, e.yMin, e.yMax};
    for (int i = 0; i < 4; ++i)
    {
        campos[i]->setText(Texto(valores[i]));
    }
}

bool TForMaxMin::Aplicar()
{
    try
    {
        double v[4];
        for (int i = 0; i < 4; ++i)
        {
            // Any exception from LeerNumero skips the remaining fields and is reported below.
            v[i] = LeerNumero(campos[i]->text().trimmed().toStdString());
        }
        // The negated comparisons also reject equal bounds: xMin 10 with xMax 10 fails, as does
        // any pair where < is false.
        if (!(v[0] < v[1]) || !(v[2] < v[3]))
        {
            throw TExcepcion("La coordenada mínima debe ser menor que la máxima");
        }
        // Reached only when all four fields parse and both ranges are strict.
        gui.SetExtensionVista({v[0], v[1], v[2], v[3]});
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
