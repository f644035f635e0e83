#include "Formularios/UtilFormularios.h"

#include "Modelo/TErrorRiego.h"
#include "Nucleo/TextoNumerico.h"

#include <QLineEdit>
#include <QLocale>

namespace UtilFormularios
{
char Decimal()
{
    const QString d = QLocale().decimalPoint();
    return (!d.isEmpty() && d.at(0) == QLatin1Char(',')) ? ',' : '.';
}

QString Numero(double x)
{
    return QString::fromStdString(TextoNumerico::RealATexto(x, Decimal()));
}

QLineEdit* Campo(QWidget* padre, const char* nombre, bool soloLectura)
{
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    campo->setReadOnly(soloLectura);
    return campo;
}

double Real(const QLineEdit* campo)
{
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
