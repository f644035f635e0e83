/*
 * Finds and starts another suite program as a detached process. Candidatos builds the ordered,
 * duplicate-free list of paths, and Lanzar tries them in turn. The one-argument Lanzar uses the
 * process's current directory and the executable's directory.
 */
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
    const auto agregar = [&](const QString& base, const QString& relativa)
    {
        // Paths are cleaned before the duplicate check, so equal working and program folders yield
        // one "librerias" entry; an empty base adds nothing.
        const QString ruta = QDir::cleanPath(QDir(base).filePath(relativa));
        if (!base.isEmpty() && !rutas.contains(ruta))
        {
            rutas.append(ruta);
        }
    };
    agregar(carpetaTrabajo, QStringLiteral("librerias/") + programa);
    agregar(carpetaPrograma, QStringLiteral("librerias/") + programa);
    agregar(carpetaPrograma, programa);
    return rutas;
}

bool Lanzar(const QString& programa)
{
    return Lanzar(programa, QDir::currentPath(), QCoreApplication::applicationDirPath());
}

bool Lanzar(const QString& programa, const QString& carpetaTrabajo, const QString& carpetaPrograma)
{
    for (const auto& ruta : Candidatos(programa, carpetaTrabajo, carpetaPrograma))
    {
        const QFileInfo archivo(ruta);
        // A candidate that is missing, not executable, or fails to start is skipped and the next
        // one is tried.
        if (archivo.isFile() && archivo.isExecutable()
            && QProcess::startDetached(ruta, {}, carpetaTrabajo))
        {
            return true;
        }
    }
    return false;
}
} // namespace TLanzador
