#pragma once

#include "Comun/TGenericLista.h"
#include "Comun/TItem.h"
#include "Logica/TControlesRed.h"
#include "Vertice/TGrafo.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GrafoVertice;
class TBomba;
class TEmbalse;
class TFuente;
class TGeneric_ARI_Calculator;
class TGenericListFactory;
class THidraObjeto;
class TMapaRed;
class TMarca;
class TNodo;
class TOyenteRed;
class TTanque;
class TTubo;
class TUnion;
class TValvula;
struct TParametrosValvula;
class TVertice;

// Lo que sale de una red sin liberarse (una baja que se puede deshacer, o un
// alta deshecha que se puede rehacer): una unión, un arco con sus vértices o
// una marca, con las posiciones que tenían en las listas que guardan el orden
// de alta. Sólo la red de la que salió la vuelve a poner (TRed::Reponer), y
// las posiciones valen si se repone en el orden inverso al que se sacó.
struct TPiezaRed
{
    TPiezaRed();
    ~TPiezaRed();
    TPiezaRed(TPiezaRed&&) noexcept;
    TPiezaRed& operator=(TPiezaRed&&) noexcept;

    std::unique_ptr<TUnion> unionSacada;
    int posicionFuente = 0; // 0: un nudo (lista ordenada)
    std::unique_ptr<TTubo> arco;
    std::string extremoIni;
    std::string extremoFin;
    int posicionValvula = 0; // 0: no es válvula
    int posicionBomba = 0;   // 0: no es bomba
    // Vértices del arco en su orden y la posición de cada uno en la lista de
    // vértices al sacarlo (se sacan del primero al último).
    std::vector<std::unique_ptr<TVertice>> vertices;
    std::vector<int> posicionesVertices;
    std::unique_ptr<TMarca> marca;
    int posicionMarca = 0;
};

// Una red completa en memoria: el grafo de uniones y arcos más las listas por
// tipo (nudos, fuentes, tubos, válvulas, bombas, vértices, marcas), con las
// operaciones que la mantienen coherente. Todo en SI.
//
// Invariantes: todo nudo, fuente y tubo (válvulas y bombas incluidas) está en
// el grafo y en su lista; una válvula está en la lista de tubos y en la de
// válvulas, una bomba en la de tubos y en la de bombas; vértices y marcas nunca
// están en el grafo. Las posiciones (desde 1) en las listas de nudos, tubos y
// fuentes son los índices con que los solucionadores se dirigen a los elementos.
// El grafo posee uniones y arcos; la red posee además vértices y marcas.
//
// Las pasadas del diseño (TRedDiseno) y la preparación de un cálculo con sus
// comprobaciones de tanques (TPreparacionSimulacion) trabajan sobre la red
// desde sus propias clases.
class TRed : public TItem
{
public:
    // La fábrica debe dar listas ordenables (TListaOrdenadaFactory).
    TRed(std::string id, const TGenericListFactory& fabrica);
    ~TRed() override;
    TRed(const TRed&) = delete;
    TRed& operator=(const TRed&) = delete;

    // Copia con todo elemento de su clase y ajustes (válvulas, bombas, tanques),
    // vértices y marcas. Los resultados por paso quedan en un paso (la copia
    // aún no se ha calculado).
    std::unique_ptr<TRed> Clonar(const std::string& id) const;
    // Copia las variables dadas de cada elemento de otra red al de la misma
    // posición ("NODO", "EMBALSE", "TUBO").
    void ResetTo(TRed& otra, const std::string& tipo, const std::vector<std::string>& variables);

    // Oyentes (no propios) a los que se avisa antes de liberar o sustituir un
    // elemento. Quien se registra se quita antes de dejar de existir.
    void AddOyente(TOyenteRed* oyente);
    void QuitarOyente(TOyenteRed* oyente);

