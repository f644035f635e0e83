// Las dos bases de datos de SQL (SQLite en el papel de Access, Firebird
// incrustado en el de InterBase), sus vistas de consulta y el archivo de red
// guardado y abierto a través de ellas. Cada prueba hace sus plantillas en una
// carpeta temporal con las funciones de creación de las propias bases de datos.
#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Logica/TCurva.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TValvula.h"
#include "Persistencia/TADOQueryMatrix.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TIBQueryMatrix.h"
#include "Persistencia/TInterBaseConcreteDB.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

namespace
{
// Un tipo de base de datos con lo que las pruebas necesitan de él.
struct TTipoBase
{
    const char* nombre;
    const char* clase;             // la de las etiquetas de los mensajes
    const char* etiquetaConexion;  // la del fallo al conectar
    const char* plantilla;         // nombre del archivo de plantilla
    const char* vistaNoEscribible; // mensaje de la vista al escribir en ella
    const TGenericDBFactory& (*fabrica)();
    void (*crear)(const std::string&);
    void (TDao::*guardar)(const std::string&,
                          const std::string&,
                          const std::string&,
                          const std::string&,
                          const TContenidoRed&);
    std::unique_ptr<TDocumentoRed> (TDao::*cargar)(const std::string&,
                                                   const std::string&,
                                                   const std::string&);
};

// Nombre del tipo en los nombres de las pruebas.
void PrintTo(const TTipoBase& tipo, std::ostream* os)
{
    *os << tipo.nombre;
}

const TTipoBase kAccess = {"Access",
                           "TAccessConcreteDB",
                           "[AccessConcreteDB.Connect]:",
                           "VanteoAcD.dll",
                           "ADOQuery no writable",
                           []() -> const TGenericDBFactory&
                           { return TAccessDBFactory::Instance(); },
                           &TAccessConcreteDB::CrearBaseDeDatos,
                           &TDao::SaveToAccessDB,
                           &TDao::CargarRedAccess};

const TTipoBase kInterBase = {"InterBase",
                              "TInterBaseConcreteDB",
                              "[TInterBaseConcreteDB.Connect]:",
                              "VanteoIbD.dll",
                              "Query no writable",
                              []() -> const TGenericDBFactory&
                              { return TInterBaseDBFactory::Instance(); },
                              &TInterBaseConcreteDB::CrearBaseDeDatos,
                              &TDao::SaveToInterBaseDB,
                              &TDao::CargarRedInterBase};

// Textos que rompían las sentencias armadas a mano.
const std::vector<std::string> kTextosDificiles = {
    "tubo 6\"", "d'Alembert", "a;b", "-- comentario", "Caño ñandú", "'); drop table \"NODO\"; --"};

std::vector<std::string> Nombres(const TGenericLista& lista)
{
    std::vector<std::string> nombres;
    for (int i = 1; i <= lista.Count(); ++i)
    {
        nombres.push_back(lista.En(i)->GetID());
    }
    return nombres;
}

// Filas (columnas 1..n) de una matriz.
std::vector<std::vector<std::string>> Filas(TGenericMatrix& m)
{
    std::vector<std::vector<std::string>> filas;
    for (m.First(); !m.Eof(); m.Next())
    {
        std::vector<std::string> fila;
        for (int c = 1; c <= m.ColCount(); ++c)
        {
            fila.push_back(m.GetValue(c));
        }
        filas.push_back(std::move(fila));
    }
    return filas;
}

// Archivos temporales que quedan en una carpeta.
int Temporales(const fs::path& carpeta)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(carpeta))
    {
        n += e.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
    }
    return n;
}

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Mensaje de la excepción que lanza f ("" si no lanza).
std::string MensajeDeFallo(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        return MensajeDe(e);
    }
    return "";
}

class BasesDatosTest : public ::testing::TestWithParam<TTipoBase>
{
protected:
    void SetUp() override
    {
        std::string nombre = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(nombre.begin(), nombre.end(), '/', '_');
        dir =
            fs::temp_directory_path() / ("vanteo_bd_" + std::to_string(::getpid()) + "_" + nombre);
        fs::remove_all(dir);
        fs::create_directories(dir);
        plantilla = Ruta(GetParam().plantilla);
        GetParam().crear(plantilla);
    }

