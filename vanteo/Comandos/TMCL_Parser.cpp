/*
 * Runs a script file line by line. For each line it splits fields on tabs, checks the name against
 * TControlComando, rejects empty arguments and pads some orders with blank arguments. It then
 * builds the command from its factory and executes it. Ejecutar truncates the log and calls
 * alIniciar once. It gives each non-comment line a fresh message collector and writes one
 * timestamped entry per line. The entry holds the masked line text, any error and every collected
 * message. A failing line only clears the result flag; the loop continues.
 */
#include "Comandos/TMCL_Parser.h"

#include "Comandos/TControlComando.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"

#include <ctime>
#include <iostream>

namespace
{
std::string FechaHora()
{
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct instead of shared static storage.
    localtime_r(&ahora, &local);
    char texto[32];
    // The formatted text has 19 characters, well within the 32-byte buffer.
    std::strftime(texto, sizeof texto, "%d-%m-%Y %H:%M:%S", &local);
    return texto;
}

// Recoge los mensajes de una línea y los copia a la salida de errores.
class TNotificadorGuion : public TNotificador
{
public:
    void Notificar(TTipoMensaje tipo, const std::string& texto) override
    {
        // Messages still reach the console, and the saved copy becomes part of the line's log
        // entry.
        consola.Notificar(tipo, texto);
        mensajes.push_back(texto);
    }

    std::vector<std::string> mensajes;

private:
    TNotificadorConsola consola;
};

// Cuántos argumentos en blanco se añaden a una orden con c campos (nombre incluido).
int Relleno(const std::string& orden, std::size_t c)
{
    struct Regla
    {
        const char* orden;
        std::size_t campos;
        int blancos;
    };

    // The field count c includes the name. For example, "ADD_TUBO\tT1\tE" has 3 fields and gets
    // one blank, and "DISENO_AG" alone gets seven. "ADD_TUBO\tT1\tE\tN1" matches no rule and gets
    // none.
    static const Regla reglas[] = {
        {"IMPORTAR", 3, 2},           {"EXPORTAR", 3, 2},  {"ADD_NODO", 2, 2},
        {"ADD_EMBALSE", 2, 2},        {"ADD_TUBO", 3, 1},  {"SALVAR", 1, 1},
        {"SET_PARAMETROS_SOP", 2, 1}, {"DISENO_AG", 1, 7}, {"SET_CONVERGENCIA", 2, 1},
    };
    for (const auto& r : reglas)
    {
        if (orden == r.orden && c == r.campos)
        {
            return r.blancos;
        }
    }
    // Any other name and count is left as written, so the command sees the real argument count.
    return 0;
}
} // namespace

TMCL_Parser& TMCL_Parser::GetInstance()
{
    static TMCL_Parser instancia;
    return instancia;
}

std::vector<std::string> TMCL_Parser::Campos(const std::string& texto)
{
    std::vector<std::string> campos;
    std::size_t inicio = 0;
    for (;;)
    {
        // Each tab closes a field, so "A\t\tB" gives "A", "", "B" and "A\t" gives "A", "". An
        // empty text gives one empty field, so the result is never empty.
        const std::size_t tab = texto.find('\t', inicio);
        campos.push_back(
            texto.substr(inicio, tab == std::string::npos ? std::string::npos : tab - inicio));
        if (tab == std::string::npos)
        {
            return campos;
        }
        inicio = tab + 1;
    }
}

void TMCL_Parser::EjecutarLinea(const std::string& texto)
{
    const auto campos = Campos(texto);
    // front() is valid because Campos always returns at least one field.
    const std::string& nombre = campos.front();
    const TControlComando& control = TControlComando::GetInstance();
    if (!control.EsComando(nombre))
    {
        throw TExcepcion(nombre + " NO ES COMANDO VALIDO");
    }
    std::vector<std::string> argumentos(campos.begin() + 1, campos.end());
    // An empty argument rejects the line before any command is built. The check runs before
    // padding, so the blanks added next are never rejected.
    for (const auto& a : argumentos)
    {
        if (a.empty())
        {
            throw TExcepcion("[TItem.Init]: Imposible crear TItem sin ID");
        }
    }
    argumentos.insert(argumentos.end(), static_cast<std::size_t>(Relleno(nombre, campos.size())),
                      TComando::kBlanco);
    auto comando = control.CrearComando(nombre);
    comando->SetArgumentos(std::move(argumentos));
    comando->Ejecutar();
}