    // ---- Altas (una alta fallida deja la red como estaba) ----
    TNodo* AddNodo(std::unique_ptr<TNodo> nodo);
    TNodo* AddNodo(const std::string& id, double x, double y, double z, double demandaBase);
    TEmbalse* AddEmbalse(std::unique_ptr<TEmbalse> embalse);
    TEmbalse* AddEmbalse(const std::string& id, double x, double y, double z, double lgh);
    TTubo* AddTubo(const std::string& id,
                   const std::string& nodo1,
                   const std::string& nodo2,
                   double diametro,
                   double longitud,
                   double rugosidad,
                   double coefMenores);
    TVertice*
    AddVertice(const std::string& id, const std::string& tuboID, double x, double y, double z);
    TMarca* AddMarca(const std::string& id, const std::string& texto, double x, double y);
    // Convierte un tubo simple en válvula del tipo dado (posición a media
    // longitud, cota 0); conserva estado, caudales y vértices.
    // Con sustituido, el tubo sustituido queda ahí en vez de liberarse.
    TValvula*
    AddValvula(const std::string& tipo, const std::string& tuboID, TPiezaRed* sustituido = nullptr);
    // Válvula nueva del tipo dado entre dos uniones de la red.
    TValvula* AddValvula(const std::string& tipo, const TParametrosValvula& parametros);
    // Convierte un tubo simple en bomba con los tres puntos (h1, q1, h2, q2, h3, q3).
    TBomba* AddBomba(const std::string& tuboID,
                     const std::vector<double>& puntos,
                     TPiezaRed* sustituido = nullptr);
    TBomba* AddBomba(const std::string& id,
                     const std::string& nodo1,
                     const std::string& nodo2,
                     double diametro,
                     double longitud,
                     double rugosidad,
                     double coefMenores,
                     const std::vector<double>& puntos);
    TTanque* AddTanque(const std::string& id,
                       const std::string& tipo,
                       const std::string& patronEntrada,
                       const std::string& patronSalida,
                       double x,
                       double y,
                       double z);

    // ---- Búsquedas ----
    TNodo* GetNodo(const std::string& id) const;
    TNodo* GetNodo(int posicion) const;
    TEmbalse* GetEmbalse(const std::string& id) const;
    TEmbalse* GetEmbalse(int posicion) const;
    TFuente* GetFuente(const std::string& id) const;
    TFuente* GetFuente(int posicion) const;
    TTanque* GetTanque(const std::string& id) const;
    TTubo* GetTubo(const std::string& id) const;
    TTubo* GetTubo(int posicion) const;
    TUnion* GetUnion(const std::string& id) const;
    TValvula* GetValvula(int posicion) const;
    TBomba* GetBomba(int posicion) const;
    TMarca* GetMarca(int posicion) const;
    TVertice* GetVertice(const std::string& id) const;
    THidraObjeto* GetElemento(const std::string& tipo, const std::string& id) const;
    // "NODO", "TUBO", "EMBALSE"; la de embalses es una lista nueva.
    std::unique_ptr<TGenericLista> GetListaHidraObjetos(const std::string& tipo) const;

    TGrafo& GetGrafo() const { return *grafo; }

    GrafoVertice& GetGrafoVertices() const { return *grafoVertices; }

    TGenericLista& GetListaNodos() const { return *nodos; }

    TGenericLista& GetListaTubos() const { return *tubos; }

    TGenericLista& GetListaFuentes() const { return *fuentes; }

    TGenericLista& GetListaValvulas() const { return *valvulas; }

    TGenericLista& GetListaBombas() const { return *bombas; }

    TGenericLista& GetListaVertices() const { return *vertices; }

    TGenericLista& GetListaMarcas() const { return *marcas; }

    // Controles simples y reglas de operación de la red.
    TControlesRed& GetControles() { return controles; }

    const TControlesRed& GetControles() const { return controles; }

    int GetCountNodos() const { return nodos->Count(); }

    int GetCountArcos() const { return grafo->GetCountArcos(); }

    int GetCountTubos() const { return tubos->Count(); }

