/*
 * Keeps an in-memory list of time series, each holding values keyed by minute of the day, and
 * fills it from text rows ("hh:mm", number), from a tab-separated text file or from saved tables.
 * Every path that adds values first parses all rows through LeerValor, so a bad row throws before
 * any series or value is created. Series get sequential text IDs from the creadas counter, which
 * Reset sets back to zero. GetSerie, ConstruirArbol and EscribirTablas read the list back as text
 * rows, tree entries or table rows.
 */
#include "Logica/TControlSeries.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TTokenizer.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace
{
struct TValorLeido
{
    int tiempo;
    double valor;
};

// Parses one row. The hour must become a minute in [0, 1439], and the value must be a finite
// number; otherwise this throws.
TValorLeido LeerValor(const std::string& hora, const std::string& valor)
{
    const int t = GetTimeStringAsInteger(hora);
    Asegurar(t >= 0 && t < 1440, "La hora del valor debe estar entre 00:00 y 23:59",
             "Logica/ValorItem");
    const double v = LeerNumero(valor);
    if (!std::isfinite(v))
    {
        throw TExcepcion("El valor " + valor + " no es un número finito");
    }
    return {t, v};
}
} // namespace

// Turns minutes since midnight into "hh:mm". For example, 605 gives "10:05".
std::string HoraSerie(int minutos)
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d:%02d", minutos / 60, minutos % 60);
    return texto;
}

void TControlSeries::Reset()
{
    series.clear();
    creadas = 0;
}

// Linear search that returns the first series with this ID, or nullptr if none matches.
TSerie* TControlSeries::Buscar(const std::string& id) const
{
    for (const auto& s : series)
    {
        if (s->GetID() == id)
        {
            return s.get();
        }
    }
    return nullptr;
}

std::string TControlSeries::AddSerie(const std::string& descripcion,
                                     const std::string& tipo,
                                     const std::string& variable,
                                     const std::string& objeto)
{
    // IDs follow the creation count, not the list position: after three additions the next ID is
    // "4".
    const std::string id = std::to_string(creadas + 1);
    series.push_back(std::make_unique<TSerie>(id, descripcion, tipo, variable, objeto));
    ++creadas;
    return id;
}

std::string TControlSeries::AddSerieConValores(const std::string& descripcion,
                                               const std::string& tipo,
                                               const std::string& variable,
                                               const std::string& objeto,
                                               const TFilasSerie& filas)
{
    // Every row is parsed before the series exists, so a bad row leaves no empty series behind.
    std::vector<TValorLeido> leidos;
    leidos.reserve(filas.size());
    for (const auto& [hora, valor] : filas)
    {
        leidos.push_back(LeerValor(hora, valor));
    }
    const std::string id = AddSerie(descripcion, tipo, variable, objeto);
    for (const TValorLeido& v : leidos)
    {
        // back() is the series that AddSerie has just pushed.
        series.back()->AddValor(v.tiempo, v.valor);
    }
    return id;
}

void TControlSeries::AddValorSerie(const std::string& serie,
                                   const std::string& hora,
                                   const std::string& valor)
{
    TSerie* s = Buscar(serie);
    Asegurar(s != nullptr, "La serie " + serie + " no existe", "Logica/ControlSeries");
    const TValorLeido v = LeerValor(hora, valor);
    s->AddValor(v.tiempo, v.valor);
}

void TControlSeries::AddValoresSerie(const std::string& serie, const TFilasSerie& filas)
{
    TSerie* s = Buscar(serie);
    Asegurar(s != nullptr, "La serie " + serie + " no existe", "Logica/ControlSeries");
    // Every row is parsed before any value is added, so the series is updated with all rows or
    // with none.
    std::vector<TValorLeido> leidos;
    for (const auto& [hora, valor] : filas)
    {
        leidos.push_back(LeerValor(hora, valor));
    }
    for (const TValorLeido& v : leidos)
    {
        s->AddValor(v.tiempo, v.valor);
    }
}

