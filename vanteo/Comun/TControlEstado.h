#pragma once

// Estado de los resultados del cálculo: si hay resultados, si el último cálculo
// fue de periodo extendido y si se calcularon concentraciones o edades. Sólo
// TControlVariable lo cambia, para que las listas de variables visibles sigan
// siempre al estado.
class TControlEstado
{
public:
    // Instancia del proceso, creada al primer uso.
    static TControlEstado& GetInstance();

    TControlEstado() = default;
    TControlEstado(const TControlEstado&) = delete;
    TControlEstado& operator=(const TControlEstado&) = delete;

    bool IsCalculado() const { return calculado; }

    bool IsDinamico() const { return dinamico; }

    bool IsConcentracion() const { return concentracion; }

    bool IsEdad() const { return edad; }

    // Hay resultados y el último cálculo fue estático.
    bool IsEstatico() const { return calculado && !dinamico; }

private:
    friend class TControlVariable;

    bool calculado = false;
    bool dinamico = false;
    bool concentracion = false;
    bool edad = false;
};