    int GetCountValvulas() const { return valvulas->Count(); }

    int GetCountBombas() const { return bombas->Count(); }

    int GetCountFuentes() const { return fuentes->Count(); }

    int GetCountEmbalses() const;
    int GetCountTanques() const;

    int GetCountVertices() const { return vertices->Count(); }

    int GetCountMarcas() const { return marcas->Count(); }

    int GetCountUniones() const { return grafo->GetcountUniones(); }

    int GetCountValvulas(const std::string& tipo) const;
    bool EsValvula(const std::string& id) const;
    bool EsBomba(const std::string& id) const;
    bool TieneVertices(const std::string& tuboID) const;
    int GetPosicionTubo(const std::string& id) const;
    int GetPosicionFuente(const std::string& id) const;
    // Número de uniones y los IDs de las dos últimas en orden de ID.
    int GetUltimasUniones(std::string& penultima, std::string& ultima) const;
    std::vector<std::string> GetIDsTubosSimples() const;
    std::vector<std::string> GetIDsVertices() const;
    std::vector<std::string> GetIDsTanques() const;
    // Posición en la lista de válvulas de una válvula del tipo dado.
    int GetPosicionValvula(const std::string& id, const std::string& tipo) const;
    // Posición en la lista de tubos de la válvula (bomba) de la posición dada.
    int GetPosicionTuboDeValvula(int posicionValvula) const;
    int GetPosicionTuboDeBomba(int posicionBomba) const;

    // ---- Variables con nombre ----
    double GetValorFromObjeto(const std::string& tipo,
                              const std::string& variable,
                              const std::string& id) const;
    double
    GetValorFromObjeto(const std::string& tipo, const std::string& variable, int posicion) const;
    double GetValorFromObjeto(const std::string& tipo,
                              const std::string& variable,
                              int posicion,
                              int indiceTiempo) const;
    void SetValorFromObjeto(const std::string& tipo,
                            const std::string& variable,
                            double valor,
                            const std::string& id);
    double GetMaximo(const std::string& tipo, const std::string& variable) const;
    double GetDemandaTotal() const;
    double GetLGHMinima() const;
    double GetPresionNodo(int posicion) const;
    double GetPresionMinima() const;
    // Menor presión (m) y la posición del nudo; una red sin nudos es un contrato roto.
    double GetPresionMinima(int& posicion) const;
    // Lo mismo en un paso dado de los resultados (los cálculos no leen el paso actual).
    double GetPresionMinimaEn(int paso, int& posicion) const;
    // GetPresionMinimaEn de los pasos 0 a pasos − 1 (presión y posición de cada
    // uno) en un solo recorrido de los nudos, que lee la serie de cada nudo seguida.
    std::vector<std::pair<double, int>> GetPresionesMinimas(int pasos) const;
    int ContarEmisores() const;
    void SetCoeficienteEmisor(int posicion, double c);
    void SetExponenteEmisor(int posicion, double e);

    // ---- Cambios ----
    void UpDateNodo(const std::string& id, double x, double y, double z, double demandaBase);
    void UpDateEmbalse(
        const std::string& id, double x, double y, double z, double lgh, double concentracion);
    // Valida los extremos antes de cambiar nada.
    void UpDateTubo(const std::string& id,
                    const std::string& nodo1,
                    const std::string& nodo2,
                    double diametro,
                    double longitud,
                    double rugosidad,
                    double coefMenores);
    void UpDateVertice(const std::string& id, double x, double y, double z);
    void UpdateUnion(const std::string& id, double x, double y, double z);
    void MoverUnion(const std::string& id, double x, double y);
    TValvula& UpDateValvula(const std::string& id);
    void UpdateValvulaVRP(const std::string& id, double presionObjetivo);
    void UpdateValvulaVCC(const std::string& id, double caudalObjetivo);
    void UpdateValvulaVPG(const std::string& id, double alpha, double beta, double gamma);
    void UpdateValvulaVRC(const std::string& id, double apertura);
    void UpdateBomba(const std::string& id, const std::vector<double>& puntos);
    void CerrarTubo(const std::string& id);
    bool GetEstadoTubo(const std::string& id) const;
    std::string GetEstadoTexto(const std::string& id) const;
    void CalcularLongitudes();
    double GetLongitudPoligonal(const std::string& tuboID,
                                const std::string& nodo1,
                                const std::string& nodo2) const;

