/*
 * Loads a network document from an open file through TDao. TFilas walks each table row by row, and
 * the values become nodes, reservoirs, tanks, links, valves, pumps, patterns, curves, controls and
 * side tables of TDocumentoRed. CargarRed fixes the order of the steps, because later tables look
 * up elements, curves and patterns that earlier ones created, and the conversions read the units
 * taken first from UNIDADES. A table that is not in the file yields no rows, so its step adds
 * nothing. Each step runs inside Paso and each row inside Recorrer, so a failure carries the
 * step's message and the table and line of the row; only a failure in the units becomes a warning.
 */
#include "Persistencia/TLectorRed.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TNotificador.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TBomba.h"
#include "Logica/TCatalogoRed.h"
#include "Logica/TControlRed.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TValvula.h"
#include "Persistencia/ClavesUnidades.h"
#include "Persistencia/TConversionColumna.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace
{
// Recorrido de las filas de una tabla del archivo abierto (vacío si la tabla no
// está), con los valores por columna (desde 1) y el lugar de la fila para los
// mensajes.
class TFilas
{
public:
    // `columnas` is a minimum: a table with more columns is accepted, which lets callers read
    // optional trailing columns through Columnas(). A table that does not exist leaves `matriz`
    // null and produces no rows.
    TFilas(const TDao& dao_, std::string tabla_, int columnas)
        : dao(dao_)
        , tabla(std::move(tabla_))
    {
        if (!dao.ExisteTabla(tabla))
        {
            return;
        }
        matriz = dao.GetTabla(tabla);
        // A table with too few columns fails once, before any row is read, naming the counts found
        // and required.
        if (matriz->ColCount() < columnas)
        {
            throw TExcepcion("La tabla " + tabla + " tiene " + std::to_string(matriz->ColCount())
                             + " columnas y debe tener " + std::to_string(columnas));
        }
        // Row 0 holds the column names. They are kept only to name a column when Numero fails.
        matriz->SetRow(0);
        for (int c = 1; c <= matriz->ColCount(); ++c)
        {
            encabezados.push_back(matriz->GetValue(c));
        }
    }

    // `fila` starts at 0 (the header), so the first call moves to row 1, the first data row.
    // Texto, Clave and Numero are only valid after a call that returned true.
    bool Siguiente()
    {
        if (!matriz)
        {
            return false;
        }
        matriz->SetRow(++fila);
        return !matriz->Eof();
    }

    // Zero for a missing table. For a present table it is the real column count, which may be
    // above the minimum given to the constructor.
    int Columnas() const { return matriz ? matriz->ColCount() : 0; }

    // Columns count from 1, matching the column numbers used by every loader below.
    const std::string& Texto(int columna) const { return matriz->GetValue(columna); }

    // Texto sin espacios ni tabuladores en los extremos.
    std::string Clave(int columna) const { return std::string(Recortar(Texto(columna))); }

    // Número con "." o "," decimal; un texto que no lo es lanza nombrando la columna.
    double Numero(int columna) const
    {
        const std::string& texto = Texto(columna);
        const auto valor = IntentarLeerNumero(texto);
        if (!valor)
        {
            // For example, the value "abc" in a column whose header is DIAMETRO gives "El valor
            // 'abc' de la columna DIAMETRO no es un número".
            throw TExcepcion("El valor '" + texto + "' de la columna "
                             + encabezados[static_cast<std::size_t>(columna - 1)]
                             + " no es un número");
        }
        return *valor;
    }

    // "Tabla <t>, línea <n>" (o la fila si la línea no se conoce).
    std::string Donde() const
    {
        // A line number above 0 comes from the DAO. Otherwise the message falls back to the matrix
        // row, which counts from 1 after the header.
        const int linea = dao.LineaDeFila(tabla, fila);
        return "Tabla " + tabla
               + (linea > 0 ? ", línea " + std::to_string(linea)
                            : ", fila " + std::to_string(fila));
    }

private:
    const TDao& dao;
    std::string tabla;
    // Null when the table is absent. Every accessor except Columnas and Siguiente assumes it is
    // set.
    std::unique_ptr<TGenericMatrix> matriz;
    std::vector<std::string> encabezados;
    // Index of the current matrix row. 0 is the header, so data rows start at 1.
    int fila = 0;
};

// Aplica f a cada fila; un fallo lleva delante la tabla y la línea.
template <class F> void Recorrer(const TDao& dao, const std::string& tabla, int columnas, F&& f)
{
    // All loaders go through this, so a missing table is never an error here, only an empty walk.
    TFilas filas(dao, tabla, columnas);
    while (filas.Siguiente())
    {
        try
        {
            f(filas);
        }
        catch (...)
        {
            // The row's place is added in front of the message of whatever the callback threw, so
            // the caller sees which line of which table failed.
            RelanzarConEtiqueta(filas.Donde() + ":", " ");
        }
    }
}

// Un paso de la carga: un fallo lleva delante el mensaje del paso.
template <class F> void Paso(const std::string& mensaje, F&& f)
{
    try
    {
        f();
    }
    catch (...)
    {
        // Gives the whole step a heading on top of the table and line label added by Recorrer.
        RelanzarConEtiqueta(mensaje);
    }
}

std::string Mayusculas(std::string texto)
{
    // The cast to unsigned char keeps std::toupper defined for bytes above 127, such as those of
    // UTF-8 text.
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return texto;
}

// Identificadores antiguos de UNIDADES y el actual de cada uno.
const std::unordered_map<std::string, std::string>& ClavesAntiguas()
{
    // Built once, on the first call. Keys are compared after the ID has been trimmed and
    // uppercased.
    static const std::unordered_map<std::string, std::string> claves = {
        {"UNION.X", "X"},
        {"UNION.Y", "Y"},
        {"UNION.Z", "Z"},
        {"EMBALSE.LGH", "LGH"},
        {"NODO.DEMANDA", "DEMANDA_BASE"},
        {"TUBO.DIAMETRO", "DIAMETRO"},
        {"TUBO.LONGITUD", "LONGITUD"},
        {"TUBO.RUGOSIDAD", "RUGOSIDAD"},
        {"EMBALSE.CONCENTRACION", "CONCENTRACION"},
        {"EMBALSE_CONCENTRACION", "CONCENTRACION"}};
    return claves;
}

// Número de un punto de curva con tres cifras como mínimo ("001").
std::string IdPunto(int n)
{
    std::string texto = std::to_string(n);
    // Pads to three digits: 7 gives "007", 42 gives "042", and 1234 stays "1234".
    return texto.size() < 3 ? std::string(3 - texto.size(), '0') + texto : texto;
}

} // namespace

