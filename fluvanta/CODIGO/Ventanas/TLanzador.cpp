#include "Ventanas/TLanzador.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace TLanzador
{
QStringList
Candidatos(const QString& programa, const QString& carpetaTrabajo, const QString& carpetaPrograma)
{
    QStringList rutas;
    for (const auto& base : {carpetaTrabajo, carpetaPrograma})
    {
        const QString ruta =
            QDir::cleanPath(QDir(base).filePath(QStringLiteral("librerias/") + programa));
        if (!base.isEmpty() && !rutas.contains(ruta))
        {
            rutas.append(ruta);
        }
    }
    return rutas;
}

bool Lanzar(const QString& programa)
{
    for (const auto& ruta :
         Candidatos(programa, QDir::currentPath(), QCoreApplication::applicationDirPath()))
    {
        const QFileInfo archivo(ruta);
        if (archivo.isFile() && archivo.isExecutable()
            && QProcess::startDetached(ruta, {}, archivo.absolutePath()))
        {
            return true;
        }
    }
    return false;
}
} // namespace TLanzador
