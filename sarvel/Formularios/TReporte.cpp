/*
 * Builds an HTML design report from a Riego and prints it. Html always writes the project data
 * table and stops there when the submodules are not calculated. Otherwise it adds submodule and
 * lateral tables, then the pipe table and pump line only when the network is designed. Imprimir
 * lays that HTML out in a QTextDocument and sends it to the given printer.
 */
#include "Formularios/TReporte.h"

#include "Modelo/Riego.h"

#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>

#include <initializer_list>

namespace
{
// Formats with the current locale's separators and fixed decimals, two by default: 3.14159 gives
// 3.14 in a locale that uses a point.
QString N(double x, int decimales = 2)
{
    return QLocale().toString(x, 'f', decimales);
}

// Each cell is wrapped in the given tag, th or td, with its text inserted as HTML without
// escaping.
QString Fila(std::initializer_list<QString> celdas, const char* etiqueta = "td")
{
    QString fila = QStringLiteral("<tr>");
    for (const QString& c : celdas)
        fila += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(etiqueta), c);
    return fila + QStringLiteral("</tr>\n");
}

// The title sits in an h3 above a bordered table whose first row is the header in th cells.
QString Tabla(const QString& titulo, std::initializer_list<QString> cabecera, const QString& filas)
{
    return QStringLiteral("<h3>%1</h3>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n")
               .arg(titulo)
           + Fila(cabecera, "th") + filas + QStringLiteral("</table>\n");
}
} // namespace