    void TearDown() override { fs::remove_all(dir); }

    std::string Ruta(const std::string& nombre) const { return (dir / nombre).string(); }

    // Copia de la plantilla con el nombre dado, lista para conectar.
    std::string Base(const std::string& nombre) const
    {
        fs::copy_file(plantilla, Ruta(nombre));
        return Ruta(nombre);
    }

    std::unique_ptr<TGenericDB> Conectar(const std::string& ruta) const
    {
        auto db = GetParam().fabrica().CreateDB("\t", TAppendListFactory::GetInstance());
        db->Connect(ruta);
        return db;
    }

    std::string Etiqueta(const char* operacion) const
    {
        return "[" + std::string(GetParam().clase) + "." + operacion + "]";
    }

    fs::path dir;
    std::string plantilla;
};

std::string NombreDelTipo(const ::testing::TestParamInfo<TTipoBase>& info)
{
    return info.param.nombre;
}
} // namespace

// Nombres entre comillas, valores enlazados (también en las condiciones), orden de
// escritura de filas de largos variados y lo confirmado que queda al reabrir.
TEST_P(BasesDatosTest, TablasFilasYConsultasConValoresEnlazados)
{
    const std::string ruta = Base("datos.db");
    {
        auto db = Conectar(ruta);
        db->CreateTable("NODO", "ID");
        db->CreateTable("T", "ID\t% APERTURA\tId_Curva");
        EXPECT_THAT(Nombres(*db->GetTables()), ElementsAre("NODO", "T"));
        EXPECT_THAT(Nombres(*db->GetColumns("T")), ElementsAre("ID", "% APERTURA", "Id_Curva"));
        for (std::size_t i = 0; i < kTextosDificiles.size(); ++i)
        {
            db->InsertRowValores("T", {"F" + std::to_string(i), kTextosDificiles[i], ""});
        }
        // Filas de largos (y contenidos poco compresibles) muy distintos: vuelven
        // en el orden en que se escribieron.
        std::uint32_t azar = 12345;
        for (int i = 0; i < 3000; ++i)
        {
            azar = azar * 1103515245u + 12345u;
            std::string texto(azar % 250, ' ');
            for (char& c : texto)
            {
                azar = azar * 1103515245u + 12345u;
                c = static_cast<char>('a' + (azar >> 16) % 26);
            }
            db->InsertRow("T", "R" + std::to_string(i) + "\t" + texto + "\tx");
        }
        db->Save();
    }

    auto db = Conectar(ruta);
    auto todo = db->SelectAll("T");
    ASSERT_EQ(todo->RowCount(), 3006);
    ASSERT_EQ(todo->ColCount(), 3);
    todo->SetRow(0);
    EXPECT_EQ(todo->GetValue(2), "% APERTURA");
    const auto filas = Filas(*todo);
    for (std::size_t i = 0; i < kTextosDificiles.size(); ++i)
    {
        EXPECT_EQ(filas[i],
                  (std::vector<std::string>{"F" + std::to_string(i), kTextosDificiles[i], ""}));
    }
    for (int i = 0; i < 3000; ++i)
    {
        ASSERT_EQ(filas[static_cast<std::size_t>(6 + i)][0], "R" + std::to_string(i));
    }
    todo->SetRow(2);
    EXPECT_EQ(todo->GetValue(0), "F1"); // la columna 0 repite el identificador
    EXPECT_THAT(Nombres(*db->GetTables()), ElementsAre("NODO", "T")); // NODO sigue ahí

    // Condiciones con valores enlazados: la comparación es sobre el texto exacto.
    auto una = db->Select("T", "% APERTURA", "=", kTextosDificiles.back(), "ID\tId_Curva");
    EXPECT_THAT(Filas(*una), ElementsAre(ElementsAre("F5", "")));
    una->SetRow(0);
    EXPECT_EQ(una->GetValue(1), "ID");
    auto rango = db->Select("T", "ID\tID", ">=\t<", "F2\tF4", "ID");
    EXPECT_THAT(Filas(*rango), ElementsAre(ElementsAre("F2"), ElementsAre("F3")));
    auto ninguna = db->Select("T", "ID", "=", "no hay", "ID\t% APERTURA");
    EXPECT_EQ(ninguna->RowCount(), 0);
    ninguna->SetRow(0);
    EXPECT_EQ(ninguna->GetValue(2), "% APERTURA");

    db->UpdateRow("T", "ID", "=", "F0", "Id_Curva\t% APERTURA", "C\"1\tnuevo");
    db->DeleteRow("T", "ID", ">=", "R");
    EXPECT_THAT(Filas(*db->Select("T", "ID", "=", "F0", "% APERTURA\tId_Curva")),
                ElementsAre(ElementsAre("nuevo", "C\"1")));
    EXPECT_EQ(db->SelectAll("T")->RowCount(), 6);
    // Sin Save los cambios de filas se deshacen al cerrar.
    db.reset();
    EXPECT_EQ(Conectar(ruta)->SelectAll("T")->RowCount(), 3006);
}