std::string TMCL_Parser::TextoParaRegistro(const std::string& linea)
{
    auto campos = Campos(linea);
    // Fields 3 and 4 are masked only when there are more than three fields. For example,
    // "IMPORTAR\tACCESS\tf\tu\tk" is logged as "IMPORTAR\tACCESS\tf\t****\t****". With exactly
    // four fields, only field 3 is masked.
    const bool base = campos.size() > 3 && (campos[0] == "IMPORTAR" || campos[0] == "EXPORTAR")
                      && (campos[1] == "ACCESS" || campos[1] == "IB");
    if (!base)
    {
        return linea;
    }
    std::string texto;
    for (std::size_t i = 0; i < campos.size(); ++i)
    {
        texto += (i == 0 ? "" : "\t") + (i >= 3 && i <= 4 ? std::string("****") : campos[i]);
    }
    return texto;
}

void TMCL_Parser::Anotar(const std::string& entrada)
{
    if (!registro.is_open())
    {
        return;
    }
    registro << entrada << "\r\n";
    registro.flush();
    // The stream state is checked after the flush. avisoRegistro limits the warning to one per
    // run.
    if (!registro && !avisoRegistro)
    {
        std::cerr << "No se pudo escribir el registro " << archivoRegistro << std::endl;
        avisoRegistro = true;
    }
}

bool TMCL_Parser::Ejecutar()
{
    // Each run truncates the previous log. Binary mode writes the "\r\n" terminators byte for
    // byte.
    registro = std::ofstream(archivoRegistro, std::ios::binary | std::ios::trunc);
    avisoRegistro = false;
    if (!registro)
    {
        std::cerr << "No se pudo crear el registro " << archivoRegistro
                  << "; el guion sigue sin registro" << std::endl;
        // Setting the flag here suppresses a second warning; Anotar already returns early when the
        // stream is not open.
        avisoRegistro = true;
    }
    // The script is read before alIniciar, so an unreadable script throws without the network
    // being reset.
    const auto lineas = LeerLineasTexto(archivoGuion);
    if (alIniciar)
    {
        alIniciar();
    }
    bool todoBien = true;
    for (const auto& linea : lineas)
    {
        if (linea.empty() || linea.front() == '#')
        {
            continue; // comentario o línea vacía: sin entrada en el registro
        }
        // A new collector per line keeps messages from leaking into the next line's entry.
        TNotificadorGuion notificador;
        std::string entrada = FechaHora() + " - ";
        try
        {
            // The guard lives only inside the try block, so it ends before the catch handler and
            // before the entry is written.
            const TNotificadorTemporal guarda(notificador);
            EjecutarLinea(linea);
            // The masked text is appended only when the line succeeds; on failure the catch builds
            // its own text.
            entrada += TextoParaRegistro(linea);
        }
        catch (const std::exception& e)
        {
            todoBien = false;
            const std::string anotada = TextoParaRegistro(linea);
            entrada += "*ERROR en <" + anotada + "> -> \"" + MensajeDe(e) + "\"";
            std::cerr << "Error en la línea <" << anotada << ">: " << MensajeDe(e) << std::endl;
        }
        // Collected messages follow either the success text or the error text, each written as ->
        // "...".
        for (const auto& m : notificador.mensajes)
        {
            entrada += " -> \"" + m + "\"";
        }
        Anotar(entrada);
    }
    // Closing lets the next Ejecutar reassign the stream. The return value is false if any line
    // threw.
    registro.close();
    return todoBien;
}
