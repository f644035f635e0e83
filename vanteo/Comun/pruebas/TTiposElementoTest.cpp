/*
 * Checks the element-type table returned by TiposElemento(), where each TDatosTipoElemento row
 * holds a code, a table name, a title, a results label and three positions (reading, screen and
 * saving). Lookups such as DatosTipo and BuscarTipoElemento must return the table's own rows, and
 * the ordered views built from those positions must match fixed lists that saved network files and
 * windows depend on.
 */
#include "Comun/TTiposElemento.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// La tabla es la única fuente de los códigos y tablas: un código o una tabla
// repetidos, un orden de lectura con huecos o una fila fuera de su sitio
// cambiarían en silencio lo que se lee, se agrupa o se ofrece.
TEST(TTiposElementoTest, CodigosTablasYOrdenDeLecturaSinRepetir)
{
    // One set per column; insert().second is false on a repeat, so each EXPECT reports the
    // offending row.
    std::set<std::string_view> codigos;
    std::set<std::string_view> tablas;
    std::set<int> lecturas;
    std::set<int> pantallas;
    std::set<int> grabaciones;
    for (const TDatosTipoElemento& t : TiposElemento())
    {
        EXPECT_TRUE(codigos.insert(t.codigo).second) << t.codigo;
        EXPECT_TRUE(tablas.insert(t.tabla).second) << t.tabla;
        EXPECT_TRUE(lecturas.insert(t.lectura).second) << t.codigo;
        EXPECT_TRUE(pantallas.insert(t.pantalla).second) << t.codigo;
        EXPECT_TRUE(grabaciones.insert(t.grabacion).second) << t.codigo;
        // DatosTipo and BuscarTipoElemento must return the table's own row (same address), not a
        // copy.
        EXPECT_EQ(&DatosTipo(t.tipo), &t);
        EXPECT_EQ(BuscarTipoElemento(t.codigo), &t);
        // Group matching is exact: appending "S" to a code must not be accepted.
        EXPECT_FALSE(EsCodigoGrupo(std::string(t.codigo) + "S")) << t.codigo;
        EXPECT_TRUE(EsCodigoGrupo(t.codigo));
    }
    EXPECT_EQ(codigos.size(), kCantidadTiposElemento);
    // Each position column has unique values, as many as the rows, from 0 to
    // kCantidadTiposElemento - 1. So it covers that range without gaps; with 12 rows that is
    // 0..11.
    for (const std::set<int>* orden : {&lecturas, &pantallas, &grabaciones})
    {
        EXPECT_EQ(*orden->begin(), 0);
        EXPECT_EQ(*orden->rbegin(), static_cast<int>(kCantidadTiposElemento) - 1);
    }
    // Grouping codes have no row of their own, yet EsCodigoGrupo accepts them.
    for (std::string_view agrupa : kCodigosAgrupan)
    {
        EXPECT_EQ(BuscarTipoElemento(agrupa), nullptr) << agrupa;
        EXPECT_TRUE(EsCodigoGrupo(agrupa)) << agrupa;
    }
}

// Los archivos de red guardados dependen de estos nombres y de este orden.
TEST(TTiposElementoTest, ValvulasTablasYOrdenDelArchivo)
{
    EXPECT_EQ(CodigosValvula(),
              (std::vector<std::string>{"VRP", "VBP", "VSP", "VCC", "VPG", "VRC", "CHEQUE"}));
    // Reading order is checked through table names, which can differ from codes: CHEQUE reads from
    // VCHEQUE.
    std::vector<std::string> lectura;
    for (const TDatosTipoElemento* t : TiposEnOrdenDeLectura())
    {
        lectura.emplace_back(t->tabla);
    }
    EXPECT_EQ(lectura, (std::vector<std::string>{"NODO", "EMBALSE", "TANQUE", "TUBO", "VRP", "VBP",
                                                 "VCC", "VPG", "VRC", "VCHEQUE", "VSP", "BOMBA"}));

    // A null titulo marks a code BuscarTipoElemento must not find. "vrp" shows lookup is
    // case-sensitive. VALVULA has no row and is not a valve code, yet CodigosArco lists it.
    const struct
    {
        const char* codigo;
        bool valvula;
        bool arco;
        const char* titulo;
    } casos[] = {
        {"NODO", false, false, "NODOS"},    {"TANQUE", false, false, "TANQUES"},
        {"TUBO", false, true, "TUBOS"},     {"VRP", true, true, "VRP"},
        {"CHEQUE", true, true, "CHEQUES"},  {"BOMBA", false, true, "BOMBAS"},
        {"VALVULA", false, false, nullptr}, {"vrp", false, false, nullptr},
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(EsCodigoValvula(c.codigo), c.valvula);
        const TDatosTipoElemento* t = BuscarTipoElemento(c.codigo);
        ASSERT_EQ(t != nullptr, c.titulo != nullptr);
        if (t != nullptr)
        {
            EXPECT_EQ(t->EsArco(), c.arco);
            EXPECT_EQ(t->titulo, c.titulo);
        }
    }
    EXPECT_EQ(CodigosArco(), (std::vector<std::string>{"TUBO", "VALVULA", "VRP", "VBP", "VSP",
                                                       "VCC", "VPG", "VRC", "CHEQUE", "BOMBA"}));
}

// Las pestañas de las ventanas y el orden en que "Editar Red" escribe sus
// tablas salen de la tabla: son los de siempre.
TEST(TTiposElementoTest, OrdenDePantallaYDeGrabacion)
{
    // Picks the ordering column through a pointer to member. With soloResultados, rows with an
    // empty results label, such as EMBALSE, are skipped and the label is collected instead of the
    // code.
    const auto codigos = [](int TDatosTipoElemento::*columna, bool soloResultados)
    {
        std::vector<std::string> r;
        for (const TDatosTipoElemento* t : TiposEnOrden(columna))
        {
            if (!soloResultados || !t->rotuloResultados.empty())
            {
                r.emplace_back(soloResultados ? t->rotuloResultados : t->codigo);
            }
        }
        return r;
    };
    EXPECT_EQ(codigos(&TDatosTipoElemento::pantalla, false),
              (std::vector<std::string>{"EMBALSE", "NODO", "TUBO", "VRP", "VCC", "VPG", "VRC",
                                        "VBP", "VSP", "CHEQUE", "BOMBA", "TANQUE"}));
    EXPECT_EQ(
        codigos(&TDatosTipoElemento::pantalla, true),
        (std::vector<std::string>{"ID_NODO", "ID_TUBO", "ID_VRP", "ID_VCC", "ID_VPG", "ID_VRC",
                                  "ID_VBP", "ID_VSP", "ID_Cheque", "ID_Bomba", "ID_Tanque"}));
    EXPECT_EQ(codigos(&TDatosTipoElemento::grabacion, false),
              (std::vector<std::string>{"NODO", "EMBALSE", "TUBO", "VRP", "VBP", "VSP", "VCC",
                                        "VPG", "VRC", "CHEQUE", "BOMBA", "TANQUE"}));
}
