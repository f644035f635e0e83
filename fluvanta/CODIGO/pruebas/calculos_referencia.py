#!/usr/bin/env python3
"""Cálculo independiente de los ejemplos de Fluvanta.

Resuelve cada ejemplo con métodos distintos a los del programa (bisección sobre
la ecuación de energía en lugar de búsquedas por pasos) para fijar los valores
que comprueban las pruebas de ventanas. Ejecutar: python3 calculos_referencia.py
"""
import math

DOS_G = 19.612
PA_A_M = 0.000101978380583316


def biseccion(fun, a, b, tol=1e-14, pasos=300):
    fa = fun(a)
    for _ in range(pasos):
        m = 0.5 * (a + b)
        fm = fun(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
        if b - a < tol * max(1.0, abs(a)):
            break
    return 0.5 * (a + b)


def colebrook(re, rel):
    # Raíz de 1/sqrt(f) + 2 log10(rel/3.7 + 2.51/(Re sqrt f)) = 0 por bisección en x = 1/sqrt(f)
    g = lambda x: x + 2 * math.log10(rel / 3.7 + 2.51 * x / re)
    x = biseccion(g, 1.0, 100.0)
    return 1 / x**2


def velocidad_ec23(rho, mu, ks, L, hf, D):
    s = math.sqrt(DOS_G * D * hf / L)
    return -2 * s * math.log10(2.51 * (mu / rho) * math.sqrt(L) / (D * math.sqrt(DOS_G * D * hf)) + ks / (3.7 * D))


def comprobacion(D, ks, L, km, dH, rho, mu):
    # hf + km V(hf)^2/2g = dH, por bisección en hf
    fun = lambda hf: hf + km * velocidad_ec23(rho, mu, ks, L, hf, D) ** 2 / DOS_G - dH
    hf = biseccion(fun, 1e-12, dH)
    V = velocidad_ec23(rho, mu, ks, L, hf, D)
    Q = V * math.pi * D * D / 4
    return Q, V, V * D * rho / mu, hf, km * V * V / DOS_G


def ejemplo_2_1():
    rho, mu = 998.2, 0.001005
    Q, V, Re, hf, hm = comprobacion(0.293, 1.5e-6, 730, 11.8, 43.5, rho, mu)
    print(f"Ejemplo 2.1: Q={Q*1000:.6f} L/s V={V:.6f} Re={Re:.2f} hf={hf:.6f} hm={hm:.6f}")


def ejemplo_2_2_potencia():
    rho, mu = 999.1, 0.00114
    D, ks, L, km, Q = 0.15, 1.5e-6, 970, 9.4, 0.042
    V = Q / (math.pi * D * D / 4)
    Re = V * D * rho / mu
    f = colebrook(Re, ks / D)
    hf = f * L / D * V * V / DOS_G
    hm = km * V * V / DOS_G
    Hb = 16 + hf + hm
    P = Q * rho * 9.806 * Hb
    print(f"Ejemplo 2.2 (potencia): Hb={Hb:.6f} P={P/1000:.6f} kW Re={Re:.2f} hf={hf:.6f} hm={hm:.6f} f={f:.8f}")


def ejemplo_2_2_factor():
    rho, mu = 999.1, 0.00114
    D, ks, Q = 0.15, 1.5e-6, 0.042
    nu = mu / rho
    Re = D * (Q / (math.pi * D * D / 4)) / nu
    f = colebrook(Re, ks / D)
    print(f"Ejemplo 2.2 (factor): nu={nu:.6e} Re={Re:.3f} ks/D={ks/D:.3e} f={f:.8f}")


def diseno(ks, L, km, dH, Qd, rho, mu):
    # Diámetro real: capacidad(D) = Qd, con capacidad por la comprobación
    cap = lambda D: comprobacion(D, ks, L, km, dH, rho, mu)[0] - Qd
    D = biseccion(cap, 0.01, 3.0)
    return D


def ejemplo_2_3():
    rho, mu = 999.3, 1.17e-3
    ks, L, km, dH, Qd = 1.5e-4, 150, 3.3, 2.2, 0.120
    D = diseno(ks, L, km, dH, Qd, rho, mu)
    V = Qd / (math.pi * D * D / 4)
    hm = km * V * V / DOS_G
    print(f"Ejemplo 2.3 (prog. 4): D real={D*1000:.5f} mm V={V:.6f} hf={dH-hm:.6f} hm={hm:.6f} Re={V*D*rho/mu:.2f}")
    Dc = 0.3
    Q, V, Re, hf, hm = comprobacion(Dc, ks, L, km, dH, rho, mu)
    print(f"   comercial 300 mm: Q={Q*1000:.6f} L/s V={V:.6f} Re={Re:.2f} hf={hf:.6f} hm={hm:.6f}")
    ks, L, km, dH, Qd = 1.5e-4, 17, 4.3, 2.2, 0.120
    D = diseno(ks, L, km, dH, Qd, rho, mu)
    V = Qd / (math.pi * D * D / 4)
    hm = km * V * V / DOS_G
    print(f"Ejemplo 2.3 (prog. 5): D real exacto={D*1000:.5f} mm V={V:.6f} hf={dH-hm:.6f} hm={hm:.6f}")
    for Dc in (0.25, 0.3):
        Q, V, Re, hf, hm = comprobacion(Dc, ks, L, km, dH, rho, mu)
        print(f"   comercial {Dc*1000:.0f} mm: Q={Q*1000:.6f} L/s V={V:.6f} Re={Re:.2f} hf={hf:.6f} hm={hm:.6f}")


def ejemplo_6_1():
    rho, mu = 999.1, 0.00114
    D, L, km, Q, H = 1.2, 2800, 16.4, 3.72, 32
    V = Q / (0.25 * math.pi * D * D)
    hm = km * V * V / 19.62
    hf = H - hm
    f = D * 19.62 * hf / (V * V * L)
    Re = V * D * rho / mu
    # ks despejada de Colebrook: 1/sqrt f = -2 log10(ks/(3.7D) + 2.51/(Re sqrt f))
    ks = 3.7 * D * (10 ** (-1 / (2 * math.sqrt(f))) - 2.51 / (Re * math.sqrt(f)))
    print(f"Ejemplo 6.1: V={V:.6f} hm={hm:.6f} hf={hf:.6f} f={f:.8f} Re={Re:.2f} ks={ks*1000:.6f} mm ks/D={ks/D:.6e}")


def ejemplo_4_4():
    rho, mu = 998.2, 0.001005
    D, L, ks, km = 0.5, 935.3, 0.00003, 437
    A, B, C, dz = -490.84, 71.592, 86.802, 37.1
    area = math.pi * D * D / 4

    def sistema(Q):
        V = Q / area
        f = colebrook(V * D * rho / mu, ks / D)
        return dz + f * L / D * V * V / DOS_G + km * V * V / DOS_G

    Q = biseccion(lambda q: sistema(q) - (A * q * q + B * q + C), 0.01, 2.0)
    V = Q / area
    f = colebrook(V * D * rho / mu, ks / D)
    print(f"Ejemplo 4.4: Q={Q*1000:.5f} L/s V={V:.6f} H={A*Q*Q+B*Q+C:.6f} hf={f*L/D*V*V/DOS_G:.6f} "
          f"hm={km*V*V/DOS_G:.6f} f={f:.6f}")


def punto_bomba(nombre, D, L, ks, km, dz, A, B, C, rho, mu, a, b):
    # Cruce de la curva de la bomba con la del sistema, por bisección en [a, b]
    area = math.pi * D * D / 4

    def factor(Q):
        Re = Q / area * D * rho / mu
        return 64 / Re if Re <= 2100 else colebrook(Re, ks / D)

    def sistema(Q):
        V = Q / area
        return dz + (factor(Q) * L / D + km) * V * V / DOS_G

    Q = biseccion(lambda q: sistema(q) - (A * q * q + B * q + C), a, b)
    V = Q / area
    print(f"Programa 7, {nombre}: Q={Q*1000:.5f} L/s H={A*Q*Q+B*Q+C:.5f} V={V:.6f} "
          f"hf={factor(Q)*L/D*V*V/DOS_G:.6f} hm={km*V*V/DOS_G:.6f}")


def bombas_programa_7():
    agua20 = (998.2, 0.001005)
    agua15 = (999.1, 0.00114)
    punto_bomba("pequeña", 0.05, 100, 5e-5, 2, 10, -400000, 0, 30, *agua15, 1e-9, math.sqrt(30 / 400000))
    punto_bomba("diminuta", 0.02, 30, 1.5e-6, 1, 3, -2e7, 0, 8, *agua20, 1e-9, math.sqrt(8 / 2e7))
    # Curva con joroba: en caudal nulo da menos que el desnivel
    punto_bomba("joroba", 0.05, 50, 1.5e-6, 1, 7, -1e6, 4000, 5, *agua20, 0.002, 0.0045)
    punto_bomba("grande", 1.0, 2000, 1e-4, 5, 40, -10, 0, 80, *agua20, 1e-9, math.sqrt(8))


if __name__ == "__main__":
    ejemplo_2_1()
    ejemplo_2_2_potencia()
    ejemplo_2_2_factor()
    ejemplo_2_3()
    ejemplo_6_1()
    ejemplo_4_4()
    bombas_programa_7()
