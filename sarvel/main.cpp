// Sarvel: diseño de riego localizado. "sarvel <proyecto>" abre el proyecto al
// empezar.
#include "Formularios/TForPrincipal.h"
#include "Formularios/TNotificadorDialogo.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sarvel"));
    TNotificadorDialogo notificador;
    TForPrincipal principal(notificador);
    notificador.SetPadre(&principal);
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() > 1)
        principal.AbrirRuta(argumentos.at(1));
    principal.show();
    return QApplication::exec();
}
