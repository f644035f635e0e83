/*
 * Edits the X, Y, Z coordinates of pipe vertices through a TEditorVertices, using a pipe combo
 * backed by an ID model, a list of the chosen pipe's vertices, and three text fields. Choosing a
 * pipe reloads the vertex list and selects its first row. Clicking a row asks the editor for that
 * vertex and shows its coordinates. Guardar hands the three texts to the editor. Every way of
 * closing goes through done, which runs the redraw callback afterwards.
 */
#include "Presentacion/Ventanas/TFormEditarVertice.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Presentacion/Ventanas/TModeloIDs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

TFormEditarVertice::TFormEditarVertice(TControlGUI& gui_,
                                       std::function<void()> redibujar_,
                                       QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , redibujar(std::move(redibujar_))
    , editor(gui_)
    , cmbTubos(new QComboBox(this))
    , modeloTubos(new TModeloIDs("TUBO", this))
    , modelo(new TModeloIDs("ID", this))
    , lstVertices(new QListView(this))
    , campos{new QLineEdit(this), new QLineEdit(this), new QLineEdit(this)}
{
    setWindowTitle("Editar Vértices");
    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    cmbTubos->setObjectName("CmbBoxTuboIDs");
    izquierda->addWidget(new QLabel("TUBO"));
    izquierda->addWidget(cmbTubos);
    lstVertices->setObjectName("LstBoxVertices");
    lstVertices->setModel(modelo);
    lstVertices->setUniformItemSizes(true);
    lstVertices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izquierda->addWidget(lstVertices, 1);
    capa->addLayout(izquierda, 1);

    auto* derecha = new QVBoxLayout;
    auto* forma = new QFormLayout;
    const char* etiquetas[3] = {"X:", "Y:", "Z:"};
    for (int i = 0; i < 3; ++i)
    {
        forma->addRow(etiquetas[i], campos[i]);
    }
    derecha->addLayout(forma);
    derecha->addStretch();
    auto* guardar = new QPushButton("Guardar", this);
    auto* aceptar = new QPushButton("Aceptar", this);
    auto* cancelar = new QPushButton("Cancelar", this);
    for (QPushButton* b : {guardar, aceptar, cancelar})
    {
        // Each button is named after its caption, so it can be found as "Guardar", "Aceptar" or
        // "Cancelar".
        b->setObjectName(b->text());
        // None of these buttons becomes a default button that Enter in a coordinate field would
        // press.
        b->setAutoDefault(false);
        derecha->addWidget(b);
    }
    capa->addLayout(derecha);

    connect(cmbTubos, &QComboBox::currentTextChanged, this, &TFormEditarVertice::ElegirTubo);
    connect(lstVertices, &QListView::clicked, this, &TFormEditarVertice::ElegirVertice);
    connect(guardar, &QPushButton::clicked, this, &TFormEditarVertice::Guardar);
    // Closes even when Guardar returns false, after its error has been notified.
    connect(aceptar, &QPushButton::clicked, this,
            [this]
            {
                Guardar();
                accept();
            });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Abrir runs before the pipe and vertex IDs are read from the editor.
    editor.Abrir();
    {
        // Los tubos por un modelo: sin una entrada de la lista por tubo.
        const QSignalBlocker b(cmbTubos);
        // While signals are blocked, filling the combo does not call ElegirTubo during
        // construction; the vertex list is filled explicitly just below.
        modeloTubos->SetIDs(editor.GetTubos());
        cmbTubos->setModel(modeloTubos);
        // With no pipes the combo has no current item (index -1).
        cmbTubos->setCurrentIndex(modeloTubos->rowCount() > 0 ? 0 : -1);
    }
    modelo->SetIDs(editor.GetVertices());
    // On an empty model, index(0, 0) is invalid and the list has no current row.
    lstVertices->setCurrentIndex(modelo->index(0, 0));
    MostrarVertice();
    resize(380, 300);
}

void TFormEditarVertice::ElegirTubo()
{
    editor.ElegirTubo(cmbTubos->currentText().toStdString());
    modelo->SetIDs(editor.GetVertices());
    lstVertices->setCurrentIndex(modelo->index(0, 0));
    MostrarVertice();
}

void TFormEditarVertice::ElegirVertice(const QModelIndex& indice)
{
    editor.ElegirVertice(indice.row());
    MostrarVertice();
}

void TFormEditarVertice::MostrarVertice()
{
    // An empty result blanks all three fields; otherwise the first three values are formatted in
    // X, Y, Z order.
    const std::vector<double> c = editor.GetCoordenadas();
    for (int i = 0; i < 3; ++i)
    {
        campos[i]->setText(c.empty() ? QString()
                                     : QString::fromStdString(FormatearNumero(c[std::size_t(i)])));
    }
}

bool TFormEditarVertice::Guardar()
{
    try
    {
        // The texts go to the editor unparsed, and its result is returned; any std::exception it
        // throws is notified and reported as false.
        return editor.Guardar(campos[0]->text().toStdString(), campos[1]->text().toStdString(),
                              campos[2]->text().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}

void TFormEditarVertice::done(int resultado)
{
    // The base call runs first, so the dialog has already finished when the map redraws; an empty
    // callback is skipped.
    QDialog::done(resultado);
    if (redibujar)
    {
        redibujar();
    }
}
