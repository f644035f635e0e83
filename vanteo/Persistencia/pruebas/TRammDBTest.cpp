/*
 * Tests TRammDB, a tab-separated table store that keeps named tables in memory, writes them as
 * bracketed blocks with CRLF line endings and reads them back. Each test gets its own temporary
 * directory, made in SetUp from the test name and removed in TearDown. The helpers read or write
 * raw bytes and flatten a table into ordered rows through a TRAMMMatrix cursor. The cases cover
 * exact output bytes, empty values, per-row line numbers, damaged files, unsaveable values,
 * conditions, duplicate table names through the plain-text factory, and the matrix itself.
 */
#include "Persistencia/TRammDB.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Persistencia/TPlainTextConcreteDB.h"
#include "Persistencia/TRAMMMatrix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;
namespace fs = std::filesystem;

namespace
{
class TRammDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the directory after the test keeps each test's files apart, so leftovers from one
        // test cannot change another's results.
        dir = fs::temp_directory_path()
              / ("vanteo_ramm_"
                 + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
    }

    void TearDown() override { fs::remove_all(dir); }

    std::string Ruta(const char* nombre) const { return (dir / nombre).string(); }

    static std::string Leer(const std::string& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        // Binary mode keeps the CRLF pairs intact for the byte comparisons; a missing file gives
        // an empty string.
        return {std::istreambuf_iterator<char>(f), {}};
    }

    static void Escribir(const std::string& ruta, const std::string& bytes)
    {
        // The temporary stream is flushed and closed at the end of this statement, before the test
        // opens the file.
        std::ofstream(ruta, std::ios::binary) << bytes;
    }

    // Filas de una tabla como vectores, en orden.
    static std::vector<std::vector<std::string>> Filas(const TRammDB& db, const std::string& tabla)
    {
        TRAMMMatrix m;
        db.SelectAll(tabla, m);
        std::vector<std::vector<std::string>> filas;
        for (m.First(); !m.Eof(); m.Next())
        {
            std::vector<std::string> f;
            // Columns start at 1 because column 0 of a TRAMMMatrix is a key column that
            // MatrizEnMemoria shows is not copied.
            for (int c = 1; c <= m.ColCount(); ++c)
            {
                f.push_back(m.GetValue(c));
            }
            filas.push_back(f);
        }
        return filas;
    }

    fs::path dir;
};

using Filas_t = std::vector<std::vector<std::string>>;
} // namespace

TEST_F(TRammDBTest, EscribeElBloqueExactoYLoReleeIgual)
{
    TRammDB db("\t");
    db.CreateTable("NODO", "ID\tDEMANDA_BASE");
    db.InsertRow("NODO", "N1\t0.5");
    db.InsertRow("NODO", "N2\t1.25");
    db.CreateTable("VACIA", "A\tB");
    db.SaveToFile(Ruta("red.vnt"));
    // Each table is written as a [name] line, a <columns> line, one line per row, a [FIN name]
    // line and a blank line; an empty table still gets its header and footer.
    EXPECT_EQ(Leer(Ruta("red.vnt")),
              "[NODO]\r\n<ID\tDEMANDA_BASE>\r\nN1\t0.5\r\nN2\t1.25\r\n[FIN NODO]\r\n\r\n"
              "[VACIA]\r\n<A\tB>\r\n[FIN VACIA]\r\n\r\n");

    // Reading the file back must give both tables in their original order, with table and column
    // positions counted from 1.
    const TRammDB leida(Ruta("red.vnt"), "\t");
    ASSERT_EQ(leida.TableCount(), 2);
    EXPECT_EQ(leida.TableName(2), "VACIA");
    EXPECT_EQ(leida.ColumnName("NODO", 2), "DEMANDA_BASE");
    EXPECT_EQ(Filas(leida, "NODO"), (Filas_t{{"N1", "0.5"}, {"N2", "1.25"}}));
    EXPECT_TRUE(Filas(leida, "VACIA").empty());
}