TLectorRed::TLectorRed(const TDao& dao_, TDocumentoRed& documento)
    : dao(dao_)
    , doc(documento)
{
}

void TLectorRed::CargarRed()
{
    // Checked once, because both the units and the later coordinate update of the unions depend on
    // it.
    const bool conUnidades = dao.ExisteTabla("UNIDADES");
    if (conUnidades)
    {
        // Units are read first so that every TConversionColumna built by the later steps uses the
        // file's units.
        try
        {
            LoadUnidadesFromDB();
        }
        catch (const std::exception& e)
        {
            // Las unidades que fallan quedan en la interna y la carga sigue.
            Notificador().Notificar(TTipoMensaje::Aviso, "[TDao.CargarRed]:\n" + MensajeDe(e));
        }
    }
    // Nodes, reservoirs and tanks are created before the tubes that join them and before
    // LoadUniones, which only updates elements that already exist.
    LoadNodos();
    LoadEmbalses();
    LoadTanques();
    if (conUnidades)
    {
        // Without UNIDADES the unions keep the 0.0 coordinates given when nodes and reservoirs are
        // created.
        LoadUniones();
    }
    LoadTubos();
    // Curves come before the valves, because a VRC row looks up its curve by ID with doc.GetCurva.
    LoadCurvas();
    // Each valve type has its own table. The order comes from TiposEnOrdenDeLectura, and only the
    // types that report EsValvula are read here.
    for (const TDatosTipoElemento* t : TiposEnOrdenDeLectura())
    {
        if (t->EsValvula())
        {
            LoadValvulas(std::string(t->tabla));
        }
    }
    LoadBombas();
    LoadPatrones();
    // Patterns must exist before NODO_PATRON and TANQUE_PATRON, which check each pattern ID before
    // assigning it.
    LoadNodoPatron();
    LoadTanquePatron();
    LoadSimulacion();
    LoadPropiedadFisicaFromDB();
    LoadVariablesTransiente();
    LoadEmisores();
    LoadTablasTexto();
    LoadVertices();
    LoadMarcas();
    LoadDiametros();
    LoadGrupos();
    // Last, because it refers to pumps, reservoirs and patterns, and the control text may name any
    // element of the network.
    LoadPeriodoExtendido();
}