TFilasSerie TControlSeries::GetSerie(const std::string& tipo,
                                     const std::string& variable,
                                     const std::string& objeto) const
{
    // Only the first series that matches the object, variable and type is returned.
    for (const auto& s : series)
    {
        if (s->GetObjeto() == objeto && s->GetVariable() == variable && s->GetTipo() == tipo)
        {
            TFilasSerie f;
            f.reserve(s->GetValores().size());
            for (const TValorItem& v : s->GetValores())
            {
                f.emplace_back(HoraSerie(v.GetTiempo()), FormatearNumero(v.GetValor()));
            }
            return f;
        }
    }
    throw TExcepcion("No se encontro una serie para el " + tipo + " ObjectId" + "en la variable "
                     + variable);
}

void TControlSeries::GetSerie(const std::string& tipo,
                              const std::string& variable,
                              const std::string& objeto,
                              TReceptorSerie& receptor) const
{
    // If no series matches, GetSerie throws before the receiver is called.
    receptor.PintarSerie(GetSerie(tipo, variable, objeto));
}

void TControlSeries::ConstruirArbol(TArbolSeries& arbol) const
{
    // The three roots are created even when there are no series. Each series becomes a child
    // labelled "objeto:variable".
    const int nodo = arbol.AddRaiz("NODO");
    const int tubo = arbol.AddRaiz("TUBO");
    const int embalse = arbol.AddRaiz("EMBALSE");
    for (const auto& s : series)
    {
        const std::string& t = s->GetTipo();
        if (t != "NODO" && t != "TUBO" && t != "EMBALSE")
        {
            // Children added before the bad series stay in the tree.
            throw TExcepcion("[TControlSeries.ConstruirArbol]:El Tipo = " + t
                             + " no es un tipo valido");
        }
        arbol.AddHijo(t == "NODO"   ? nodo
                      : t == "TUBO" ? tubo
                                    : embalse,
                      s->GetObjeto() + ":" + s->GetVariable());
    }
}

int TControlSeries::ImportarSeries(const std::string& archivo,
                                   const std::string& descripcion,
                                   const std::string& tipo,
                                   const std::string& variable)
{
    // A block starts at each line whose first tab token is non-empty and does not begin with ';'.
    // Each block becomes one series.
    const std::vector<std::string> lineas = LeerLineasTexto(archivo);
    const auto valores = [](const std::string& l)
    {
        return TTokenizer(l, TTokenizer::Modo::Fusionado, "\t").Tokens();
    };
    // Inicios de bloque; una línea vacía falla aquí, antes de crear nada.
    std::vector<std::size_t> inicios;
    for (std::size_t i = 0; i < lineas.size(); ++i)
    {
        const std::string primero =
            TTokenizer(lineas[i], TTokenizer::Modo::Fusionado, "\t").GetToken(0);
        if (!primero.empty() && primero[0] != ';')
        {
            inicios.push_back(i);
        }
    }
    // A sentinel past the end lets the last block run to end of file. With 5 lines and starts at 0
    // and 3, inicios is {0, 3, 6} and the blocks are [0, 3) and [3, 5).
    inicios.push_back(lineas.size() + 1);
    {
        std::vector<std::string> texto;
        for (std::size_t i : inicios)
        {
            texto.push_back(std::to_string(i));
        }
        try
        {
            // Writes the block start line numbers to "Inicios.txt".
            EscribirLineasTexto("Inicios.txt", texto);
        }
        catch (const std::exception&)
        {
            // Diagnóstico: nadie lo vuelve a leer, no debe hacer fallar la importación.
        }
    }

    struct TBloque
    {
        std::string objeto;
        TFilasSerie filas;
    };

    std::vector<TBloque> bloques;
    for (std::size_t k = 0; k + 1 < inicios.size(); ++k)
    {
        const std::size_t b = inicios[k];
        // El bloque llega hasta la línea anterior al inicio siguiente, que entra
        // si es una línea de datos (así no se pierde la última lectura).
        const std::size_t fin = std::min(inicios[k + 1], lineas.size()); // exclusivo
        TBloque bloque;
        for (std::size_t i = b; i < fin; ++i)
        {
            const std::string& l = lineas[i];
            if (!l.empty() && l[0] == ';')
            {
                continue;
            }
            const std::vector<std::string> v = valores(l);
            // Only lines with exactly three tokens (object, hour, value) are rows. Other lines in
            // the block are skipped.
            if (v.size() != 3)
            {
                continue;
            }
            // An empty first token keeps the object from an earlier row. If no row names one, the
            // object stays empty.
            if (!v[0].empty())
            {
                bloque.objeto = v[0];
            }
            bloque.filas.emplace_back(v[1], v[2]);
        }
        bloques.push_back(std::move(bloque));
    }
    // Todas las horas y valores se comprueban antes de crear la primera serie.
    for (const TBloque& b : bloques)
    {
        for (const auto& [hora, valor] : b.filas)
        {
            LeerValor(hora, valor);
        }
    }
    for (const TBloque& b : bloques)
    {
        // A block with no rows still creates a series with no values.
        AddSerieConValores(descripcion, tipo, variable, b.objeto, b.filas);
    }
    // The result is the number of series created, one per block.
    return static_cast<int>(bloques.size());
}