namespace TReporte
{
QString Html(const Riego& r)
{
    QString html = QStringLiteral("<html><body>\n<h2>SARVEL 2.01 - Reporte de diseño</h2>\n");
    // Only the file name without folders appears; an empty NombreArchivo prints (sin guardar).
    const QString archivo = QString::fromStdString(r.NombreArchivo());
    html += QStringLiteral("<p>Proyecto: %1</p>\n")
                .arg(archivo.isEmpty() ? QStringLiteral("(sin guardar)")
                                       : QFileInfo(archivo).fileName());

    QString datos;
    datos +=
        Fila({QStringLiteral("Temperatura del agua"), N(r.Temperatura(), 1), QStringLiteral("°C")});
    datos += Fila({QStringLiteral("Cabeza media de operación Hm"), N(r.Hm()), QStringLiteral("m")});
    datos +=
        Fila({QStringLiteral("Ley del emisor q = k·h^x: k"), N(r.K(), 4), QStringLiteral("L/h")});
    datos += Fila({QStringLiteral("Exponente x"), N(r.Exponente(), 3), QString()});
    datos += Fila({QStringLiteral("Emisores por planta"), QString::number(r.Ne()), QString()});
    datos += Fila(
        {QStringLiteral("CU / CV"), N(r.CU()) + QStringLiteral(" / ") + N(r.CV(), 3), QString()});
    datos += Fila({QStringLiteral("Caudal medio por emisor Qm"), N(r.Qm()), QStringLiteral("L/h")});
    datos += Fila({QStringLiteral("Caudal mínimo qmin / cabeza mínima hmin"),
                   N(r.Qmin()) + QStringLiteral(" L/h / ") + N(r.Hmin()) + QStringLiteral(" m"),
                   QString()});
    html +=
        Tabla(QStringLiteral("Datos del proyecto"),
              {QStringLiteral("Dato"), QStringLiteral("Valor"), QStringLiteral("Unidad")}, datos);

    // Without calculation, only the data table is emitted and the body is closed here.
    if (!r.Calculado())
    {
        html += QStringLiteral("<p>Los submódulos no están calculados.</p>\n");
        return html + QStringLiteral("</body></html>\n");
    }

    QString submodulos;
    QString laterales;
    // One pass fills two row strings, submodules and their laterals, which later become two
    // separate tables.
    for (int i = 0; i < r.NumSubmodulos(); ++i)
    {
        const SubModulo& s = r.GetSubModulo(i);
        const TFigurasSubmodulo f = r.FigurasSubmodulo(i);
        // Flow × 1000 gives L/s, and variation and uniformity × 100 give percent with one decimal;
        // for example, 0.935 becomes 93.5.
        submodulos += Fila({QString::number(i + 1), QString::number(s.NumLaterales()),
                            QString::number(f.plantas), N(s.Caudal() * 1000.0), N(s.Cabeza()),
                            N(f.hmin), N(f.hmax), N(f.qmin), N(f.qmax), N(100.0 * f.variacion, 1),
                            N(100.0 * f.uniformidad, 1)});
        for (int j = 0; j < s.NumLaterales(); ++j)
        {
            const Lateral& l = s.GetLateral(j);
            // Plants per lateral are its nodes minus one, so a lateral with 21 nodes lists 20.
            laterales += Fila({QString::number(i + 1), QString::number(j + 1), N(l.Diametro(), 1),
                               QString::number(l.NumNodos() - 1), N(l.CaudalEntrada() * 1000.0, 3),
                               N(l.CabezaEntrada())});
        }
    }
    html +=
        Tabla(QStringLiteral("Submódulos (ley del emisor: k = %1 L/h, x = %2)")
                  .arg(N(r.K(), 4), N(r.Exponente(), 3)),
              {QStringLiteral("Submódulo"), QStringLiteral("Laterales"), QStringLiteral("Plantas"),
               QStringLiteral("Caudal (L/s)"), QStringLiteral("Cabeza de entrada (m)"),
               QStringLiteral("hmin (m)"), QStringLiteral("hmax (m)"), QStringLiteral("qmin (L/h)"),
               QStringLiteral("qmax (L/h)"), QStringLiteral("Variación de caudal (%)"),
               QStringLiteral("Uniformidad (%)")},
              submodulos);
    html += Tabla(QStringLiteral("Laterales"),
                  {QStringLiteral("Submódulo"), QStringLiteral("Lateral"),
                   QStringLiteral("Diámetro (mm)"), QStringLiteral("Plantas"),
                   QStringLiteral("Caudal (L/s)"), QStringLiteral("Cabeza de entrada (m)")},
                  laterales);

    const Tred& red = r.Red();
    // Before design, a single notice replaces both the pipe table and the pump paragraph.
    if (r.Disenado())
    {
        QString tubos;
        for (int i = 0; i < red.NumTubos(); ++i)
        {
            const Ttubo& t = red.GetTubo(i);
            // Desde and hasta are printed as the stored positions, and the pipe number is its
            // index plus one.
            tubos += Fila({QString::number(i + 1), QString::number(t.desde),
                           QString::number(t.hasta), N(t.longitud, 1), N(t.diametro, 1),
                           N(t.caudal * 1000.0), N(red.Velocidad(i)), N(red.Perdida(i))});
        }
        html += Tabla(
            QStringLiteral("Red principal (velocidad máxima %1 m/s)").arg(N(r.VelocidadMaxima())),
            {QStringLiteral("Tubo"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
             QStringLiteral("Longitud (m)"), QStringLiteral("Diámetro (pulg)"),
             QStringLiteral("Caudal (L/s)"), QStringLiteral("Velocidad (m/s)"),
             QStringLiteral("Pérdida (m)")},
            tubos);
        html += QStringLiteral("<h3>Bomba</h3>\n<p>Cabeza en la estación de bombeo: %1 m; "
                               "caudal total: %2 L/s.</p>\n")
                    .arg(N(red.CabezaFuente()), N(red.CaudalTotal() * 1000.0));
    }
    else
    {
        html += QStringLiteral("<p>La red principal no está diseñada.</p>\n");
    }
    return html + QStringLiteral("</body></html>\n");
}

void Imprimir(const Riego& riego, QPrinter& impresora)
{
    // The document is local, so its layout lives only for this print; QTextDocument paginates to
    // the printer's page size.
    QTextDocument documento;
    documento.setHtml(Html(riego));
    documento.print(&impresora);
}
} // namespace TReporte
