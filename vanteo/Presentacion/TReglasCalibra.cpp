/*
 * Implements the calibration window rules: text cleanup, condition and action values, and the
 * marks of an enumerated group. TMarcasElementos keeps the IDs, a parallel vector of 0/1 marks and
 * a running count of marked entries, which every mutator updates so Seleccion can reserve exactly.
 */
#include "Presentacion/TReglasCalibra.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Logica/TOperadorLista.h"

#include <algorithm>

std::string LimpiarTexto(const std::string& texto)
{
    std::string limpio = texto;
    std::replace_if(
        limpio.begin(), limpio.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
        ' ');
    return limpio;
}

std::string
TextoLibre(const std::string& texto, const std::string& campo, const std::string& etiqueta)
{
    const std::string limpio = LimpiarTexto(texto);
    // After cleanup the only whitespace left is blanks, so a text made only of tabs and newlines
    // counts as empty.
    const auto inicio = limpio.find_first_not_of(' ');
    if (inicio == std::string::npos)
    {
        throw TExcepcion("[" + etiqueta + "]:\nEl campo \"" + campo + "\" no puede estar vacío");
    }
    const auto fin = limpio.find_last_not_of(' ');
    return limpio.substr(inicio, fin - inicio + 1);
}

int CamposCondicion(const std::string& operador)
{
    return TOperadorLista::GetNumParametros(operador);
}

TValoresCondicion
ValoresCondicion(const std::string& operador, const std::string& texto1, const std::string& texto2)
{
    const int campos = CamposCondicion(operador);
    TValoresCondicion v;
    v.valor1 = campos >= 1 ? LeerNumero(texto1) : 0.0;
    // With one field, valor2 copies valor1, so the order check below can only fail with two
    // fields; for example "5" and "3" throw.
    v.valor2 = campos >= 2 ? LeerNumero(texto2) : v.valor1;
    if (v.valor1 > v.valor2)
    {
        throw TExcepcion("El valor1 debe ser menor o igual al valor2");
    }
    return v;
}

bool AccionConUnidades(const std::string& operador)
{
    return operador == "SUMA" || operador == "RESTA" || operador == "SUSTITUCION";
}

double ValorAccionInterno(const TControlVariable& variables,
                          const std::string& tipo,
                          const std::string& variable,
                          const std::string& operador,
                          double valor)
{
    // Only additive or replacing operators are converted to SI; a factor passes through unchanged.
    return AccionConUnidades(operador) ? variables.ConvertirASI(tipo, variable, valor) : valor;
}

void TMarcasElementos::Cargar(std::vector<std::string> nuevos,
                              const std::vector<std::string>& miembros)
{
    ids = std::move(nuevos);
    marcas.assign(ids.size(), 0);
    marcados = 0;
    if (miembros.empty())
    {
        return;
    }
    // The set lookup keeps loading linear; members that are not among the IDs are ignored.
    const std::unordered_set<std::string> conjunto(miembros.begin(), miembros.end());
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        if (conjunto.count(ids[i]) != 0)
        {
            marcas[i] = 1;
            ++marcados;
        }
    }
}

void TMarcasElementos::Cambiar(int fila)
{
    // at() throws std::out_of_range on a bad row before marcados is touched.
    char& m = marcas.at(static_cast<std::size_t>(fila));
    m = m != 0 ? 0 : 1;
    marcados += m != 0 ? 1 : -1;
}

void TMarcasElementos::Todos()
{
    std::fill(marcas.begin(), marcas.end(), 1);
    marcados = Count();
}

void TMarcasElementos::Ninguno()
{
    std::fill(marcas.begin(), marcas.end(), 0);
    marcados = 0;
}

void TMarcasElementos::Invertir()
{
    for (char& m : marcas)
    {
        m = m != 0 ? 0 : 1;
    }
    // Flipping every mark turns the marked count into its complement: 3 marked out of 10 becomes
    // 7.
    marcados = Count() - marcados;
}

std::vector<std::string> TMarcasElementos::Seleccion() const
{
    std::vector<std::string> r;
    r.reserve(static_cast<std::size_t>(marcados));
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        if (marcas[i] != 0)
        {
            r.push_back(ids[i]);
        }
    }
    return r;
}

double HorasDeTexto(const std::string& hora)
{
    // The result is divided by 60, so the integer is in minutes: "7:30" gives 450, hence 7.5
    // hours.
    return GetTimeStringAsInteger(hora) / 60.0;
}
