#pragma once

#include "Diseno/TDiameterClass.h"
#include "Diseno/TGeneradorUniforme.h"

#include <string>
#include <vector>

class TRed;
class TTubo;

// La lista activa de diámetros comerciales (m) y los movimientos de un
// diámetro dentro de ella, los conjuntos de diámetros con nombre y los tubos de
// la red ligada. La lista activa se comprueba al darla: no vacía, diámetros
// finitos mayores que 0; se ordena de menor a mayor sin repetidos (los
// conjuntos guardan su orden). Lleva el generador de las elecciones al azar.
class TDiameterAproximer
{
public:
    // Los 20 diámetros por omisión, de 2 a 72 pulgadas.
    static const std::vector<double>& DiametrosPorDefecto();

    TDiameterAproximer();

    // Liga la red y rehace el arreglo de tubos del diseño: los arcos de la
    // lista de tubos que conducen en un cálculo (los cerrados quedan fuera) y
    // no son bombas, en el orden de la lista.
    void SetRed(TRed& red);
    static bool EsDisenable(const TTubo& t);

    const std::vector<TTubo*>& GetTubos() const { return tubos; }

    int NumeroTubos() const { return static_cast<int>(tubos.size()); }

    // ---- Lista activa ----
    std::vector<double> GetDiametros() const { return diametros; }

    // Lanza sin cambiar nada si la lista está vacía o tiene un valor que no es
    // un número finito mayor que 0.
    void SetDiametros(std::vector<double> v);
    void ResetDiametros();

    int Count() const { return static_cast<int>(diametros.size()); }

    // i fuera de la lista: AssertionException "Index = " + i.
    double GetDiametro(int i) const;

    double DiametroMinimo() const { return diametros.front(); }

    double DiametroMaximo() const { return diametros.back(); }

    // Mayor diámetro estrictamente menor que d (el primero si d no lo supera).
    double DiametroAnterior(double d) const;
    // Menor diámetro estrictamente mayor que d (el último si d lo alcanza).
    double DiametroSiguiente(double d) const;
    // Primer i con ⌊7¹⁰·d_i/4¹⁰⌋ = ⌊7¹⁰·d/4¹⁰⌋; -1 si no hay.
    int IndiceDiametro(double d) const;
    double DiametroAleatorio();
    // Vecino del diámetro del tubo i del arreglo (no lo cambia).
    double DiametroVecino(int i);

    // ---- Por tubo ----
    bool EsDiametroMinimo(const TTubo& t) const;
    void Reducir(TTubo& t) const;
    void Aumentar(TTubo& t) const;
    // Sobre los tubos del diseño: al más cercano (el menor en un empate); un
    // diámetro comercial se queda.
    void RedondearDiametros() const;
    void SiguienteComercial() const;

    // ---- Conjuntos con nombre ----
    // Un ID repetido lanza.
    void AddConjunto(const std::string& id,
                     const std::string& descripcion,
                     const std::vector<double>& diametros);
    // El ID debe existir.
    void UpdateConjunto(const std::string& id,
                        const std::string& descripcion,
                        const std::vector<double>& diametros);
    // La lista activa pasa a ser la del conjunto; un ID que no está lanza "El
    // conjunto de diametros con ID: " + ID + " no se encuentra definido".
    void SeleccionarConjunto(const std::string& id);

    const std::vector<TDiameterClass>& GetConjuntos() const { return conjuntos; }

    void SetConjuntos(std::vector<TDiameterClass> c) { conjuntos = std::move(c); }

    int NumeroConjuntos() const { return static_cast<int>(conjuntos.size()); }

    int TotalDiametrosConjuntos() const;

    TGeneradorUniforme& GetGenerador() { return generador; }

private:
    TDiameterClass* BuscarConjunto(const std::string& id);

    std::vector<TTubo*> tubos;
    std::vector<double> diametros;
    std::vector<TDiameterClass> conjuntos;
    TGeneradorUniforme generador;
};
