#include "Ventanas/TFORProg12PotParalelo.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/TpotenciaParalelo.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using UtilidadesInterfaz::Q;
using UtilidadesInterfaz::seleccionarItem;

namespace
{
enum Columna
{
    ID,
    LONGITUD,
    DIAMETRO,
    RUGOSIDAD,
    COEF_MENORES
};
} // namespace

TFORProg12PotParalelo::TFORProg12PotParalelo(TEntorno& entorno, QWidget* padre)
    : TDialogoTuberias(entorno,
                       QStringLiteral("Cálculo de Potencia: Tuberías en Paralelo"),
                       QStringLiteral("Cargar\nEjemplo 5.6"),
                       padre)
{
    auto* generales = AgregarPagina(QStringLiteral("Datos Generales"), "paginaGenerales");
    auto* arriba = new QGroupBox(QStringLiteral("Presión Aguas Arriba"), this);
    auto* rejillaArriba = new QGridLayout(arriba);
    txtHArriba_ =
        CrearCampo(rejillaArriba, 0, QStringLiteral("Altura total"), "txtHArriba", "Cabeza");
    generales->addWidget(arriba, 0, 0, 1, 3);
    txtCaudalTotal_ =
        CrearCampo(generales, 1, QStringLiteral("Caudal Total"), "txtCaudalTotal", "Caudal");
    spnTuberias_ =
        CrearCantidad(generales, 2, QStringLiteral("# de Tuberías"), "spnTuberias", 1, 100);
    generales->addWidget(CrearGrupoFluido(), 3, 0, 1, 3);
    generales->setRowStretch(4, 1);

    auto* tuberias = AgregarPagina(QStringLiteral("Tuberías"), "paginaTuberias");
    cmbLongitud_ =
        CrearUnidades(tuberias, 0, 0, QStringLiteral("Longitud"), "cmbLongitud", "Longitud");
    cmbDiametro_ =
        CrearUnidades(tuberias, 0, 2, QStringLiteral("Diámetro"), "cmbDiametro", "Diámetro");
    cmbRugosidad_ =
        CrearUnidades(tuberias, 1, 0, QStringLiteral("Rugosidad"), "cmbRugosidad", "Rugosidad");
    tblTuberias_ =
        CrearTabla("tblTuberias",
                   {QStringLiteral("ID"), QStringLiteral("Longitud"), QStringLiteral("Diametro"),
                    QStringLiteral("Rugosidad"), QStringLiteral("Coef. menores")});
    tuberias->addWidget(tblTuberias_, 2, 0, 1, 4);

    auto* resultados = AgregarPagina(QStringLiteral("Resultados"), "paginaResultados");
    resultados->addWidget(
        new QLabel(QStringLiteral("Caudales de cada tubería\n(Litros por segundo)"), this), 0, 0, 1,
        3);
    tblResultados_ =
        CrearTablaResultados("tblResultados", {QStringLiteral("ID"), QStringLiteral("Caudal")});
    resultados->addWidget(tblResultados_, 1, 0, 1, 3);
    auto* abajo = new QGroupBox(QStringLiteral("Presión aguas abajo"), this);
    auto* rejillaAbajo = new QGridLayout(abajo);
    txtAltura_ = CrearResultado(rejillaAbajo, 0, QStringLiteral("Altura ="), "txtAltura",
                                QStringLiteral("Metros"));
    txtPresion_ = CrearResultado(rejillaAbajo, 1, QStringLiteral("Presión ="), "txtPresion",
                                 QStringLiteral("Kilopascales"));
    resultados->addWidget(abajo, 2, 0, 1, 3);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(CrearBotones());
    connect(spnTuberias_, &QSpinBox::valueChanged, this,
            [this](int n) { AjustarFilas(tblTuberias_, n); });
    connect(paginas_, &QTabWidget::currentChanged, this,
            [this] { AjustarFilas(tblTuberias_, spnTuberias_->value()); });
    spnTuberias_->setValue(2);
    AjustarFilas(tblTuberias_, 2);
    Terminar();
}

void TFORProg12PotParalelo::Calcular()
{
    const auto v = LeerCampos({{txtHArriba_, QStringLiteral("Altura total")},
                               {txtDensidad_, QStringLiteral("Densidad")},
                               {txtViscosidad_, QStringLiteral("Viscosidad")},
                               {txtCaudalTotal_, QStringLiteral("Caudal Total")}});
    if (!v)
    {
        return;
    }
    const auto filas = LeerTabla(tblTuberias_,
                                 {{LONGITUD, QStringLiteral("Longitud"), cmbLongitud_},
                                  {DIAMETRO, QStringLiteral("Diametro"), cmbDiametro_},
                                  {RUGOSIDAD, QStringLiteral("Rugosidad"), cmbRugosidad_},
                                  {COEF_MENORES, QStringLiteral("Coef. menores")}},
                                 [](const QString& campo, int fila)
                                 {
                                     return QStringLiteral("Error al leer datos de la tubería "
                                                           "%1: %2\nNo es un número")
                                         .arg(fila)
                                         .arg(campo);
                                 });
    if (!filas)
    {
        paginas_->setCurrentIndex(1);
        return;
    }
    const auto& x = *v;
    TDatosPotenciaParalelo datos{Medida(txtHArriba_, x[0]),
                                 Medida(txtDensidad_, x[1]),
                                 Medida(txtViscosidad_, x[2]),
                                 Medida(txtCaudalTotal_, x[3]),
                                 {}};
    for (const auto& f : *filas)
    {
        datos.tubos.push_back({f[0], f[1], f[2], f[3]});
    }
    const TpotenciaParalelo programa(std::move(datos));
    programa.Validar();
    const auto r = programa.Calcular();
    AjustarFilas(tblResultados_, tblTuberias_->rowCount());
    paginas_->setCurrentIndex(2);
    if (!r.Exito())
    {
        MostrarFalloTabla(tblResultados_);
        MostrarFallo({txtAltura_, txtPresion_});
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    for (std::size_t i = 0; i < r.caudales.size(); ++i)
    {
        PonerCelda(tblResultados_, static_cast<int>(i), 1, Cifras(r.caudales[i] * 1000));
    }
    // Altura y presión a dos decimales.
    txtAltura_->setText(
        Q(entorno_.formato.Texto(HidraUtils::redondearDecimales(2, r.cabezaAbajo))));
    txtPresion_->setText(
        Q(entorno_.formato.Texto(HidraUtils::redondearDecimales(2, r.presionAbajo))));
}

void TFORProg12PotParalelo::CargarEjemplo()
{
    PonerTexto(txtHArriba_, 875, "Kilopascales");
    SeleccionarFluido(QStringLiteral("Otro"));
    PonerTexto(txtDensidad_, 860);
    PonerTexto(txtViscosidad_, 7.19e-3);
    PonerTexto(txtCaudalTotal_, 460, "Litros por segundo");
    seleccionarItem(cmbLongitud_, QStringLiteral("Metros"));
    seleccionarItem(cmbDiametro_, QStringLiteral("Milímetros"));
    seleccionarItem(cmbRugosidad_, QStringLiteral("Milímetros"));
    spnTuberias_->setValue(3);
    AjustarFilas(tblTuberias_, 3);
    // (L, D, ks, km)
    const double filas[3][4] = {
        {278, 450, 0.046, 7.7}, {312, 300, 0.046, 9.4}, {312, 300, 0.046, 9.4}};
    for (int f = 0; f < 3; ++f)
    {
        for (int c = 0; c < 4; ++c)
        {
            PonerCelda(tblTuberias_, f, c + 1, filas[f][c]);
        }
    }
}