TEST_P(BasesDatosTest, OperacionesMalFormadasFallanSinTocarLaBase)
{
    auto db = Conectar(Base("datos.db"));
    db->CreateTable("T", "ID\tV");
    db->InsertRowValores("T", {"A", "1"});
    const std::string largo(256, 'x');
    std::string enies;
    for (int i = 0; i < 255; ++i)
    {
        enies += "ñ"; // 255 caracteres, 510 bytes: cabe
    }
    db->InsertRowValores("T", {"B", enies});

    struct Caso
    {
        const char* que;
        std::function<void()> operacion;
        std::vector<std::string> esperado;
    };

    const std::string tokens = "la misma cantidad de tokens\n\r";
    const std::vector<Caso> casos = {
        {"operador",
         [&] { db->DeleteRow("T", "ID", "<>", "A"); },
         {Etiqueta("DeleteRow"), "El operador <> NO está definido."}},
        {"borrar con cuentas distintas",
         [&] { db->DeleteRow("T", "ID\tV", "=", "A\t1"); },
         {Etiqueta("DeleteRow") + ": \n\rFields,Operators y Values deben \n\r" + tokens
          + "2\n\r1\n\r2\n\r"}},
        {"consultar con cuentas distintas",
         [&] { db->Select("T", "ID", "=\t=", "A", "ID"); },
         {Etiqueta("Select") + ": \n\rFields,Operators y Values deben "}},
        {"actualizar con cuentas distintas",
         [&] { db->UpdateRow("T", "ID", "=", "A", "V\tID", "2"); },
         {Etiqueta("UpdateRow") + ": \n\rFields y Values deben \n\r" + tokens + "2\n\r1\n\r"}},
        {"valor largo",
         [&] {
             db->InsertRowValores("T", {"C", largo});
         },
         {Etiqueta("InsertRow"), "columna V de la tabla T tiene 256 caracteres y caben 255"}},
        {"valor largo al actualizar",
         [&] { db->UpdateRow("T", "ID", "=", "A", "V", largo); },
         {"tiene 256 caracteres"}},
        {"fila corta",
         [&] { db->InsertRowValores("T", {"C"}); },
         {"La tabla T tiene 2 columnas y la fila trae 1 valores"}},
        {"tabla que falta",
         [&] { db->InsertRowValores("X", {"C"}); },
         {"La tabla X NO esta definida"}},
        {"comando",
         [&] { db->CreateTable("T", "ID"); },
         {Etiqueta("Command") + ":\n\r",
          "\n\rNo se pudo ejecutar el comando:\n\rcreate table \"T\""}},
    };
    for (const Caso& caso : casos)
    {
        const std::string mensaje = MensajeDeFallo(caso.operacion);
        for (const std::string& parte : caso.esperado)
        {
            EXPECT_THAT(mensaje, HasSubstr(parte)) << caso.que;
        }
    }
    EXPECT_THAT(Filas(*db->SelectAll("T")),
                ElementsAre(ElementsAre("A", "1"), ElementsAre("B", enies)));

    db->Save();
    EXPECT_THAT(MensajeDeFallo([&] { db->SelectAll("T"); }),
                HasSubstr("La base de datos no está conectada"));
}