    // ---- Bajas ----
    // Borra una unión sin arcos de la clase del tipo ("NODO", "EMBALSE" o
    // "TANQUE"). Una unión de otra clase lanza LaUnionNoEsUnNodo ("La Union NO
    // es un Nodo") o LaUnionNoEsUNEmbalse ("... un Embalse", "... un Tanque");
    // una con arcos, UnionCanNotHaveArcos. Nudo y embalse anteponen su
    // etiqueta; un tanque da "No se pudo eliminar el tanque <id>" y la causa.
    void DelUnion(const std::string& tipo, const std::string& id);
    void DelNodo(const std::string& id);
    void DelEmbalse(const std::string& id);
    void DelTanque(const std::string& id);
    // Borra un tubo, válvula o bomba con sus vértices.
    void DelTubo(const std::string& id);
    // Devuelve la válvula (bomba) a tubo simple con su ID, extremos, valores,
    // estado, caudales y vértices.
    // Con sustituido, la válvula (bomba) queda ahí en vez de liberarse.
    TTubo* DeleteValvula(const std::string& id, TPiezaRed* sustituido = nullptr);
    TTubo* DeleteBomba(const std::string& id, TPiezaRed* sustituido = nullptr);
    void DeleteValvulaTubo(const std::string& id);
    void DelVertice(const std::string& id);
    void DelVerticesTubo(const std::string& tuboID);
    void DelMarca(int posicion);
    void DeleteObjeto(int posicion, const std::string& tipo);
    void DeleteObjeto(const std::string& id, const std::string& tipo);
    // Lo que DeleteObjeto comprueba antes de borrar una unión: que no tenga
    // tubos ("No se puede Borrar un Nodo con Tubos"...).
    void ComprobarBaja(const std::string& id, const std::string& tipo) const;

    // ---- Bajas que se pueden deshacer ----
    // Como DelUnion, DelTubo (con sus vértices) y DelMarca, con los mismos
    // avisos y mensajes, pero lo quitado sale en la pieza sin liberarse.
    TPiezaRed SacarUnion(const std::string& tipo, const std::string& id);
    TPiezaRed SacarArco(const std::string& id);
    TPiezaRed SacarMarca(int posicion);
    // Vuelve a poner lo sacado tal cual (mismo objeto, extremos, vértices y
    // posiciones). La pieza queda vacía.
    void Reponer(TPiezaRed& pieza);
    // Pone el arco de la pieza (sacado o sustituido antes) en el lugar del arco
    // de su ID, que sale en la pieza devuelta con sus posiciones; los
    // vértices pasan de uno a otro.
    TPiezaRed Sustituir(TPiezaRed& pieza);

    // ---- Tanques ----
    void UpdateTanque(const std::string& id,
                      const std::string& tipo,
                      const std::string& patron,
                      double x,
                      double y,
                      double z,
                      double lgh,
                      double concentracion,
                      double nivelMax,
                      double nivelMin,
                      double nivelDesbordamiento,
                      double caudalBase);
    void SetCilindro(const std::string& id, double diametro, double altura);
    void SetPrisma(const std::string& id, double largo, double ancho, double altura);
    void ValidarGeometria(const std::string& id) const;
    std::string GetIDTanqueEn(int posicion) const;

