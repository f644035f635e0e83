#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ICalibra;
class QChart;
class QComboBox;
class QLineEdit;
class QLineSeries;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TChartSeriesPainter;
class TControladora;
class TForTextProgress;
class TPreguntas;

// "CALIBRA": escenarios con sus grupos y acciones, series medidas y la
// comparación de las curvas calculadas de todos los escenarios con la medida.
// Todo lo que crea queda en los controladores. El escenario que muestra es el
// actual; al cerrarse, el escenario base "0" y su red vuelven a ser los
// actuales, de modo que el mapa, la edición y los guardados siguen sobre la
// red completa.
class TFORCalibra : public QDialog
{
    Q_OBJECT

public:
    TFORCalibra(TControladora& fachada, TPreguntas& preguntas, QWidget* padre = nullptr);
    ~TFORCalibra() override;

    // Cómo se abren las ventanas modales que crea (las pruebas las manejan sin exec()).
    void SetAbridor(std::function<int(QDialog&)> abridor);

    void MostrarEscenario(const std::string& id);
    void NuevoEscenario();
    void NuevoGrupo();
    void EditarGrupo(int fila);
    void NuevaAccion();
    void EditarAccion(int fila);
    void CargarSeries();
    void CorrerEscenarios();
    void ElegirSerieMediciones(QTreeWidgetItem* item);
    void ElegirSerieResultados(QTreeWidgetItem* item);
    void MarcarEscenario(int fila, bool visible);

    QTabWidget* GetPaginas() const { return paginas; }

    QTabWidget* GetPaginasEscenario() const { return paginasEscenario; }

    QComboBox* GetCmbEscenario() const { return cmbEscenario; }

    QLineEdit* GetNombre() const { return nombre; }

    QLineEdit* GetDescripcion() const { return descripcion; }

    QTableWidget* GetGrdGrupos() const { return grdGrupos; }

    QTableWidget* GetGrdAcciones() const { return grdAcciones; }

    QRadioButton* GetOpcionGrupo(int i) const { return opciones[static_cast<std::size_t>(i)]; }

    QTreeWidget* GetArbolSeries() const { return arbolSeries; }

    QTreeWidget* GetArbolResultados() const { return arbolResultados; }

    QListWidget* GetCheckListBoxEscenarios() const { return checkEscenarios; }

    QChart* GetGraficoMediciones() const { return graficoMediciones; }

    QChart* GetGraficoResultados() const { return graficoResultados; }

    TForTextProgress& GetAvance() const { return *avance; }

    void done(int resultado) override;

private:
    QWidget* PaginaEscenarios();
    QWidget* PaginaMediciones();
    QWidget* PaginaResultados();
    int Abrir(QDialog& ventana);
    void LlenarEscenarios(const std::string& elegido);
    void LlenarGrupos();
    void LlenarAcciones();
    void ConstruirArboles();
    void LlenarListaEscenarios();
    void LlenarUnidades(const std::string& tipo, QComboBox& variables, QComboBox& unidades);
    void LlenarVariablesMedibles();
    bool PintarMedida(TChartSeriesPainter& pintor, QTreeWidgetItem* item);

    TControladora& fachada;
    ICalibra& calibra;
    TPreguntas& preguntas;
    std::function<int(QDialog&)> abridor;
    QTabWidget* paginas = nullptr;
    QTabWidget* paginasEscenario = nullptr;
    QComboBox* cmbEscenario = nullptr;
    QLineEdit* nombre = nullptr;
    QLineEdit* descripcion = nullptr;
    QTableWidget* grdGrupos = nullptr;
    QTableWidget* grdAcciones = nullptr;
    std::vector<QRadioButton*> opciones;
    QTreeWidget* arbolSeries = nullptr;
    QTreeWidget* arbolResultados = nullptr;
    QListWidget* checkEscenarios = nullptr;
    QComboBox* variableNodo = nullptr;
    QComboBox* unidadNodo = nullptr;
    QComboBox* variableTubo = nullptr;
    QComboBox* unidadTubo = nullptr;
    QChart* graficoMediciones = nullptr;
    QChart* graficoResultados = nullptr;
    std::unique_ptr<TChartSeriesPainter> pintorMediciones;
    std::unique_ptr<TChartSeriesPainter> pintorResultados;
    // Curva de cada escenario en "Resultados" (nula si no se pudo pintar).
    std::vector<QLineSeries*> curvas;
    TForTextProgress* avance = nullptr;
};