void TLectorRed::LoadPeriodoExtendido()
{
    // Only the ESCALONADO form is accepted. Its number in column 3 is passed to the pattern, which
    // GetPatron must find first.
    Paso("No se pudo cargar la forma de los patrones",
         [&]
         {
             Recorrer(dao, "PATRON_FORMA", 3,
                      [&](const TFilas& f)
                      {
                          TPatron& p = doc.patrones->GetPatron(f.Texto(1));
                          if (f.Clave(2) != "ESCALONADO")
                          {
                              throw TExcepcion("La forma " + f.Clave(2) + " no es válida");
                          }
                          p.SetEscalonado(f.Numero(3));
                      });
         });
    Paso("No se pudieron cargar las curvas de las bombas",
         [&]
         {
             // Los puntos, en el orden de su número (una base de datos no
             // promete devolver las filas en el orden en que se escribieron).
             std::vector<std::tuple<double, std::string, double, double>> filas;
             // Columns: order number, pump ID, then the two values of the point, in the order that
             // TBomba::TPuntos receives them.
             Recorrer(dao, "BOMBA_PUNTO", 4,
                      [&](const TFilas& f)
                      { filas.emplace_back(f.Numero(1), f.Texto(2), f.Numero(3), f.Numero(4)); });
             // stable_sort keeps rows with the same number in the order they were read.
             std::stable_sort(filas.begin(), filas.end(),
                              [](const auto& x, const auto& y)
                              { return std::get<0>(x) < std::get<0>(y); });
             // Points are grouped by pump ID, keeping the sorted order within each pump.
             std::unordered_map<std::string, TBomba::TPuntos> puntos;
             for (const auto& [numero, bomba, q, h] : filas)
             {
                 puntos[bomba].emplace_back(q, h);
             }
             Recorrer(dao, "BOMBA_CURVA", 3,
                      [&](const TFilas& f)
                      {
                          // ComoBomba returns null for a link that exists but is not a pump. That
                          // case gets its own message.
                          TBomba* b = doc.red->GetTubo(f.Texto(1))->ComoBomba();
                          if (b == nullptr)
                          {
                              throw TExcepcion("El enlace " + f.Texto(1) + " no es una bomba");
                          }
                          const std::string forma = f.Clave(2);
                          if (forma == "POTENCIAL" || forma == "TRAMOS")
                          {
                              // operator[] gives an empty list for a pump without rows in
                              // BOMBA_PUNTO, so such a pump gets a curve with no points.
                              b->SetCurva(forma == "POTENCIAL" ? TBomba::TFormaCurva::Potencial
                                                               : TBomba::TFormaCurva::Tramos,
                                          puntos[f.Texto(1)]);
                          }
                          else if (forma != "PARABOLA")
                          {
                              // PARABOLA is valid and leaves the curve built from the three points
                              // given to AddBomba.
                              throw TExcepcion("La forma " + forma + " no es válida");
                          }
                          // The speed in column 3 is set for all three forms.
                          b->SetVelocidad(f.Numero(3));
                      });
             Recorrer(dao, "BOMBA_PATRON", 2,
                      [&](const TFilas& f)
                      {
                          // Called only for its check: an unknown pattern fails the row before the
                          // pump is touched.
                          doc.patrones->GetPatron(f.Texto(2));
                          TBomba* b = doc.red->GetTubo(f.Texto(1))->ComoBomba();
                          if (b == nullptr)
                          {
                              throw TExcepcion("El enlace " + f.Texto(1) + " no es una bomba");
                          }
                          b->SetPatronVelocidad(f.Texto(2));
                      });
         });
    Paso("No se pudieron cargar los patrones de carga de los embalses",
         [&]
         {
             // Columns: reservoir ID, pattern ID and the factor passed with the pattern.
             Recorrer(dao, "EMBALSE_PATRON", 3,
                      [&](const TFilas& f)
                      {
                          doc.patrones->GetPatron(f.Texto(2));
                          doc.red->GetEmbalse(f.Texto(1))->SetPatronCarga(f.Texto(2), f.Numero(3));
                      });
         });
    Paso("No se pudieron cargar los controles y las reglas",
         [&]
         {
             // Each row is one line of control text, with its number in column 1 used only for
             // sorting.
             std::vector<std::pair<double, std::string>> lineas;
             Recorrer(dao, "CONTROLES", 2,
                      [&](const TFilas& f) { lineas.emplace_back(f.Numero(1), f.Texto(2)); });
             // For example, rows numbered 2, 1 and 1 give the two lines numbered 1, in read order,
             // then the line numbered 2.
             std::stable_sort(lineas.begin(), lineas.end(),
                              [](const auto& x, const auto& y) { return x.first < y.first; });
             std::string texto;
             for (const auto& [numero, linea] : lineas)
             {
                 texto += linea + "\n";
             }
             // Without any control line, CURVA_CONTROL is not read and the network's controls are
             // left as they were.
             if (!texto.empty())
             {
                 // Curvas de las válvulas de propósito general, por el orden de
                 // su número.
                 std::vector<std::tuple<double, std::string, double, double>> puntos;
                 Recorrer(
                     dao, "CURVA_CONTROL", 4,
                     [&](const TFilas& f)
                     { puntos.emplace_back(f.Numero(1), f.Texto(2), f.Numero(3), f.Numero(4)); });
                 std::stable_sort(puntos.begin(), puntos.end(),
                                  [](const auto& x, const auto& y)
                                  { return std::get<0>(x) < std::get<0>(y); });
                 // Points are grouped by curve ID in ascending number order, for the
                 // general-purpose valve curves named in the control text.
                 std::map<std::string, TPuntosCurva> curvasControl;
                 for (const auto& [orden, idCurva, caudal, perdida] : puntos)
                 {
                     curvasControl[idCurva].emplace_back(caudal, perdida);
                 }
                 // The catalog holds a pointer to curvasControl, so it is only used inside this
                 // block, while the map is alive.
                 const TCatalogoRed catalogo(*doc.red, &curvasControl);
                 // The parsed controls replace whatever list the network held.
                 doc.red->GetControles() =
                     TLectorControles(catalogo, TUnidadesControles{1.0, 1.0, 1.0}).Leer(texto);
             }
         });
}

// Unlike the other steps, the row loop is written out here so that every bad row is collected
// instead of stopping at the first one.
void TLectorRed::LoadUnidadesFromDB()
{
    // Cada fila se aplica por su cuenta: una fila que no vale no impide las demás.
    std::string fallos;
    TFilas filas(dao, "UNIDADES", 2);
    while (filas.Siguiente())
    {
        try
        {
            // For example, " tubo.diametro " is trimmed and uppercased to "TUBO.DIAMETRO" and then
            // mapped to "DIAMETRO".
            std::string id = Mayusculas(filas.Clave(1));
            if (const auto it = ClavesAntiguas().find(id); it != ClavesAntiguas().end())
            {
                id = it->second;
            }
            // One ID can set the unit of several variables. An ID with no destination is rejected.
            const auto destinos = DestinosUnidad(id);
            if (destinos.empty())
            {
                throw TExcepcion("[TControladora.LoadUnidadesFromDB]: ID = " + id
                                 + " Ya no es valido.");
            }
            for (const TClaveUnidad* d : destinos)
            {
                // The same unit text from column 2 is applied to every destination.
                doc.unidades.SetUnidad(d->tipo, d->variable, filas.Clave(2));
            }
        }
        catch (const std::exception& e)
        {
            // Each failure adds a line with its place, and the loop moves on to the next row.
            fallos += "\n" + filas.Donde() + ": " + MensajeDe(e);
        }
    }
    if (!fallos.empty())
    {
        // A single exception carries every failed row. CargarRed turns it into a warning and goes
        // on loading.
        throw TExcepcion("No se pudieron cargar las unidades:" + fallos);
    }
}