int TControlSeries::GetNumValores() const
{
    int n = 0;
    for (const auto& s : series)
    {
        n += static_cast<int>(s->GetValores().size());
    }
    return n;
}

void TControlSeries::EscribirTablas(
    std::map<std::string, std::vector<std::vector<std::string>>>& t) const
{
    // operator[] creates either table if it is missing. Rows are appended after any rows already
    // there.
    auto& serie = t["SERIE"];
    auto& valor = t["SERIE_VALOR"];
    int numero = 0;
    for (const auto& s : series)
    {
        serie.push_back(
            {s->GetID(), s->GetDescripcion(), s->GetTipo(), s->GetVariable(), s->GetObjeto()});
        for (const TValorItem& v : s->GetValores())
        {
            // Value rows are numbered 1, 2, 3 and so on across all series, not per series.
            valor.push_back({std::to_string(++numero), s->GetID(), HoraSerie(v.GetTiempo()),
                             FormatearNumero(v.GetValor())});
        }
    }
}

void TControlSeries::LeerTablas(
    const std::map<std::string, std::vector<std::vector<std::string>>>& t)
{
    // A missing column reads as an empty string.
    const auto col = [](const std::vector<std::string>& f, std::size_t c) -> std::string
    {
        return c < f.size() ? f[c] : std::string();
    };
    // The tables are loaded into a separate control, so an exception leaves the current series
    // untouched.
    TControlSeries leidas;
    std::unordered_map<std::string, std::string> ids; // guardado -> nuevo
    if (const auto i = t.find("SERIE"); i != t.end())
    {
        for (const auto& f : i->second)
        {
            // Saved IDs are renumbered: saved "4" and "7" become "1" and "2". If a saved ID
            // repeats, its values go to the later series.
            ids[col(f, 0)] = leidas.AddSerie(col(f, 1), col(f, 2), col(f, 3), col(f, 4));
        }
    }
    if (const auto i = t.find("SERIE_VALOR"); i != t.end())
    {
        for (const auto& f : i->second)
        {
            const auto s = ids.find(col(f, 1));
            if (s == ids.end())
            {
                throw TExcepcion("[TControlSeries.LeerTablas]\nLa serie " + col(f, 1)
                                 + " no está en la tabla SERIE");
            }
            // Hours and values are checked by AddValorSerie, which throws on a bad row.
            leidas.AddValorSerie(s->second, col(f, 2), col(f, 3));
        }
    }
    // The counter is copied too, so the next AddSerie continues after the loaded IDs.
    series = std::move(leidas.series);
    creadas = leidas.creadas;
}