// Un archivo que falta (no se crea), que no es una base de datos o que es del
// otro tipo: el mensaje nombra el archivo y nunca el usuario ni la clave.
TEST_P(BasesDatosTest, ConexionFallidaNombraElArchivoYNoLaClave)
{
    std::ofstream(Ruta("texto.txt")) << "[NODO]\r\n<ID>\r\n[FIN NODO]\r\n\r\n";
    const std::string otra = Ruta("otra.db");
    (GetParam().nombre == std::string("Access") ? &TInterBaseConcreteDB::CrearBaseDeDatos
                                                : &TAccessConcreteDB::CrearBaseDeDatos)(otra);
    fs::create_directories(Ruta("carpeta"));
    for (const std::string& ruta : {Ruta("falta.db"), Ruta("texto.txt"), otra, Ruta("carpeta")})
    {
        auto db = GetParam().fabrica().CreateDB("\t", TAppendListFactory::GetInstance());
        const std::string mensaje =
            MensajeDeFallo([&] { db->Connect(ruta + "\tusuario\tclaveSecreta"); });
        EXPECT_THAT(mensaje, AllOf(HasSubstr(GetParam().etiquetaConexion),
                                   HasSubstr("\n\rConnectionString: " + ruta + "\n\r"),
                                   HasSubstr("No se pudo establecer la conexion a DB"),
                                   Not(HasSubstr("claveSecreta")), Not(HasSubstr("usuario"))))
            << ruta;
        EXPECT_THAT(MensajeDeFallo([&] { db->GetTables(); }), HasSubstr("no está conectada"));
    }
    EXPECT_FALSE(fs::exists(Ruta("falta.db")));
    EXPECT_THAT(MensajeDeFallo([&] { GetParam().crear(otra); }), HasSubstr("ya existe"));
}

namespace
{
// Red pequeña con una válvula reguladora, su curva y textos difíciles en IDs,
// nombres de patrón, etiquetas de marcas, series y grupos.
void LlenarRed(TDocumentoRed& d, const std::string& etiquetaMarca = "Caño de 6\" ñandú")
{
    d.unidades.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
    d.unidades.SetUnidad("NODO", "DEMANDA_BASE", "Lps");
    TRed& r = *d.red;
    r.AddEmbalse("E1", 0.0, 0.0, 50.0, 60.0);
    const std::string raro = kTextosDificiles.back();
    r.AddNodo(raro, 1.0, 2.0, 3.0, 0.5);
    r.AddNodo("N'2", 4.0, 5.0, 6.0, 1.25)->SetPatron("P;1");
    r.AddTubo("T1", "E1", raro, 0.3, 100.0, 0.0001, 0.0);
    r.AddTubo("V1", raro, "N'2", 0.2, 50.5, 0.0001, 0.0);
    TCurva& curva = d.AddCurva("C--1");
    curva.AgregarPunto("001", 0.0, 100.0);
    curva.AgregarPunto("002", 50.0, 10.0);
    curva.AgregarPunto("003", 100.0, 0.5);
    auto* vrc = dynamic_cast<TValvulaRegulacion*>(r.AddValvula("VRC", "V1"));
    vrc->SetCurva(curva);
    vrc->SetPorcentajeApertura(45.0);
    d.patrones->AgregarPatron("P;1", "d'Alembert -- \"pico\"");
    d.patrones->AgregarMultiplicador("P;1", "1", 0.8, "00:00");
    d.patrones->AgregarMultiplicador("P;1", "2", 1.25, "06:30");
    for (int i = 0; i < 50; ++i)
    {
        r.AddVertice("VX" + std::to_string(i), "T1", 0.01 * i, 0.02 * i, 0.0);
    }
    r.AddMarca("M1", etiquetaMarca, 1.0, 1.0);
    r.AddMarca("M2", "", 2.0, 2.0);
    d.grupos = {{"G\"1", "TUBO", {"T1", "V1"}}};
    d.tablasTexto["SERIE"] = {{"S1", "Medida ñ; 'a' --", "PRESION", "PRESION", raro}};
    d.tablasTexto["ESCENARIO"] = {{"ESC1", "Verano", "Caño \"6\""}};
}

// Texto del archivo de red de un documento, guardado con un TDao nuevo.
std::string TextoVnt(const TDocumentoRed& d, const std::string& ruta)
{
    TDao dao;
    dao.SaveToTextFile(ruta, d.Contenido());
    return Leer(ruta);
}
} // namespace

