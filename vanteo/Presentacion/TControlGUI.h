#pragma once

#include "Comun/TNotificador.h"
#include "Logica/TMapaRed.h"
#include "Mapa/TConstructorPoligono.h"
#include "Mapa/TEjesMapa.h"
#include "Mapa/TVerticeVO.h"
#include "Presentacion/TAjustesMapa.h"
#include "Presentacion/TEscena3D.h"
#include "Presentacion/TLeyendaMapa.h"
#include "Presentacion/TModeloMapa.h"
#include "Presentacion/TPilaDeshacer.h"
#include "Presentacion/TRegistroEditores.h"
#include "Presentacion/TVista3D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TControladora;
class TGeneradorIDs;
class TLienzoMapa;
class TPreguntas;
class TProgreso;
class TRed;
class TSuperficie;

// Lo que "GRUPO POR ZONA" deja para el grupo que se hará al cerrar el polígono.
struct TDatosZona
{
    std::string id;
    std::string descripcion;
    std::string tipo = "NODO";
};

// El punto que parpadea sobre un elemento señalado en el mapa (unidades del
// mapa), con su periodo en segundos enteros y sus colores.
struct TMarcador
{
    // Formas del punto.
    enum Forma
    {
        Circulo,
        Rectangulo,
        Triangulo,
        Estrella
    };

    bool activo = false;
    double x = 0.0;
    double y = 0.0;
    int periodo = 2;
    TColor centro = 16711680;
    TColor exterior = 65535;
    int forma = Circulo;
    bool gradiente = true;
};

// Lo que la ventana muestra tras un cálculo: un mensaje y su clase (un cálculo
// que no convergió es un aviso, nunca "CALCULO EXITOSO").
struct TResultadoCalculo
{
    TTipoMensaje tipo = TTipoMensaje::Informacion;
    std::string texto;
    // Avisos de la corrida (presiones negativas...) que hay que mostrar antes.
    std::vector<std::string> avisos;
};

// Botones de cálculo habilitados según el estado de los resultados.
struct TEstadoBotones
{
    bool calidad = false;
    bool edad = false;
    bool resultados = false;
    bool tiempos = false;
};

// Fuentes de datos de "IMPORTAR MODELO" y "EXPORTAR MODELO".
enum class TFuenteDatos
{
    INP,
    Access,
    InterBase
};

// Estado de las herramientas de dibujo de tubos, válvulas y bombas: si el
// próximo clic elige el primer extremo, cuál fue, dónde fue el último clic y la
// clase de las válvulas nuevas.
struct TEstadoEdicion
{
    bool primero = true;
    std::string extremo1;
    bool hayUltimoClic = false;
    TPuntoVista ultimoClic;
    std::string tipoValvula = "VRP";
};

// Controlador de la interfaz de Vanteo, sin ventanas: los ajustes de la vista
// del mapa, el dibujo del mapa (modelo, ejes y plan de cada vista), abrir y
// guardar, los cálculos con sus mensajes, los textos de la barra de estado, las
// búsquedas por clic y los identificadores nuevos. Casi todo lo demás va tal
// cual a la fachada. El programa usa uno (GetInstance); una prueba crea otro
// sobre su propia fachada. Dibuja sobre un lienzo abstracto, nunca sobre un widget.
class TControlGUI
{
public:
    static constexpr const char* kTitulo = "Vanteo 2007";
    static constexpr const char* kFiltroVNT = "Archivos de VANTEO (*.vnt)";
    static constexpr double kToleranciaEdicion = 5.0; // píxeles

    static TControlGUI& GetInstance();

    TControlGUI(TControladora& fachada, TGeneradorIDs& ids);
    TControlGUI(const TControlGUI&) = delete;
    TControlGUI& operator=(const TControlGUI&) = delete;

    TControladora& GetFachada() const { return fachada; }

    TRed& GetRed() const;

    // ---- Lienzo, ajustes y ejes ----
    void SetLienzo(TLienzoMapa* lienzo_) { lienzo = lienzo_; }

