#include "Presentacion/Ventanas/TFORCorrerEscenarios.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/ICalibra.h"
#include "Presentacion/Ventanas/TForTextProgress.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <thread>

TFORCorrerEscenarios::TFORCorrerEscenarios(TControladora& f, TForTextProgress& a, QWidget* padre)
    : QDialog(padre)
    , fachada(f)
    , avance(a)
    , escenarios(new QListWidget(this))
    , inicio(new QLineEdit("00:00", this))
    , duracion(new QLineEdit("23:55", this))
    , delta(new QLineEdit("00:05", this))
{
    setObjectName("FORCorrerEscenarios");
    setWindowTitle("Correr Escenarios de Calibración");
    escenarios->setObjectName("CheckListBoxEscenarios");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel("SELECCIONE LOS ESCENARIOS QUE DESEE CORRER", this));
    capa->addWidget(escenarios);
    auto* horas = new QFormLayout;
    for (auto [campo, nombre] : {std::pair{inicio, "Hora Inicial"}, std::pair{duracion, "Duración"},
                                 std::pair{delta, "Delta"}})
    {
        campo->setObjectName(nombre);
        campo->setReadOnly(true);
        campo->setMaximumWidth(80);
        campo->installEventFilter(this);
        horas->addRow(nombre, campo);
    }
    capa->addLayout(horas);
    auto* correr = new QPushButton("CORRER ESCENARIOS", this);
    correr->setObjectName("CORRER ESCENARIOS");
    capa->addWidget(correr);
    connect(correr, &QPushButton::clicked, this,
            [this]
            {
                Correr();
                accept();
            });
    LlenarEscenarios();
    resize(360, 360);
}

void TFORCorrerEscenarios::LlenarEscenarios()
{
    escenarios->clear();
    for (const TEscenario* e : fachada.GetCalibra().GetEscenarios())
    {
        auto* item = new QListWidgetItem(QString::fromStdString(e->GetNombre()), escenarios);
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
}

bool TFORCorrerEscenarios::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress)
    {
        for (QLineEdit* campo : {inicio, duracion, delta})
        {
            if (objeto == campo)
            {
                ElegirHora(*campo);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFORCorrerEscenarios::ElegirHora(QLineEdit& campo)
{
    (void)campo;
}

bool TFORCorrerEscenarios::Correr()
{
    const std::string i = inicio->text().toStdString();
    const std::string d = duracion->text().toStdString();
    const std::string p = delta->text().toStdString();
    avance.show();
    bool bien = true;
    TProgreso progreso;
    std::exception_ptr fallo;
    std::atomic<bool> terminado{false};
    std::thread hilo(
        [&]
        {
            try
            {
                fachada.CorrerCalibracion(i, d, p, &progreso);
            }
            catch (...)
            {
                fallo = std::current_exception();
            }
            terminado = true;
        });
    QEventLoop bucle;
    QTimer reloj;
    connect(&reloj, &QTimer::timeout, this,
            [&]
            {
                avance.Actualizar(progreso.GetTexto());
                if (terminado)
                {
                    bucle.quit();
                }
            });
    reloj.start(30);
    bucle.exec();
    reloj.stop();
    hilo.join();
    if (fallo)
    {
        bien = false;
        try
        {
            std::rethrow_exception(fallo);
        }
        catch (const std::exception& e)
        {
            Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        }
    }
    LlenarEscenarios();
    return bien;
}