TEST_P(BasesDatosTest, RedConTextosDificilesIdaYVueltaYDosGuardados)
{
    const TTipoBase& tipo = GetParam();
    TDocumentoRed original;
    LlenarRed(original);
    const std::string directo = TextoVnt(original, Ruta("directo.vnt"));

    TDao dao;
    const std::string base = Ruta("red.db");
    (dao.*tipo.guardar)(base, plantilla, "usuario", "clave", original.Contenido());
    {
        auto db = Conectar(base);
        const auto tablas = Nombres(*db->GetTables());
        EXPECT_EQ(tablas.size(), 50u);
        EXPECT_THAT(tablas,
                    AllOf(::testing::Contains("TUNION"), Not(::testing::Contains("UNION"))));
        // Una tabla del usuario, con sus filas, en la misma base.
        db->CreateTable("MIA", "A\tB");
        db->InsertRowValores("MIA", {"1", "uno"});
        db->Save();
    }
    const auto leida = (dao.*tipo.cargar)(base, "", "");
    EXPECT_EQ(TextoVnt(*leida, Ruta("leida.vnt")), directo);
    EXPECT_FALSE(dao.HayBaseAbierta()); // la conexión se cerró al terminar

    // Segundo guardado sobre la misma base, con lo leído.
    (dao.*tipo.guardar)(base, plantilla, "", "", leida->Contenido());
    EXPECT_EQ(TextoVnt(*(dao.*tipo.cargar)(base, "", ""), Ruta("otra.vnt")), directo);
    auto db = Conectar(base);
    EXPECT_THAT(Filas(*db->SelectAll("MIA")), ElementsAre(ElementsAre("1", "uno")));
    EXPECT_EQ(db->GetTables()->Count(), 51); // las 50 del esquema y la del usuario
    EXPECT_EQ(Temporales(dir), 0);
}

// Un guardado que falla tras escribir varias tablas (una etiqueta de marca de
// 300 caracteres, que va casi al final) deja la base con la red anterior y las
// tablas del usuario; el primer guardado fallido no deja archivo; una plantilla
// que falta da su mensaje.
TEST_P(BasesDatosTest, GuardadoFallidoConservaLaBaseAnterior)
{
    const TTipoBase& tipo = GetParam();
    TDocumentoRed primera;
    LlenarRed(primera);
    const std::string directo = TextoVnt(primera, Ruta("primera.vnt"));
    TDocumentoRed mala;
    LlenarRed(mala, std::string(300, 'm'));
    mala.red->AddNodo("N_NUEVO", 0.0, 0.0, 0.0, 0.0);

    TDao dao;
    const std::string base = Ruta("red.db");
    (dao.*tipo.guardar)(base, plantilla, "", "", primera.Contenido());
    {
        auto db = Conectar(base);
        db->CreateTable("MIA", "A");
        db->InsertRowValores("MIA", {"fila"});
        db->Save();
    }
    const std::string antes = Leer(base);
    const std::string mensaje =
        MensajeDeFallo([&] { (dao.*tipo.guardar)(base, plantilla, "", "", mala.Contenido()); });
    EXPECT_THAT(mensaje,
                AllOf(HasSubstr(tipo.nombre == std::string("Access") ? "[DAO.SaveToAccessDB] "
                                                                     : "[DAO.SaveToInterBaseDB] "),
                      HasSubstr("columna ETIQUETA de la tabla MARCAS tiene 300 caracteres")));
    if (tipo.nombre == std::string("InterBase"))
    {
        EXPECT_EQ(Leer(base), antes); // se guardó sobre una copia
    }
    EXPECT_EQ(TextoVnt(*(dao.*tipo.cargar)(base, "", ""), Ruta("despues.vnt")), directo);
    EXPECT_THAT(Filas(*Conectar(base)->SelectAll("MIA")), ElementsAre(ElementsAre("fila")));

    const std::string nueva = Ruta("nueva.db");
    EXPECT_THAT(
        MensajeDeFallo([&] { (dao.*tipo.guardar)(nueva, plantilla, "", "", mala.Contenido()); }),
        HasSubstr("tiene 300 caracteres"));
    const std::string falta = Ruta("no_hay_plantilla.dll");
    EXPECT_EQ(
        MensajeDeFallo([&] { (dao.*tipo.guardar)(nueva, falta, "", "", primera.Contenido()); }),
        std::string(tipo.nombre == std::string("Access") ? "[DAO.SaveToAccessDB] "
                                                         : "[DAO.SaveToInterBaseDB] ")
            + "EL Archivo " + falta + "\nNO EXISTE\nNO ES POSIBLE CREARLO.");
    EXPECT_FALSE(fs::exists(nueva));
    EXPECT_EQ(Temporales(dir), 0);
}