void TLectorRed::LoadNodos()
{
    Paso("No se pudieron cargar los nodos",
         [&]
         {
             // Nodes are created at 0, 0, 0. LoadUniones sets their coordinates later when the
             // file has UNIDADES.
             const TConversionColumna demanda(doc.unidades, "NODO", "DEMANDA_BASE");
             Recorrer(dao, "NODO", 2,
                      [&](const TFilas& f)
                      { doc.red->AddNodo(f.Texto(1), 0.0, 0.0, 0.0, demanda.ASI(f.Numero(2))); });
         });
}

void TLectorRed::LoadEmbalses()
{
    Paso("No se pudieron cargar los embalses",
         [&]
         {
             // Both conversions are built before the two walks: EMBALSE creates the reservoirs,
             // and EMBALSE_CONCENTRACION only updates ones that already exist.
             const TConversionColumna lgh(doc.unidades, "EMBALSE", "LGH");
             const TConversionColumna concentracion(doc.unidades, "EMBALSE", "CONCENTRACION");
             Recorrer(dao, "EMBALSE", 2,
                      [&](const TFilas& f)
                      { doc.red->AddEmbalse(f.Texto(1), 0.0, 0.0, 0.0, lgh.ASI(f.Numero(2))); });
             Recorrer(dao, "EMBALSE_CONCENTRACION", 2,
                      [&](const TFilas& f) {
                          doc.red->GetEmbalse(f.Texto(1))
                              ->SetConcentracion(concentracion.ASI(f.Numero(2)));
                      });
         });
}

void TLectorRed::LoadTanques()
{
    Paso("No se pudieron cargar los tanques",
         [&]
         {
             // Geometrías por ID (todas en unidad interna).
             struct TGeometria
             {
                 std::string tipo;
                 double altura = 0.0;   // m
                 double diametro = 0.0; // m
                 double ancho = 0.0;    // m
                 double largo = 0.0;    // m
             };
             // Collected first from GEOMETRIA and its two dimension tables, then used when the
             // tanks are built.
             std::unordered_map<std::string, TGeometria> geometrias;
             // Finds a geometry and checks that its type matches the dimension table. A dimension
             // row for an undeclared ID, or for one of the other type, fails.
             const auto buscar = [&](const std::string& id, const char* tipo) -> TGeometria&
             {
                 const auto it = geometrias.find(id);
                 if (it == geometrias.end() || it->second.tipo != tipo)
                 {
                     throw TExcepcion("La geometría " + id + " no está en la tabla GEOMETRIA como "
                                      + tipo);
                 }
                 return it->second;
             };
             Recorrer(dao, "GEOMETRIA", 2,
                      [&](const TFilas& f)
                      {
                          const std::string tipo = f.Clave(2);
                          if (tipo != "CILINDRO" && tipo != "PRISMA_PLANO")
                          {
                              throw TExcepcion("El tipo de Geometria de Tanque: " + tipo
                                               + " No es válido");
                          }
                          // A repeated ID overwrites the type. Dimensions left without a row in
                          // the matching table stay at 0.
                          geometrias[f.Texto(1)].tipo = tipo;
                      });
             Recorrer(dao, "GEOMETRIA_CILINDRO", 3,
                      [&](const TFilas& f)
                      {
                          TGeometria& g = buscar(f.Texto(1), "CILINDRO");
                          g.altura = f.Numero(2);
                          g.diametro = f.Numero(3);
                      });
             Recorrer(dao, "GEOMETRIA_PRISMA_PLANO", 4,
                      [&](const TFilas& f)
                      {
                          TGeometria& g = buscar(f.Texto(1), "PRISMA_PLANO");
                          g.altura = f.Numero(2);
                          g.ancho = f.Numero(3);
                          g.largo = f.Numero(4);
                      });
             // The tank level is converted with the reservoir's LGH units, as UNIDADES has no
             // separate entry for tanks.
             const TConversionColumna lgh(doc.unidades, "EMBALSE", "LGH");
             // Columns: ID, class, level, four values passed as read, and the geometry ID in
             // column 8.
             Recorrer(dao, "TANQUE", 8,
                      [&](const TFilas& f)
                      {
                          const std::string& idGeometria = f.Texto(8);
                          const auto it = geometrias.find(idGeometria);
                          if (it == geometrias.end())
                          {
                              throw TExcepcion("La geometría " + idGeometria
                                               + " no está en la tabla GEOMETRIA");
                          }
                          const TGeometria& g = it->second;
                          // Each tank gets its own geometry object, even when several tanks name
                          // the same geometry ID.
                          std::unique_ptr<TGenericGeometriaTanque> geometria;
                          if (g.tipo == "CILINDRO")
                          {
                              geometria = std::make_unique<TGeometriaCilindro>(
                                  idGeometria, g.diametro, g.altura);
                          }
                          else
                          {
                              // Only CILINDRO and PRISMA_PLANO pass the check on GEOMETRIA, so any
                              // other type here is a prism.
                              geometria = std::make_unique<TGeometriaPrisma>(idGeometria, g.largo,
                                                                             g.ancho, g.altura);
                          }
                          // Clase y niveles se comprueban antes de crear el tanque.
                          TControlRed::CargarTanque(*doc.red, f.Texto(1), f.Clave(2),
                                                    std::move(geometria), lgh.ASI(f.Numero(3)),
                                                    f.Numero(4), f.Numero(5), f.Numero(6),
                                                    f.Numero(7));
                      });
         });
}

