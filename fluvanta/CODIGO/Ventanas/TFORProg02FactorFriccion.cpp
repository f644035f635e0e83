/*
 * Form for programs 2a and 2b, which compute a pipe's friction factor by iteration. metodo_ picks
 * the title in the constructor and is passed to the core in Calcular; nothing else differs between
 * the two. Three editing-finished handlers pull out-of-range numbers back into range when the user
 * leaves the rugosity, seed or decimals field. Calcular reads seven fields by position and builds
 * a TFactorFriccion. It then shows the relative roughness, the factor and the iteration count, or
 * marks those three results failed.
 */
#include "Ventanas/TFORProg02FactorFriccion.h"

#include "Ventanas/UtilidadesInterfaz.h"
#include "base/TextoNumerico.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using UtilidadesInterfaz::Q;
using UtilidadesInterfaz::S;

TFORProg02FactorFriccion::TFORProg02FactorFriccion(TMetodoFactor metodo,
                                                   TEntorno& entorno,
                                                   QWidget* padre)
    : TDialogoPrograma(
        entorno,
        metodo == TMetodoFactor::Newton
            ? QStringLiteral("Cálculo del factor de fricción f por el método de Newton")
            : QStringLiteral("Cálculo del factor de fricción f por el método de Newton-Raphson"),
        QStringLiteral("Cargar\nEjemplo 2.2"),
        padre)
    , metodo_(metodo)
{
    auto* datos = new QGroupBox(QStringLiteral("Datos"), this);
    auto* rejilla = new QGridLayout(datos);
    txtDiametro_ = CrearCampo(rejilla, 0, QStringLiteral("Diámetro"), "txtDiametro", "Diámetro");
    txtRugosidad_ = CrearCampo(rejilla, 1, QStringLiteral("Rugosidad"), "txtRugosidad", "Diámetro");
    txtCaudal_ = CrearCampo(rejilla, 2, QStringLiteral("Caudal"), "txtCaudal", "Caudal");

    auto* precision = new QGroupBox(QStringLiteral("Precisión"), this);
    auto* rejillaP = new QGridLayout(precision);
    txtSemilla_ =
        CrearCampo(rejillaP, 0, QStringLiteral("Semilla del\nfactor de fricción"), "txtSemilla");
    txtSemilla_->setToolTip(QStringLiteral("Semilla para el algoritmo iterativo"));
    txtDecimales_ =
        CrearCampo(rejillaP, 1, QStringLiteral("Decimales\na comparar"), "txtDecimales");
    txtDecimales_->setToolTip(QStringLiteral("Cantidad de decimales de precisión del resultado"));

    auto* resultados = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* rejillaR = new QGridLayout(resultados);
    txtRugosidadRelativa_ =
        CrearResultado(rejillaR, 0, QStringLiteral("Rugosidad Relativa"), "txtRugosidadRelativa");
    txtFactor_ = CrearResultado(rejillaR, 1, QStringLiteral("Factor de Fricción"), "txtFactor");
    txtIteraciones_ =
        CrearResultado(rejillaR, 2, QStringLiteral("Número de iteraciones"), "txtIteraciones");

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(datos);
    izquierda->addWidget(precision);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(CrearGrupoFluido());
    derecha->addWidget(resultados);
    derecha->addWidget(CrearBotones());
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda);
    principal->addLayout(derecha);
    Terminar();

    // The corrections are connected once the form is built. Text that is not a number is left as
    // it is by all three handlers.
    connect(txtRugosidad_, &QLineEdit::editingFinished, this, [this] { CorregirRugosidad(); });
    connect(txtSemilla_, &QLineEdit::editingFinished, this, [this] { CorregirSemilla(); });
    connect(txtDecimales_, &QLineEdit::editingFinished, this, [this] { CorregirDecimales(); });
}

void TFORProg02FactorFriccion::CorregirRugosidad()
{
    const auto valor = Numero(txtRugosidad_->text());
    // Only a negative rugosity is replaced, so -0.2 becomes 0 while 0 itself is kept.
    if (valor && *valor < 0)
    {
        txtRugosidad_->setText(QStringLiteral("0"));
    }
}

void TFORProg02FactorFriccion::CorregirSemilla()
{
    const auto valor = Numero(txtSemilla_->text());
    // A zero or negative seed is replaced by 0.001, the same seed that the example loads.
    if (valor && *valor <= 0)
    {
        PonerTexto(txtSemilla_, 0.001);
    }
}

void TFORProg02FactorFriccion::CorregirDecimales()
{
    const auto valor = Numero(txtDecimales_->text());
    // Only 1 to 100 decimals are accepted; both 0 and 150 reset to 1.
    if (valor && (*valor < 1 || *valor > 100))
    {
        txtDecimales_->setText(QStringLiteral("1"));
    }
}

void TFORProg02FactorFriccion::Calcular()
{
    // Values come back in this order: index 3 is the seed, 4 the decimals, and 5 and 6 the fluid.
    const auto v = LeerCampos({{txtDiametro_, QStringLiteral("diametro")},
                               {txtRugosidad_, QStringLiteral("rugosidad")},
                               {txtCaudal_, QStringLiteral("caudal")},
                               {txtSemilla_, QStringLiteral("semilla del factor de fricciòn")},
                               {txtDecimales_, QStringLiteral("decimales"), true},
                               {txtDensidad_, QStringLiteral("densidad")},
                               {txtViscosidad_, QStringLiteral("viscosidad")}});
    if (!v)
    {
        return;
    }
    // The status line is cleared only after every field has been read.
    lblEstado_->clear();
    // The seed goes in bare. The decimals are cast to long long, which truncates, so 6.9 is used
    // as 6.
    const TFactorFriccion programa({Medida(txtDiametro_, (*v)[0]), Medida(txtRugosidad_, (*v)[1]),
                                    Medida(txtCaudal_, (*v)[2]), (*v)[3],
                                    static_cast<long long>((*v)[4]), Medida(txtDensidad_, (*v)[5]),
                                    Medida(txtViscosidad_, (*v)[6])});
    programa.Validar();
    const auto r = programa.Calcular(metodo_);
    const std::vector<QLineEdit*> campos{txtRugosidadRelativa_, txtFactor_, txtIteraciones_};
    if (!r.Exito())
    {
        MostrarFallo(campos);
        entorno_.notificador.Error(Q(r.error));
        return;
    }
    // A run that did not fail but produced no values still marks the three result fields failed,
    // and nothing is sent to the notifier.
    if (!r.HayResultados())
    {
        MostrarFallo(campos); // el mensaje de la iteración no se muestra
        return;
    }
    MostrarResultado(txtRugosidadRelativa_, r.rugosidadRelativa);
    MostrarResultado(txtFactor_, r.factor);
    MostrarResultado(txtIteraciones_, r.iteraciones);
}

void TFORProg02FactorFriccion::CargarEjemplo()
{
    // The seed and decimals loaded here lie within the ranges the corrections enforce, so leaving
    // those fields changes nothing.
    PonerTexto(txtDiametro_, 150, "Milímetros");
    PonerTexto(txtRugosidad_, 1.5e-6, "Metros");
    PonerTexto(txtCaudal_, 42, "Litros por segundo");
    PonerTexto(txtSemilla_, 0.001);
    PonerTexto(txtDecimales_, 6);
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
}