TEST_F(TRammDBTest, LosValoresVaciosConservanSuColumna)
{
    TRammDB db("\t");
    db.CreateTable("T", "A\tB\tC");
    // The vector form allows an empty value in any position, including the first and the last.
    db.InsertRow("T", std::vector<std::string>{"", "x", "y"});
    db.InsertRow("T", std::vector<std::string>{"a", "", "c"});
    db.InsertRow("T", std::vector<std::string>{"a", "b", ""});
    db.SaveToFile(Ruta("v.vnt"));
    const TRammDB leida(Ruta("v.vnt"), "\t");
    EXPECT_EQ(Filas(leida, "T"), (Filas_t{{"", "x", "y"}, {"a", "", "c"}, {"a", "b", ""}}));
    // La forma de texto exige todos los valores.
    EXPECT_THAT([&] { db.InsertRow("T", "a\tb\t"); },
                ThrowsMessage<TExcepcion>("[Tokenizer.GetToken]: Out of Range, i = 2 Count = 2"));
    EXPECT_EQ(Filas(db, "T").size(), 3u);
    EXPECT_THAT([&] { db.InsertRow("NO", "a"); },
                ThrowsMessage<TExcepcion>("[TRammDB.InsertRow]\nLa tabla NO NO esta definida"));
}