TEST_P(BasesDatosTest, VistaDeSoloLecturaSobreUnaConsultaAbierta)
{
    // Un resultado de tres filas que cuenta cuántas veces se ejecuta.
    struct TCursorDePrueba : TCursorSQL
    {
        explicit TCursorDePrueba(int& ejecuciones_)
            : ejecuciones(ejecuciones_)
        {
        }

        int Columnas() const override { return 2; }

        const std::string& Nombre(int c) const override { return nombres.at(c - 1); }

        void Ejecutar() override
        {
            ++ejecuciones;
            fila = 0;
        }

        bool Siguiente(std::vector<std::string>& valores) override
        {
            if (fila == 3)
            {
                return false;
            }
            ++fila;
            valores = {"F" + std::to_string(fila), std::to_string(10 * fila)};
            return true;
        }

        int ContarFilas() override { return 3; }

        int& ejecuciones;
        int fila = 0;
        std::vector<std::string> nombres = {"ID", "V"};
    };

    int ejecuciones = 0;
    const bool access = GetParam().nombre == std::string("Access");
    auto cursor = std::make_unique<TCursorDePrueba>(ejecuciones);
    std::unique_ptr<TGenericMatrix> vista;
    if (access)
    {
        vista = std::make_unique<TADOQueryMatrix>(std::move(cursor));
    }
    else
    {
        vista = std::make_unique<TIBQueryMatrix>(std::move(cursor));
    }
    EXPECT_EQ(vista->GetValue(1), "F1"); // abierta en la primera fila
    EXPECT_EQ(vista->RowCount(), 3);
    EXPECT_EQ(vista->ColCount(), 2);
    EXPECT_THAT(Filas(*vista), ElementsAre(ElementsAre("F1", "10"), ElementsAre("F2", "20"),
                                           ElementsAre("F3", "30")));
    EXPECT_EQ(ejecuciones, 1); // First sobre una consulta recién abierta no la repite
    vista->SetRow(0);
    EXPECT_EQ(vista->GetValue(2), "V");
    vista->SetRow(2);
    EXPECT_EQ(vista->GetValue(0), "F2");
    EXPECT_EQ(ejecuciones, 2); // volver atrás la ejecuta otra vez
    vista->SetRow(3);
    EXPECT_EQ(vista->GetValue(2), "30");
    vista->SetRow(9);
    EXPECT_TRUE(vista->Eof());
    EXPECT_EQ(MensajeDeFallo([&] { vista->SetValue(1, 1, "x"); }), GetParam().vistaNoEscribible);
    EXPECT_EQ(MensajeDeFallo([&] { vista->SetRowCount(1); }), GetParam().vistaNoEscribible);
    vista->Clear();
    EXPECT_TRUE(vista->Eof());
    EXPECT_EQ(vista->RowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tipos,
                         BasesDatosTest,
                         ::testing::Values(kAccess, kInterBase),
                         NombreDelTipo);
