/*
 * Starts the Qt application, installs the Spanish qtbase translation when it can be loaded, and
 * builds a TEntorno from a dialog notifier, a number format and the path of Diametros.txt in the
 * current directory. It then shows the start menu's presentation before the window itself and runs
 * the event loop.
 */
#include "Nucleo/TFormato.h"
#include "Ventanas/TEntorno.h"
#include "Ventanas/TFORInicioMenu.h"
#include "Ventanas/TNotificadorDialogo.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fluvanta"));

    // Botones de los diálogos estándar ("Aceptar", "Cancelar") en español.
    QTranslator traduccionQt;
    // load returns false when no matching translation file exists, and the application then keeps
    // the untranslated button texts.
    if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        QApplication::installTranslator(&traduccionQt);
    }

    // Los números tecleados y mostrados siguen el separador decimal regional.
    const QChar separador = QLocale::system().decimalPoint().front();
    TNotificadorDialogo notificador;
    // Only a comma maps to ','; every other regional decimal point becomes '.'.
    TEntorno entorno{notificador, TFormato(separador == QLatin1Char(',') ? ',' : '.'),
                     QDir::current().filePath(QStringLiteral("Diametros.txt")).toStdString()};

    TFORInicioMenu inicio(entorno);
    inicio.MostrarPresentacion();
    inicio.show();
    return QApplication::exec();
}