TEST_F(TRammDBTest, UnaLineaVaciaEnUnBloqueNoAnadeFilaYCadaFilaSabeSuLinea)
{
    Escribir(Ruta("l.vnt"), "[A]\r\n<X>\r\n[FIN A]\r\n\r\n"
                            "[T]\r\n<A\tB>\r\na\t1\r\n\r\nb\t2\r\n[FIN T]\r\n\r\n");
    TRammDB db(Ruta("l.vnt"), "\t");
    EXPECT_EQ(Filas(db, "T"), (Filas_t{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(db.LineaDeFila("T", 1), 7);
    EXPECT_EQ(db.LineaDeFila("T", 2), 9);
    // Borrar mueve la última fila al hueco: su línea va con ella.
    db.DeleteRows("T", "A", "=", "a");
    EXPECT_EQ(db.LineaDeFila("T", 1), 9);
    db.InsertRow("T", std::vector<std::string>{"c", "3"});
    EXPECT_EQ(db.LineaDeFila("T", 2), 0); // fila añadida en memoria
}

TEST_F(TRammDBTest, ArchivosDanadosSeRechazanNombrandoLaLinea)
{
    struct Caso
    {
        const char* contenido;
        const char* mensaje;
    };

    // The cases are a stray bracket in a data line, a row with more fields than the single column,
    // and a block with no closing line.
    const Caso casos[] = {
        {"[T]\r\n<A>\r\nx]y\r\n[FIN T]\r\n\r\n", "[StringUtils][GetLabel]: Etiqueta dañada: x]y"},
        {"[T]\r\n<A>\r\na\tb\r\n[FIN T]\r\n\r\n", "No se pudo leer la fila a\tb"},
        {"[T]\r\n<A>\r\na\r\n", "falta la línea [FIN T]"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        Escribir(Ruta("d.vnt"), c.contenido);
        // Every message must start with the loader's tag and name the line it failed on.
        EXPECT_THAT(
            [&] { TRammDB db(Ruta("d.vnt"), "\t"); },
            ThrowsMessage<TExcepcion>(::testing::AllOf(StartsWith("[TTabla.LoadFromFile]"),
                                                       HasSubstr(c.mensaje), HasSubstr("Line: "))));
    }
    EXPECT_THROW(TRammDB(Ruta("no-existe.vnt"), "\t"), TExcepcion);
}

TEST_F(TRammDBTest, NoSeGuardaLoQueNoSePodriaLeerYElArchivoAnteriorQueda)
{
    Escribir(Ruta("r.vnt"), "anterior");
    // Each value contains the separator, a line break, or bracket text that would read back as a
    // marker or as the closing line of T.
    const char* malos[] = {"con\ttab", "con\nsalto", "x]y", "[a[b]", "[FIN T]"};
    for (const char* v : malos)
    {
        SCOPED_TRACE(v);
        TRammDB db("\t");
        db.CreateTable("T", "A");
        db.InsertRow("T", std::vector<std::string>{v});
        EXPECT_THAT([&] { db.SaveToFile(Ruta("r.vnt")); },
                    ThrowsMessage<TExcepcion>(
                        StartsWith("[TTabla.SaveToFile] No se puede guardar la tabla T")));
        // The save throws before the file is replaced, so the earlier contents remain.
        EXPECT_EQ(Leer(Ruta("r.vnt")), "anterior");
    }
}

TEST_F(TRammDBTest, CondicionesBorradoYSeleccion)
{
    TRammDB db("\t");
    db.CreateTable("T", "ID\tV");
    for (const char* id : {"1", "2", "3", "4", "5"})
    {
        db.InsertRow("T", std::string(id) + "\tv" + id);
    }
    // Se borran las filas 2 y 3: la última ocupa cada hueco.
    db.DeleteRows("T", "ID\tID", ">\t<", "1\t4");
    EXPECT_EQ(Filas(db, "T"), (Filas_t{{"1", "v1"}, {"5", "v5"}, {"4", "v4"}}));

    // "10" < "9" shows that cells compare as text, not numbers; "abc" > "ABC" shows that case
    // counts.
    EXPECT_TRUE(TTabla::CompareCell("10", "<", "9"));
    EXPECT_TRUE(TTabla::CompareCell("abc", ">", "ABC"));
    EXPECT_THAT([] { TTabla::CompareCell("a", "<>", "b"); },
                ThrowsMessage<TExcepcion>("El operador <> NO está definido."));

    TRAMMMatrix m;
    // Empty column, operator and value select every row, and only V is returned.
    db.Select("T", m, "", "", "", "V");
    EXPECT_EQ(m.RowCount(), 3);
    // The quoted "5" still matches the cell 5, and the output columns follow the order requested.
    db.Select("T", m, "ID", "=", "\"5\"", "V\tID");
    ASSERT_EQ(m.RowCount(), 1);
    m.First();
    EXPECT_EQ(m.GetValue(1), "v5");
    EXPECT_EQ(m.GetValue(2), "5");
    db.Select("T", m, "ID", "=", "nada", "V");
    EXPECT_EQ(m.RowCount(), 0);
    // Even with no rows, row 0 still holds the selected column names.
    m.SetRow(0);
    EXPECT_EQ(m.GetValue(1), "V");
}

TEST_F(TRammDBTest, NombresRepetidosYBaseDeTexto)
{
    auto db = TPlainTextDBFactory::Instance().CreateDB("\t", TAppendListFactory::GetInstance());
    auto& texto = static_cast<TPlainTextConcreteDB&>(*db);
    texto.ConnectVacia(Ruta("b.vnt"));
    db->CreateTable("T", "A");
    db->CreateTable("T", "B\tC");
    db->CreateTable("U", "X");
    // Both tables named T are kept; ColumnCount reports 2, the columns of the second one.
    EXPECT_EQ(texto.Almacen().ColumnCount("T"), 2);
    db->DropTable("T"); // quita la última "T"; "U" pasa a su lugar
    auto tablas = db->GetTables();
    ASSERT_EQ(tablas->Count(), 2);
    EXPECT_EQ(tablas->MoveTo(2)->GetID(), "U");
    // Only the first T, with its single column A, remains, so a1 fills that column.
    db->InsertRow("T", "a1");
    db->Save();
    db->Connect(Ruta("b.vnt"));
    auto m = db->SelectAll("T");
    m->First();
    EXPECT_EQ(m->GetValue(0), "a1");
    EXPECT_EQ(m->GetValue(1), "a1");
    EXPECT_EQ(db->GetColumns("T")->MoveTo(1)->GetID(), "A");
}

TEST_F(TRammDBTest, MatrizEnMemoria)
{
    TRAMMMatrix m;
    m.SetColCount(3);
    m.SetRowCount(2);
    m.SetValue(0, 1, "");
    m.SetValue(1, 1, "a");
    m.SetValue(3, 1, "c");
    m.SetValue(0, 2, "k");
    m.SetValue(2, 2, "b");
    m.SaveToFile(Ruta("m.txt"));
    // Row 1 has an empty column 0 and writes three fields; row 2 has "k" in column 0 and writes
    // four.
    EXPECT_EQ(Leer(Ruta("m.txt")), "a\t\tc\r\nk\t\tb\t\r\n");

    TRAMMMatrix copia;
    copia.Assign(m);
    EXPECT_EQ(copia.ColCount(), 3);
    copia.SetRow(2);
    EXPECT_EQ(copia.GetValue(2), "b");
    EXPECT_EQ(copia.GetValue(0), ""); // la columna clave no se copia
    m.SetColCount(1);
    EXPECT_EQ(m.ColCount(), 1);
    // After shrinking to one column, reading column 2 fails an assertion instead of returning an
    // empty value.
    EXPECT_THROW(m.GetValue(2), AssertionException);
}