void TLectorRed::LoadUniones()
{
    Paso("No se pudieron cargar las uniones",
         [&]
         {
             const TConversionColumna x(doc.unidades, "UNION", "X");
             const TConversionColumna y(doc.unidades, "UNION", "Y");
             const TConversionColumna z(doc.unidades, "UNION", "Z");
             // Columns: element ID, then X, Y and Z converted with the UNION units. The element
             // must already exist.
             Recorrer(dao, "UNION", 4,
                      [&](const TFilas& f)
                      {
                          doc.red->GetUnion(f.Texto(1))
                              ->UpDateValores(x.ASI(f.Numero(2)), y.ASI(f.Numero(3)),
                                              z.ASI(f.Numero(4)));
                      });
         });
}

void TLectorRed::LoadTubos()
{
    Paso("No se pudieron cargar los tubos",
         [&]
         {
             const TConversionColumna longitud(doc.unidades, "TUBO", "LONGITUD");
             const TConversionColumna diametro(doc.unidades, "TUBO", "DIAMETRO");
             const TConversionColumna rugosidad(doc.unidades, "TUBO", "RUGOSIDAD");
             // Un archivo anterior al coeficiente de Hazen–Williams por tubo no
             // trae la octava columna: sus tubos quedan con 130.
             Recorrer(dao, "TUBO", 7,
                      [&](const TFilas& f)
                      {
                          // Columns: ID, start and end node IDs, length, diameter, roughness and a
                          // value passed as read. AddTubo takes the diameter before the length,
                          // hence columns 5 then 4.
                          TTubo* t = doc.red->AddTubo(
                              f.Texto(1), f.Texto(2), f.Texto(3), diametro.ASI(f.Numero(5)),
                              longitud.ASI(f.Numero(4)), rugosidad.ASI(f.Numero(6)), f.Numero(7));
                          // Seven columns are the minimum, so the eighth is read only when the
                          // table has it.
                          if (f.Columnas() >= 8)
                          {
                              t->SetCoeficienteHW(f.Numero(8));
                          }
                      });
             Recorrer(dao, "TUBO_ESTADO", 2,
                      [&](const TFilas& f)
                      {
                          const std::string estado = f.Clave(2);
                          if (estado != "ABIERTO" && estado != "CERRADO")
                          {
                              throw TExcepcion("El estado " + estado + " no es válido");
                          }
                          // ABIERTO opens the tube and CERRADO closes it. Any other text fails the
                          // row.
                          doc.red->GetTubo(f.Texto(1))->SetEstado(estado == "ABIERTO");
                      });
         });
}

void TLectorRed::LoadCurvas()
{
    Paso("No se pudieron cargar las curvas",
         [&]
         {
             // Filas seguidas con el mismo ID son una curva; los puntos que
             // encabezan la tabla bajo "CONSTANTE" no cuentan (esa curva no usa puntos).
             std::string anterior = "CONSTANTE";
             // Points are added to this curve until the ID changes. It is null while skipping a
             // CONSTANTE group.
             TCurva* actual = nullptr;
             Recorrer(dao, "CURVA", 3,
                      [&](const TFilas& f)
                      {
                          const std::string& id = f.Texto(1);
                          // Only a change of ID starts a new curve, so an ID that appears again
                          // after another one calls AddCurva again.
                          if (id != anterior)
                          {
                              anterior = id;
                              actual = id == "CONSTANTE" ? nullptr : &doc.AddCurva(id);
                          }
                          if (actual != nullptr)
                          {
                              // Point IDs restart for each curve: a curve with three rows gets
                              // 001, 002 and 003.
                              actual->AgregarPunto(IdPunto(actual->NumeroPuntos() + 1), f.Numero(2),
                                                   f.Numero(3));
                          }
                      });
         });
}

