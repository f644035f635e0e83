#pragma once

#include <functional>
#include <string>
#include <vector>

class THidraulica;
class TRed;
class TTubo;

// Lo que dejó un ajuste de diámetros por Colebrook: los tubos sin carga
// disponible o sin caudal, que conservan su diámetro, y los que ni el mayor
// diámetro de la búsqueda (1.8288 m) lleva, que quedan en él.
struct TAjusteColebrook
{
    std::vector<std::string> conservados;
    std::vector<std::string> alMaximo;
};

// Pasadas del diseño de diámetros sobre una red: pérdidas ideales y reales de
// cada tubo, diámetros de Colebrook y el error entre ambas pérdidas. Recorren
// la lista de tubos en orden; incluir filtra los tubos que cuentan (por
// omisión, todos). La red no pasa a ser del diseño.
class TRedDiseno
{
public:
    using TFiltroTubo = std::function<bool(const TTubo&)>;

    explicit TRedDiseno(TRed& red);

    // perdidaIdeal := |H*(ini) - H*(fin)|: LGH ideal de un nudo, carga de un embalse.
    void CalcularPerdidasIdeales(const TFiltroTubo& incluir = {});
    // perdidaReal := |H(ini) - H(fin)| con las cargas del paso 0.
    void CalcularPerdidasReales(const TFiltroTubo& incluir = {});
    // Diámetro de Colebrook para la pérdida ideal (menos las menores) y el caudal
    // del paso 0; rugosidad da la ks (m) de cada tubo. Sin carga disponible o
    // sin caudal (|Q| no mayor que caudalNulo, el redondeo del calculador) el
    // tubo conserva su diámetro; un caudal que 1.8288 m no lleva deja el tubo
    // en 1.8288 m. Devuelve esos tubos.
    TAjusteColebrook AjustarDiametrosColebrook(THidraulica& hidraulica,
                                               const std::function<double(const TTubo&)>& rugosidad,
                                               const TFiltroTubo& incluir = {},
                                               double caudalNulo = 0.0);
    // Suma de |perdidaReal - perdidaIdeal|.
    double ErrorPerdidas(const TFiltroTubo& incluir = {}) const;
    // Pone a 0 el trazador de todos los nudos.
    void AnularTrazadores();

private:
    TRed& red;
};
