// Sarvel: diseño de riego localizado. "sarvel <proyecto>" abre el proyecto al
// empezar.
#include "Formularios/TForPrincipal.h"
#include "Formularios/TNotificadorDialogo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sarvel"));
    // Diálogos estándar (abrir, guardar, imprimir, "Aceptar") en español.
    QTranslator traduccionQt;
    if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        QApplication::installTranslator(&traduccionQt);
    }
    TNotificadorDialogo notificador;
    TForPrincipal principal(notificador);
    notificador.SetPadre(&principal);
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() > 1)
        principal.AbrirRuta(argumentos.at(1));
    principal.show();
    return QApplication::exec();
}