void TLectorRed::LoadValvulas(const std::string& tabla)
{
    Paso("No se pudieron cargar las válvulas de la tabla " + tabla,
         [&]
         {
             // The check-valve table is called VCHEQUE, but its rows carry the type CHEQUE in
             // column 2.
             const std::string tipo = tabla == "VCHEQUE" ? "CHEQUE" : tabla;
             // Minimum columns per type: VPG needs three coefficients (7), VRC a curve and an
             // opening (6), CHEQUE no setting (4), and the others one setting (5).
             const int columnas = tipo == "VPG" ? 7 : tipo == "VRC" ? 6 : tipo == "CHEQUE" ? 4 : 5;
             // Only the conversions of the current type are set. The rest stay default-built and
             // are never used for this table.
             TConversionColumna ajuste[3];
             if (tipo == "VRP")
             {
                 ajuste[0] = TConversionColumna(doc.unidades, "VRP", "P_OBJETIVO");
             }
             else if (tipo == "VSP")
             {
                 ajuste[0] = TConversionColumna(doc.unidades, "VSP", "P_OBJETIVO");
             }
             else if (tipo == "VBP")
             {
                 ajuste[0] = TConversionColumna(doc.unidades, "VBP", "CAIDA_PRESION");
             }
             else if (tipo == "VCC")
             {
                 ajuste[0] = TConversionColumna(doc.unidades, "VCC", "Q_OBJETIVO");
             }
             else if (tipo == "VPG")
             {
                 ajuste[0] = TConversionColumna(doc.unidades, "VPG", "ALPHA");
                 ajuste[1] = TConversionColumna(doc.unidades, "VPG", "BETA");
                 ajuste[2] = TConversionColumna(doc.unidades, "VPG", "GAMMA");
             }
             Recorrer(
                 dao, tabla, columnas,
                 [&](const TFilas& f)
                 {
                     // Each row must repeat the type of its table, so a row copied into the wrong
                     // valve table is rejected.
                     if (f.Clave(2) != tipo)
                     {
                         throw TExcepcion("El tipo de válvula " + f.Clave(2)
                                          + " no corresponde a la tabla " + tabla);
                     }
                     // Posición y cota en metros (su unidad no se guarda en UNIDADES).
                     const double posicion = f.Numero(3);
                     const double cota = f.Numero(4);
                     TValvula* v = doc.red->AddValvula(tipo, f.Texto(1));
                     // Written as a negation so that a NaN position fails too, since every
                     // comparison with NaN is false.
                     if (!(posicion >= 0.0 && posicion <= v->GetLongitud()))
                     {
                         throw TExcepcion(
                             "La posición de la válvula debe estar entre 0 y la longitud del tubo");
                     }
                     v->SetPosicion(posicion);
                     v->SetCota(cota);
                     // The dynamic_cast chain picks the setting for each valve class. A valve that
                     // matches none, such as a check valve, keeps only its position and elevation.
                     if (auto* vrp = dynamic_cast<TValvulaReductoraPresion*>(v))
                     {
                         vrp->SetPresionObjetivo(ajuste[0].ASI(f.Numero(5)));
                     }
                     else if (auto* vsp = dynamic_cast<TValvulaSostenedoraPresion*>(v))
                     {
                         vsp->SetPresionObjetivo(ajuste[0].ASI(f.Numero(5)));
                     }
                     else if (auto* vbp = dynamic_cast<TValvulaReguladoraPresion*>(v))
                     {
                         vbp->SetCaidaPresion(ajuste[0].ASI(f.Numero(5)));
                     }
                     else if (auto* vcc = dynamic_cast<TValvulaControlCaudal*>(v))
                     {
                         vcc->SetCaudalObjetivo(ajuste[0].ASI(f.Numero(5)));
                     }
                     else if (auto* vpg = dynamic_cast<TValvulaPropositoGeneral*>(v))
                     {
                         vpg->SetCoeficientes(ajuste[0].ASI(f.Numero(5)),
                                              ajuste[1].ASI(f.Numero(6)),
                                              ajuste[2].ASI(f.Numero(7)));
                     }
                     else if (auto* vrc = dynamic_cast<TValvulaRegulacion*>(v))
                     {
                         // Column 5 is a curve ID looked up among the curves loaded by LoadCurvas.
                         // The opening in column 6 is used as read.
                         vrc->SetCurva(doc.GetCurva(f.Texto(5)));
                         vrc->SetPorcentajeApertura(f.Numero(6));
                     }
                 });
         });
}

void TLectorRed::LoadBombas()
{
    Paso("No se pudieron cargar las bombas",
         [&]
         {
             // One conversion per head and flow column, H1 to H3 and Q1 to Q3.
             TConversionColumna h[3];
             TConversionColumna q[3];
             for (int i = 0; i < 3; ++i)
             {
                 h[i] = TConversionColumna(doc.unidades, "BOMBA", "H" + std::to_string(i + 1));
                 q[i] = TConversionColumna(doc.unidades, "BOMBA", "Q" + std::to_string(i + 1));
             }
             const TConversionColumna potencia(doc.unidades, "BOMBA", "POTENCIA");
             // Un archivo anterior a las bombas de potencia constante no trae la
             // octava columna: sus bombas siguen su curva (potencia 0).
             Recorrer(dao, "BOMBA", 7,
                      [&](const TFilas& f)
                      {
                          // Columns 2–4 hold the three heads and 5–7 the three flows. They are
                          // passed paired as H1, Q1, H2, Q2, H3, Q3.
                          TBomba* b = doc.red->AddBomba(
                              f.Texto(1), {h[0].ASI(f.Numero(2)), q[0].ASI(f.Numero(5)),
                                           h[1].ASI(f.Numero(3)), q[1].ASI(f.Numero(6)),
                                           h[2].ASI(f.Numero(4)), q[2].ASI(f.Numero(7))});
                          // The optional eighth column sets a constant power, converted with the
                          // BOMBA POTENCIA units.
                          if (f.Columnas() >= 8)
                          {
                              b->SetPotencia(potencia.ASI(f.Numero(8)));
                          }
                      });
         });
}

void TLectorRed::LoadPatrones()
{
    Paso("No se pudieron cargar los patrones",
         [&]
         {
             // Patterns must be created before their multipliers, which are added to them by ID.
             Recorrer(dao, "PATRONES", 2,
                      [&](const TFilas& f)
                      { doc.patrones->AgregarPatron(f.Texto(1), f.Texto(2)); });
             Recorrer(dao, "MULTIPLICADORES", 4,
                      [&](const TFilas& f) {
                          // The columns are passed in the order 2, 1, 4, 3, with column 4 read as
                          // a number and column 3 trimmed.
                          doc.patrones->AgregarMultiplicador(f.Texto(2), f.Texto(1), f.Numero(4),
                                                             f.Clave(3));
                      });
         });
}

void TLectorRed::LoadNodoPatron()
{
    Paso("No se pudo cargar la tabla [NODO_PATRONS]",
         [&]
         {
             // Column 1 is not read. Column 2 is the node and column 3 the pattern.
             Recorrer(dao, "NODO_PATRON", 3,
                      [&](const TFilas& f)
                      {
                          const std::string& patron = f.Texto(3);
                          doc.patrones->GetPatron(patron); // un patrón que no existe se rechaza
                          doc.red->GetNodo(f.Texto(2))->SetPatron(patron);
                      });
         });
}

