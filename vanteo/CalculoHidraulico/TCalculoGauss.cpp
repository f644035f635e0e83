#include "CalculoHidraulico/TCalculoGauss.h"

#include "CalculoHidraulico/TCalculoDisperso.h"
#include "Comun/Excepciones.h"

void TCalculoGauss::ComprobarTamano(int nn) const
{
    ComprobarRedPequena("GAUSS", nn, kMaximoNudos);
}

void TCalculoGauss::Dimensionar()
{
    TGenericCalculoGradiente::Dimensionar();
    A = TMatriz(NN, NN);
    B = TMatriz(NN, NN);
}

void TCalculoGauss::Reiniciar()
{
    TGenericCalculoGradiente::Reiniciar();
    A.Cero();
    B.Cero();
}

// A := 0 y cada arco suma D a la diagonal de sus nudos y resta D fuera de ella
// (un arco con los dos extremos en el mismo nudo no aporta).
void TCalculoGauss::Ensamblar()
{
    TGenericCalculoGradiente::Ensamblar();
    A.Cero();
    for (std::size_t i = 0; i < D.size(); ++i)
    {
        const int s = indices.ini[i];
        const int e = indices.fin[i];
        if (s >= 0 && s == e)
        {
            continue;
        }
        if (s >= 0)
        {
            A(s, s) += D[i];
        }
        if (e >= 0)
        {
            A(e, e) += D[i];
        }
        if (s >= 0 && e >= 0)
        {
            A(s, e) -= D[i];
            A(e, s) -= D[i];
        }
    }
}

void TCalculoGauss::CalcularNextH()
{
    SumarEmisores();
    for (int j = 0; j < NN; ++j)
    {
        if (E[static_cast<std::size_t>(j)] != 0.0)
        {
            A(j, j) += E[static_cast<std::size_t>(j)];
        }
    }
    B.Invertir(A); // A queda destruida; se vuelve a ensamblar en cada pasada
    B.Escalar(-1.0);
    Resolver();
}

// Con la inversa de la pasada guardada en B, otro F sólo pide H = B·F.
bool TCalculoGauss::ResolverOtraVez()
{
    Resolver();
    return true;
}

// H := B·F, B = −A⁻¹.
void TCalculoGauss::Resolver()
{
    for (int j = 0; j < NN; ++j)
    {
        const auto fila = B.Fila(j);
        double h = 0.0;
        for (int k = 0; k < NN; ++k)
        {
            h += fila[static_cast<std::size_t>(k)] * F[static_cast<std::size_t>(k)];
        }
        H[static_cast<std::size_t>(j)] = h;
    }
}