    // ---- Pasadas sobre toda la red ----
    // sentido = carga(ini) >= carga(fin); una bomba se orienta por su caudal (Q >= 0).
    void OrientarTubos();
    // Todas las uniones alcanzables desde las fuentes por tubos abiertos o, con
    // un filtro, por los arcos que el filtro acepta (un cálculo pasa los arcos
    // que conducen). Recorrido en anchura, lineal, sin tocar los elementos.
    bool EsConexa(const std::function<bool(const TTubo&)>& conduce = {}) const;
    // Recorrido ordenado por el flujo desde las fuentes (o desde una unión) con
    // el calculador dado; un fallo añade "HAY CICLOS HIDRÁULICOS DEBIDO A LAS BAJAS DEMANDAS".
    void CalcularGrafoRed(TGeneric_ARI_Calculator& calculador,
                          TSentidoRecorrido sentido = TSentidoRecorrido::AguasAbajo,
                          const std::string& desde = "");

    // ---- Búsquedas de la vista (posición desde 1 o -1) ----
    // Las hace el mapa de la red con índices espaciales; dan lo mismo que
    // recorrer cada lista en orden.
    int BuscarNodo(const TTransformacion& t, double tolerancia, TPuntoVista p) const;
    int BuscarFuente(const TTransformacion& t, double tolerancia, TPuntoVista p) const;
    int BuscarTubo(const TTransformacion& t, double tolerancia, TPuntoVista p) const;

    // Búsquedas (lo que alcanza un clic: TMapaRed::ElementoEn), lista de
    // dibujo y clases de color del mapa de esta red.
    const TMapaRed& GetMapa() const { return *mapa; }

private:
    TUnion* UnionDeTipo(const std::string& tipo, const std::string& id) const;
    TTubo*
    TuboSimple(const std::string& id, const char* etiquetaValvula, const char* etiquetaBomba) const;
    // Pone nuevo (mismo ID y extremos) en el lugar de viejo en el grafo y en
    // las listas, con los vértices de viejo, que se libera. Avisa a los oyentes.
    // Con posiciones > 0, nuevo entra en ellas en las listas de válvulas y
    // bombas (si no, al final). Devuelve viejo, suelto de sus uniones.
    TPiezaRed ReemplazarArco(TTubo& viejo,
                             std::unique_ptr<TTubo> nuevo,
                             int posicionValvula = 0,
                             int posicionBomba = 0);
    // Pone un tubo simple con los valores y el estado de viejo en su lugar.
    TTubo* VolverATuboSimple(TTubo& viejo, TPiezaRed* sustituido);
    // Quita un arco de las listas de tubos, válvulas y bombas (sin liberarlo)
    // anotando en la pieza dónde estaba en las de válvulas y bombas.
    void QuitarDeListas(TTubo& t, TPiezaRed& pieza);
    // Con posiciones > 0 entra en ellas en las listas de válvulas y bombas;
    // si no, al final.
    void AgregarArco(std::unique_ptr<TTubo> t, int posicionValvula = 0, int posicionBomba = 0);
    std::vector<TUnion*> FuentesComoUniones() const;
    THidraObjeto*
    ElementoPorPosicion(const std::string& tipo, int posicion, const char* etiqueta) const;

    void AvisarQuitado(const THidraObjeto& e) const;
    void AvisarReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo) const;

    const TGenericListFactory& fabrica;
    std::vector<TOyenteRed*> oyentes;
    std::unique_ptr<TGrafo> grafo;
    std::unique_ptr<GrafoVertice> grafoVertices;
    std::unique_ptr<TGenericLista> tubos;    // ordenada, no propia
    std::unique_ptr<TGenericLista> nodos;    // ordenada, no propia
    std::unique_ptr<TGenericLista> fuentes;  // orden de alta, no propia
    std::unique_ptr<TGenericLista> valvulas; // orden de alta, no propia
    std::unique_ptr<TGenericLista> bombas;   // orden de alta, no propia
    std::unique_ptr<TGenericLista> vertices; // orden de alta, propia
    std::unique_ptr<TGenericLista> marcas;   // orden de alta, propia
    TControlesRed controles;
    std::unique_ptr<TMapaRed> mapa; // lee esta red: el último miembro
};