    TAjustesMapa& GetAjustes() { return ajustes; }

    const TAjustesMapa& GetAjustes() const { return ajustes; }

    // "Configuración de Propiedades Gráficas": todo se comprueba antes de
    // cambiar nada ("El tamaño de los Nodos debe ser mayor a 0", "El alto de las
    // felchas debe ser mayor a 0", "El ancho de las flechas debe ser mayor a 0",
    // "El grosor de los tubos debe ser mayor a 0").
    void SetPropiedadesGraficas(int tamanoNodo, int altoFlecha, int anchoFlecha, int grosorTubo);

    // Ejes con el tamaño actual del lienzo.
    TEjesMapa& GetEjes();

    bool GetMantenerProporcion() const { return mantenerProporcion; }

    // "Ajustar ejes": ejes automáticos; "Mantener Proporción": misma escala.
    void AjustarEjes();
    void MantenerProporcion();
    // "Definir Coordenadas Máximas y Mínimas": la extensión de la vista y los
    // ejes. Rechaza mínimos no menores que los máximos.
    void SetExtensionVista(const TExtension& extension);

    // De las unidades del mapa (o de metros) a los píxeles del lienzo.
    TTransformacion GetTransformacion() const;
    TTransformacion GetTransformacionSI() const;
    TPuntoVista AMapa(TPuntoVista pixel) const;
    // Puntos de extensión: las esquinas de la extensión de la vista cuando la
    // de la red no tiene ancho o alto; si no, ninguno.
    std::vector<TPuntoVista> GetPuntosExtension() const;

    // ---- Dibujo ----
    // Vuelve a leer la red (geometría si cambió, valores y colores) y repinta
    // el lienzo. Un fallo: "No se pudo dibujar la red\n" y la causa.
    void DibujarRed();
    // Plan de la vista actual del lienzo, con el borrador del tubo en curso.
    TPlanDibujo Plan() const;
    // Puntos (píxeles) del tubo en curso: primer extremo y vértices pendientes.
    std::vector<TPuntoVista> GetPuntosBorrador() const;

    const TModeloMapa& GetModelo() const { return modelo; }

    // Leyendas de los colores que DibujarRed dejó: nudos y tubos (sólo los
    // tipos coloreados) y la superficie o sus curvas si se muestran; ninguna si
    // la leyenda está apagada.
    std::vector<TLeyendaMapa> Leyendas() const;
    // Nombre en palabras de una variable ("PRESION" -> "Presión").
    static std::string NombreVariable(const std::string& variable);

    // Superficie y curvas de la variable de los nudos que DibujarRed calculó
    // (la fachada la rehace sólo si cambian los datos, la variable, las
    // unidades, la extensión o los ajustes), o nula si no se muestra o falló.
    const std::shared_ptr<const TSuperficie>& GetSuperficie() const { return superficie; }

    // ---- Red, archivos ----
    // "Nuevo": red vacía, contadores de uniones y tubos a 0, sin archivo.
    void NuevaRed();
    // Abre un .vnt. Sólo una lectura buena cambia la red; la vista se ajusta a
    // la red. Un fallo deja la red como estaba y olvida el archivo actual:
    // "No se pudo abrir el archivo " y la causa.
    void Abrir(const std::string& archivo);

    const std::string& GetArchivo() const { return archivo; }

    std::string GetTitulo() const;
    // El nombre con ".vnt" (u otra extensión sin punto) si su última parte
    // separada por "." no es exactamente la extensión.
    static std::string ConExtension(const std::string& nombre,
                                    const std::string& extension = "vnt");
    // Guarda en el archivo dado (que pasa a ser el actual).
    void GuardarEn(const std::string& nombre);
    // "Guardar Red": en el actual o, si no hay, en uno que se pregunta.
    // Devuelve si guardó.
    bool Guardar(TPreguntas& preguntas);
    bool GuardarComo(TPreguntas& preguntas);

    // Red cambiada desde la última apertura o guardado.
    bool GetModificada() const { return modificada; }