void TLectorRed::LoadTanquePatron()
{
    Paso("No se pudo cargar la tabla [TANQUE_PATRON]",
         [&]
         {
             // Column 1 is not read. Column 2 is the tank and column 3 the pattern, which must
             // exist.
             Recorrer(dao, "TANQUE_PATRON", 3,
                      [&](const TFilas& f)
                      {
                          const std::string& patron = f.Texto(3);
                          doc.patrones->GetPatron(patron);
                          TTanque* t = doc.red->GetTanque(f.Texto(2));
                          // The tank's type decides which pattern it takes. A tank of any other
                          // type fails the row.
                          if (t->GetTipo() == "ENTRADA")
                          {
                              t->SetPatronEntrada(patron);
                          }
                          else if (t->GetTipo() == "SALIDA")
                          {
                              t->SetPatronSalida(patron);
                          }
                          else
                          {
                              throw TExcepcion("El tipo de tanque " + t->GetTipo()
                                               + " no es válido");
                          }
                      });
         });
}

void TLectorRed::LoadSimulacion()
{
    Paso("No se pudo cargar la tabla [SIMULACION]",
         [&]
         {
             // Each row sets all three values, so with several rows the last one wins. Column 1 is
             // not read.
             Recorrer(dao, "SIMULACION", 4,
                      [&](const TFilas& f)
                      {
                          doc.simulacion.SetInicio(f.Clave(2));
                          doc.simulacion.SetDuracion(f.Clave(3));
                          doc.simulacion.SetDelta(f.Clave(4));
                      });
         });
}

void TLectorRed::LoadPropiedadFisicaFromDB()
{
    Paso("No se pudo cargar la tabla [PROPIEDAD_FISICA]",
         [&]
         {
             // La viscosidad propia va después de la temperatura, que la rehace.
             std::optional<double> viscosidad;
             // Column 1 names the property and column 2 holds its value. A repeated property keeps
             // the last row.
             Recorrer(dao, "PROPIEDAD_FISICA", 2,
                      [&](const TFilas& f)
                      {
                          const std::string& id = f.Texto(1);
                          if (id == "GRAVEDAD")
                          {
                              doc.hidraulica.SetGravedad(f.Numero(2));
                          }
                          else if (id == "TEMPERATURA")
                          {
                              doc.hidraulica.SetTemperatura(f.Numero(2));
                          }
                          else if (id == "VISCOSIDAD")
                          {
                              // Kept aside until every row is read, so a VISCOSIDAD row placed
                              // before TEMPERATURA still gives the final viscosity.
                              viscosidad = f.Numero(2);
                          }
                          else if (id == "DENSIDAD_RELATIVA")
                          {
                              doc.hidraulica.SetDensidadRelativa(f.Numero(2));
                          }
                          else
                          {
                              throw TExcepcion(
                                  "[LoadPropiedadFisicaFromDB]:\nNo existe la propiedad " + id
                                  + " en la tabla:\nPROPIEDAD_FISICA");
                          }
                      });
             if (viscosidad)
             {
                 doc.hidraulica.SetViscosidad(*viscosidad);
             }
         });
}

void TLectorRed::LoadVariablesTransiente()
{
    Paso("No se pudo cargar la tabla [VARIABLES_TRANSIENTE]",
         [&]
         {
             THidraulica& h = doc.hidraulica;
             // Column 1 names the parameter. Column 2 is read as a number, or as text for the two
             // node IDs.
             Recorrer(dao, "VARIABLES_TRANSIENTE", 2,
                      [&](const TFilas& f)
                      {
                          const std::string& id = f.Texto(1);
                          if (id == "TIEMPO_DE_CIERRE")
                          {
                              h.SetTiempoCierre(f.Numero(2));
                          }
                          else if (id == "TIEMPO_DE_ANALISIS")
                          {
                              h.SetTiempoAnalisis(f.Numero(2));
                          }
                          else if (id == "NODO_VALVULA")
                          {
                              h.SetNodoValvula(f.Texto(2));
                          }
                          else if (id == "CELERIDAD")
                          {
                              h.SetCeleridad(f.Numero(2));
                          }
                          else if (id == "DELTA X")
                          {
                              h.SetDeltaX(f.Numero(2));
                          }
                          else if (id == "NODO_RESPUESTA")
                          {
                              h.SetNodoRespuesta(f.Texto(2));
                          }
                          else
                          {
                              throw TExcepcion("[LoadVariablesTransiente]:\nNo existe el Parametro "
                                               + id + " en la tabla:\nPARAMETROS_TRANSIENTE");
                          }
                      });
         });
}

void TLectorRed::LoadEmisores()
{
    Paso("No se pudo cargar la tabla [EMISOR]",
         [&]
         {
             // Coeficiente en (Lps)/m^x, con una copia de la variable: la unidad
             // elegida del registro no cambia.
             TVariable variable(doc.unidades.GetVariable("NODO", "Coeficiente_Emisor"));
             // The coefficient column is taken as (Lps)/m^x whatever unit the registry has chosen
             // for this variable.
             variable.SetUnidad("(Lps)/m^x");
             const TConversionColumna coeficiente(variable);
             Recorrer(dao, "EMISOR", 4,
                      [&](const TFilas& f)
                      {
                          // Column 1 is not read. Column 2 is the node, column 3 the converted
                          // coefficient and column 4 the exponent, used as read.
                          TNodo* n = doc.red->GetNodo(f.Texto(2));
                          n->SetCoeficienteEmisor(coeficiente.ASI(f.Numero(3)));
                          n->SetExponenteEmisor(f.Numero(4));
                      });
         });
}