    // Un cambio de la topología o los datos: además, los resultados ya no le
    // corresponden y dejan de mostrarse.
    void MarcarModificada();

    // Un tubo o una válvula recién dibujados en el mapa: su longitud dibujada
    // (con sus vértices) y el diámetro y la rugosidad de los ajustes.
    void IniciarTuboDibujado(const std::string& id);

    // Un cambio que no toca el cálculo (marcas, grupos, vértices del dibujo).
    void MarcarModificadaSinDatos() { modificada = true; }

    // "Deshacer" y "Rehacer" de las ediciones de la red: altas y bajas en el
    // mapa y en las tablas, movimientos de uniones, propiedades, tablas y
    // diseños aplicados (TCambiosRed). Se vacía al abrir, importar o empezar
    // una red nueva, y con cualquier otro cambio de la topología o los datos
    // (que no se registra).
    TPilaDeshacer& GetDeshacer() { return deshacer; }

    const TPilaDeshacer& GetDeshacer() const { return deshacer; }

    // Deshacen o rehacen la última edición y redibujan; devuelven su nombre.
    std::string Deshacer();
    std::string Rehacer();

    // Antes de "Nuevo", "Abrir", "Importar..." o salir: si hay cambios, pregunta
    // si se guardan. Devuelve si se puede seguir.
    bool PermiteDescartar(TPreguntas& preguntas);

    static std::string FiltroFuente(TFuenteDatos fuente);
    static std::string ExtensionFuente(TFuenteDatos fuente);
    // Importar deja la red sin archivo actual, salga bien o mal; un .inp
    // ajusta la vista a la red.
    void Importar(TFuenteDatos fuente,
                  const std::string& archivo,
                  const std::string& usuario,
                  const std::string& clave);
    // Fallo: "[TForImportar.SeleccionarFuenteDeDatos]" y la causa.
    void Exportar(TFuenteDatos fuente,
                  const std::string& archivo,
                  const std::string& usuario,
                  const std::string& clave);

    // ---- Variables, unidades, decimales, textos ----
    void SetNodoProp(const std::string& variable);
    void SetEmbalseProp(const std::string& variable);
    // Una variable que no es de los tubos es un contrato roto.
    void SetTuboProp(const std::string& variable);
    int GetDecimales() const;
    void AumentarDecimales();
    void DisminuirDecimales();
    // "NODO.DEMANDA_BASE(m^3/s)  ::  EMBALSE.LGH(Metros)  ::  TUBO.DIAMETRO(Metros)"
    std::string GetTextoVariables() const;
    // Hora del paso actual del último período extendido, o "00:00".
    std::string GetTextoTiempo() const;
    // "[X = x , Y = y]" con dos decimales, en las unidades del mapa.
    std::string GetTextoPosicion(TPuntoVista pixel) const;
    TEstadoBotones GetEstadoBotones() const;
    // Mensaje de "Tabla" sin resultados, o nada si se puede abrir.
    std::optional<std::string> GetAvisoTabla() const;

    // "Seleccionar Elementos": la variable pasa a ser la mostrada del tipo
    // ("NODO", "EMBALSE", "TUBO") en la unidad dada, el grupo "GRUPO_ESPECIAL"
    // se rehace con los elementos que cumplen la condición ("IGUAL", "MAYOR o
    // IGUAL", "MAYOR", "ENTRE") y se resaltan. Con dos valores, A > B lanza
    // "El parámetro B debe ser Mayor o igual al parámetro A:...".
    void SeleccionarElementos(const std::string& tipo,
                              const std::string& variable,
                              const std::string& unidad,
                              const std::string& operador,
                              double a,
                              double b);

    // Quita el resalte (y deja el grupo).
    void QuitarResalte() { ajustes.resaltarEspecial = false; }

    // ---- Cálculos ----
    // Se puede llamar desde otro hilo mientras la ventana espera (no toca el
    // lienzo); con un progreso, "Cancelar" deja los resultados de antes y lanza.
    TResultadoCalculo CalcularEstatico(TProgreso* progreso = nullptr);
    // Lo que impide un período extendido: "NO HAY PATRONES DEFINIDOS" antes de
    // la ventana de tiempos, "HAY PATRONES SIN VALORES ASOCIADOS" después.
    std::optional<std::string> GetAvisoSinPatrones() const;
    std::optional<std::string> GetAvisoPatronesVacios() const;
    // Corre el período extendido; se puede llamar desde otro hilo mientras la
    // ventana espera (no toca el lienzo). Cancelado o fallido, lanza.
    TResultadoCalculo CalcularDinamico(TProgreso* progreso);
    TResultadoCalculo CalcularCalidad(bool edad);
    // Tras "Hay Uniones Desconectadas": las uniones que ningún tubo une a una
    // fuente quedan resaltadas en el mapa (los nudos, como "GRUPO_ESPECIAL") y
    // se devuelve su número con las primeras; nada si la red está conectada.
    std::optional<std::string> MarcarUnionesDesconectadas();
    // Horas de la lista "Tiempos": las del último período extendido, o "00:00".
    std::vector<std::string> GetTiempos() const;
    int GetPasoActual() const;
    void SetPasoActual(int paso);

    // ---- Clics ----
    // Lo que alcanza un clic en el píxel dado (TMapaRed::ElementoEn): una
    // sola búsqueda por clic.
    TElementoMapa
    ElementoEn(TPuntoVista p, double tolerancia, const TPrioridadClic& prioridad) const;
    // Búsquedas de una sola familia en píxeles del lienzo, con las mismas
    // reglas (una unión tapa los tubos; un tubo, las marcas): posición (desde
    // 1) en la lista de la familia o -1.
    int BuscarNodo(TPuntoVista p, double tolerancia) const;
    int BuscarFuente(TPuntoVista p, double tolerancia) const;
    int BuscarTubo(TPuntoVista p, double tolerancia) const;
    int BuscarValvula(TPuntoVista p, double tolerancia, const std::string& tipo = "") const;
    int BuscarBomba(TPuntoVista p, double tolerancia) const;
    int BuscarMarca(TPuntoVista p, double tolerancia) const;

    // ID de la unión (nudo, embalse o tanque) bajo el píxel, o vacío.
    std::string UnionEn(TPuntoVista pixel) const;
    // Lleva la unión al píxel (arrastrada en el mapa): sólo cambia el dibujo,
    // no los datos del cálculo. Se puede deshacer.
    void MoverUnion(const std::string& id, TPuntoVista pixel);
    // ID del vértice de tubo bajo el píxel (el más cercano), o vacío. Una
    // consulta al índice de las poligonales: sólo se prueban los vértices de
    // los tubos cuya caja alcanza el píxel.
    std::string VerticeEn(TPuntoVista pixel) const;
    // Lleva el vértice al píxel: como MoverUnion, sólo el dibujo; se puede
    // deshacer ("Mover Vértice <ID> del Tubo <ID>").
    void MoverVertice(const std::string& id, TPuntoVista pixel);

    std::string SiguienteUnion();
    std::string SiguienteTubo();
    std::string SiguienteVertice();
    std::string SiguienteMarca();

    std::vector<TVerticeVO>& GetVerticesPendientes() { return pendientes; }

    // ---- Polígono de zona ("Seleccionar varios objetos") ----
    // "GRUPO POR ZONA": comprueba y recuerda los textos del grupo. Lanza "No
    // ingreso ninguna ID", "El ID que ingreso ya existe" o "No ingreso la
    // Descripción" sin cambiar nada.
    void SetDatosZona(const TDatosZona& datos);

    const TDatosZona& GetDatosZona() const { return datosZona; }

    TConstructorPoligono& GetConstructorPoligono() { return constructorPoligono; }

    // Cierra la zona: el polígono queda dibujado y pasa a la fachada, que hace
    // el grupo con los datos de "GRUPO POR ZONA".
    void CerrarZona(const TPoligono& poligono);