void TLectorRed::LoadTablasTexto()
{
    // Checked here and not only in Recorrer, because doc.tablasTexto[tabla] would otherwise add an
    // empty entry for a table the file lacks.
    for (const char* tabla : kTablasTexto)
    {
        if (!dao.ExisteTabla(tabla))
        {
            continue;
        }
        Paso(std::string("No se pudo cargar la tabla [") + tabla + "]",
             [&]
             {
                 TFilasTexto& filas = doc.tablasTexto[tabla];
                 // Any table with at least one column is kept as raw text, each row with as many
                 // cells as the table has columns.
                 Recorrer(dao, tabla, 1,
                          [&](const TFilas& f)
                          {
                              std::vector<std::string> fila;
                              for (int c = 1; c <= f.Columnas(); ++c)
                              {
                                  fila.push_back(f.Texto(c));
                              }
                              filas.push_back(std::move(fila));
                          });
             });
    }
}

void TLectorRed::LoadVertices()
{
    Paso("No se pudieron cargar los vértices",
         [&]
         {
             const TConversionColumna x(doc.unidades, "UNION", "X");
             const TConversionColumna y(doc.unidades, "UNION", "Y");
             const TConversionColumna z(doc.unidades, "UNION", "Z");
             // Columns: ID, X, Y and Z converted with the UNION units, and the text in column 5,
             // which AddVertice takes as its second argument.
             Recorrer(dao, "VERTICES", 5,
                      [&](const TFilas& f)
                      {
                          doc.red->AddVertice(f.Texto(1), f.Texto(5), x.ASI(f.Numero(2)),
                                              y.ASI(f.Numero(3)), z.ASI(f.Numero(4)));
                      });
         });
}

void TLectorRed::LoadMarcas()
{
    Paso("No se pudieron cargar las marcas",
         [&]
         {
             const TConversionColumna x(doc.unidades, "UNION", "X");
             const TConversionColumna y(doc.unidades, "UNION", "Y");
             // Columns: ID, X and Y converted with the UNION units, and the text in column 4.
             Recorrer(dao, "MARCAS", 4,
                      [&](const TFilas& f) {
                          doc.red->AddMarca(f.Texto(1), f.Texto(4), x.ASI(f.Numero(2)),
                                            y.ASI(f.Numero(3)));
                      });
         });
}

void TLectorRed::LoadDiametros()
{
    Paso("No se pudieron cargar los conjuntos de diámetros",
         [&]
         {
             // Maps each set ID to its index in doc.diametros, so list rows can find their set.
             std::unordered_map<std::string, std::size_t> posicion;
             Recorrer(dao, "CONJUNTO_DIAMETROS", 2,
                      [&](const TFilas& f)
                      {
                          // A repeated set ID adds a second entry, and later list rows for that ID
                          // go to the newer one.
                          posicion[f.Texto(1)] = doc.diametros.size();
                          doc.diametros.push_back({f.Texto(1), f.Texto(2), {}});
                      });
             // Una pasada: cada fila va a su conjunto; las de un conjunto que no
             // existe no pertenecen a ninguno.
             Recorrer(dao, "LISTA_DIAMETROS", 2,
                      [&](const TFilas& f)
                      {
                          const auto it = posicion.find(f.Texto(1));
                          if (it != posicion.end())
                          {
                              doc.diametros[it->second].diametros.push_back(f.Numero(2));
                          }
                      });
         });
}

void TLectorRed::LoadGrupos()
{
    // Groups are read only when both tables exist. Otherwise the step is skipped without a
    // message.
    if (!dao.ExisteTabla("GRUPO") || !dao.ExisteTabla("ELEMENTO_GRUPO"))
    {
        return;
    }
    Paso("Error cargando grupos",
         [&]
         {
             // The element types a group may hold. A group of any other type fails its row.
             static const char* const kTipos[] = {"TUBO",    "NODO",  "EMBALSE",
                                                  "VALVULA", "BOMBA", "TANQUE"};
             std::unordered_map<std::string, std::size_t> posicion;
             Recorrer(dao, "GRUPO", 2,
                      [&](const TFilas& f)
                      {
                          const std::string tipo = f.Clave(2);
                          if (std::find(std::begin(kTipos), std::end(kTipos), tipo)
                              == std::end(kTipos))
                          {
                              throw TExcepcion(tipo + " No esta definido como tipo valido");
                          }
                          // A group ID may appear only once, unlike the diameter sets, because its
                          // index is kept for ELEMENTO_GRUPO.
                          if (!posicion.emplace(f.Texto(1), doc.grupos.size()).second)
                          {
                              throw TExcepcion("El grupo " + f.Texto(1) + " ya existe");
                          }
                          doc.grupos.push_back({f.Texto(1), tipo, {}});
                      });
             std::string anterior;
             // Cached while consecutive rows belong to the same group. doc.grupos does not grow
             // during this walk, so the pointer stays valid.
             TGrupoArchivo* actual = nullptr;
             Recorrer(dao, "ELEMENTO_GRUPO", 2,
                      [&](const TFilas& f)
                      {
                          // The null check forces a lookup on the first row, whatever its group
                          // ID. After that, only a change of ID looks the group up again.
                          if (actual == nullptr || f.Texto(1) != anterior)
                          {
                              anterior = f.Texto(1);
                              const auto it = posicion.find(anterior);
                              if (it == posicion.end())
                              {
                                  throw TExcepcion("El grupo " + anterior + " no existe");
                              }
                              // A row naming an undeclared group fails, so every element lands in
                              // a group declared in GRUPO.
                              actual = &doc.grupos[it->second];
                          }
                          actual->elementos.push_back(f.Texto(2));
                      });
         });
}