    // El último polígono cerrado (unidades del mapa), o nulo.
    const std::optional<TPoligono>& GetPoligonoCerrado() const { return poligonoCerrado; }

    // ---- Marcador que parpadea ----
    const TMarcador& GetMarcador() const { return marcador; }

    // Señala el punto (unidades del mapa) con el marcador, o lo quita.
    void MostrarMarcador(double x, double y, int periodo = 2);
    void OcultarMarcador();
    // Centra la vista en el punto (unidades del mapa) y la acerca a una
    // décima parte de la red si se ve más grande (el buscador de elementos).
    void CentrarEn(double x, double y);
    // Todos los ajustes del marcador a la vez (el buscador de elementos); un
    // periodo menor que 1 es un contrato roto.
    void SetMarcador(const TMarcador& m);

    TEstadoEdicion& GetEdicion() { return edicion; }

    // Empieza un dibujo nuevo (se pulsó la herramienta de tubos, válvulas,
    // bombas o polígonos): el próximo clic elige el primer extremo y los
    // vértices pendientes de un dibujo abandonado se descartan.
    void EmpezarDibujo();
    // Hay un tubo o polígono a medias (Esc lo abandona).
    bool Dibujando() const;
    void AbandonarDibujo();

    // Texto de la selección para la barra de estado.
    const std::string& GetTextoSeleccion() const { return textoSeleccion; }

    void SetTextoSeleccion(std::string texto) { textoSeleccion = std::move(texto); }

    TRegistroEditores& GetEditores() { return editores; }

    // Texto de una marca: tabuladores y saltos de línea pasan a blancos.
    static std::string LimpiarTextoMarca(const std::string& texto);

    // ---- Vistas en 3D ----
    // Zoom e interruptor de la superficie del mapa en 3D.
    TVista3D& GetVista3D() { return vista3D; }

    // Lo que muestra el mapa en 3D o la topografía, leído de la red actual con
    // los colores y ajustes del mapa; en el mapa, con la superficie (o las
    // curvas) relativas a la extensión de la red. Lleva las leyendas de sus
    // colores (cada vista decide si las muestra). Un fallo de la red lanza
    // "No se pudo dibujar la red\n" y la causa; el de la superficie se avisa
    // y la escena sale sin ella.
    TEscena3D Escena3D(TEscena3D::TModo modo);

private:
    void AjustarVistaALaRed();
    TLeyendaMapa Leyenda(const std::string& tipo,
                         const std::string& variable,
                         const std::string& unidad,
                         double minimo,
                         double maximo,
                         const std::function<TColor(double)>& color,
                         double tUnico) const;
    // Leyendas de las escalas del modelo actual (las de los tipos pedidos) y
    // de la superficie s (si no es nula).
    std::vector<TLeyendaMapa> LeyendasEscalas(bool nudos, bool tubos, const TSuperficie* s) const;
    // Tras abrir o importar: caudales y presiones de los resultados en las
    // unidades de la red (su unidad de caudal y m.c.a., o PSI si no es métrica).
    void UnidadesSegunLaRed();
    TExtension RangoAutomatico() const;
    // Tras deshacer o rehacer: la red cambió (sus resultados, si tocó datos).
    void TrasDeshacer(bool datos);

    TControladora& fachada;
    TGeneradorIDs& ids;
    TLienzoMapa* lienzo = nullptr;
    TAjustesMapa ajustes;
    mutable TEjesMapa ejes;
    bool mantenerProporcion = false;
    TModeloMapa modelo;
    std::string archivo;
    bool modificada = false;
    TPilaDeshacer deshacer;
    std::vector<TVerticeVO> pendientes;
    TConstructorPoligono constructorPoligono;
    TDatosZona datosZona;
    std::optional<TPoligono> poligonoCerrado;
    std::shared_ptr<const TSuperficie> superficie;
    TMarcador marcador;
    TEstadoEdicion edicion;
    long long contadorVertices = 0;
    long long contadorMarcas = 0;
    std::string textoSeleccion;
    TRegistroEditores editores;
    TVista3D vista3D;
};
