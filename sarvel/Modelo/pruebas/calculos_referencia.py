#!/usr/bin/env python3
"""Cálculo independiente de los valores que comprueban las pruebas de Sarvel.

El factor de fricción se resuelve por bisección sobre Colebrook-White (no por
sustituciones), cada lateral se ajusta a la cabeza del múltiple con una
bisección llevada al límite de la precisión (no con la tolerancia de 0,01 m del
programa) y la red se recorre con caminos explícitos. Ejecutar:
    python3 calculos_referencia.py
"""
import math

DOS_G = 19.62
PULGADA = 0.0254
NOMINALES = [2, 2.5, 3, 4, 6, 8, 10, 12, 14, 18, 20, 24, 30, 36, 42, 48, 60, 72]
NU_15 = 1.141e-6  # m²/s, agua a 15 °C (tabla cada 5 °C)


def biseccion(fun, a, b, pasos=200):
    fa = fun(a)
    for _ in range(pasos):
        m = 0.5 * (a + b)
        fm = fun(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return 0.5 * (a + b)


def friccion(D, ks, Re):
    if Re < 2000:
        return 64 / Re
    g = lambda x: x + 2 * math.log10(ks / (3.7 * D) + 2.51 * x / Re)
    x = biseccion(g, 1.0, 100.0)
    return 1 / x**2


def perdida(D, ks, L, Q, nu, km=0.0):
    if Q == 0:
        return 0.0
    V = Q / (math.pi * D * D / 4)
    f = friccion(D, ks, V * D / nu)
    return V * V * (f * L / D + km) / DOS_G


# ---------------------------------------------------------------- emisores
def datos_generales(Qm=10.0, Hm=15.0, x=0.5, ne=2, CU=0.9, CV=0.05):
    k = Qm / Hm**x
    qmin = Qm * CU / (1 - 1.27 * CV / math.sqrt(ne))
    hmin = (qmin / k) ** (1 / x)
    return k, qmin, hmin


# ---------------------------------------------------------------- laterales
def lateral(nodos, D, ks, fin, k, x, ne, nu):
    """nodos: [(X, Y, Z)], el 0 es el origen. Devuelve (Q, cabezas)."""
    h = [0.0] * len(nodos)
    h[-1] = fin
    Q, qe = 0.0, 0.0
    for i in range(len(nodos) - 1, 0, -1):
        if h[i] > 0:
            qe = ne * k * h[i] ** x
        Q += qe / 3.6e6
        L = math.dist(nodos[i], nodos[i - 1])
        h[i - 1] = h[i] + perdida(D / 1000, ks / 1000, L, Q, nu) + nodos[i][2] - nodos[i - 1][2]
    return Q, h


def ajustar(nodos, D, ks, H0, k, x, ne, nu):
    e = biseccion(lambda e: lateral(nodos, D, ks, e, k, x, ne, nu)[1][0] - H0, 0.0, 1000.0, 80)
    return lateral(nodos, D, ks, e, k, x, ne, nu)


def submodulo(origen, Dm, ksm, laterales, fin, k, x, ne, nu):
    """laterales: [(nodos, D, ks)]. Devuelve (Q, H, cabezas por lateral)."""
    H, Qm = None, 0.0
    cabezas = [None] * len(laterales)
    for j in range(len(laterales) - 1, -1, -1):
        nodos, D, ks = laterales[j]
        if H is None:
            Ql, h = lateral(nodos, D, ks, fin, k, x, ne, nu)
            H = h[0]
        else:
            Ql, h = ajustar(nodos, D, ks, H, k, x, ne, nu)
        cabezas[j] = h
        Qm += Ql
        anterior = laterales[j - 1][0][0] if j > 0 else origen
        L = math.dist(nodos[0], anterior)
        H += perdida(Dm / 1000, ksm / 1000, L, Qm, nu) + nodos[0][2] - anterior[2]
    return Qm, H, cabezas


def generar(origen, c, b, N, P, theta, D, ks):
    X, Y, Z = origen
    n = round(P / N)  # round de Python: empates al par
    t = math.radians(theta)
    laterales = []
    for u in range(1, N + 1):
        v = c * u if u % 2 else c * (u - 1)
        Xu, Yu = X + math.cos(t) * v, Y + math.sin(t) * v
        s = (-1) ** u
        nodos = [(Xu, Yu, Z)] + [(Xu - s * b * i * math.sin(t), Yu + s * b * i * math.cos(t), Z)
                                 for i in range(1, n + 1)]
        laterales.append((nodos, D, ks))
    return laterales


# ---------------------------------------------------------------- red
def disenar_diametro(H, L, ks, km, Qd, nu):
    for p in NOMINALES:
        D = p * PULGADA
        A = math.pi * D * D / 4
        V = Qd / A
        hm = V * V * km / DOS_G
        if hm < H:
            hf = H - hm
            s = math.sqrt(DOS_G * D * hf / L)
            Vc = -2 * s * math.log10(ks / (3.7 * D) + 2.51 * nu / (D * s))
            if Vc * A >= Qd:
                return p
    return None


def red_ejemplo():
    """Fuente (nodo 1), unión (nodo 2) y dos submódulos (posiciones 3 y 4)."""
    nu = NU_15
    xyz = {1: (0.0, 0.0, 0.0), 2: (300.0, 0.0, 2.0), 3: (400.0, 80.0, 5.0), 4: (380.0, -60.0, 1.0)}
    req = {3: (25.0, 0.004), 4: (25.0, 0.0025)}  # H (m), Q (m³/s) de cada submódulo
    tubos = [(1, 2, 0.0015, 0.0), (2, 3, 0.0015, 2.0), (2, 4, 0.0015, 0.0)]  # desde, hasta, ks mm, Km
    Hb = 45.0
    padre = {2: 1, 3: 2, 4: 2}
    Q = {0: req[3][1] + req[4][1], 1: req[3][1], 2: req[4][1]}
    L = [math.dist(xyz[a], xyz[b]) for a, b, _, _ in tubos]
    lgh1 = xyz[1][2] + Hb

    def distancia(n):
        d = 0.0
        while n != 1:
            t = [i for i, tb in enumerate(tubos) if tb[1] == n][0]
            d += L[t]
            n = padre[n]
        return d

    lgh = {1: lgh1}
    for t in (3, 4):
        s = (lgh1 - (req[t][0] + xyz[t][2])) / distancia(t)
        n = t
        while n != 1:
            lgh[n] = lgh1 - s * distancia(n)
            n = padre[n]
    diam = []
    for i, (a, b, ks, km) in enumerate(tubos):
        diam.append(disenar_diametro(abs(lgh[a] - lgh[b]), L[i], ks / 1000, km, Q[i], nu))

    def cabezas(diam):
        h = {1: lgh1}
        for i, (a, b, ks, km) in enumerate(tubos):
            h[b] = h[a] - perdida(diam[i] * PULGADA, ks / 1000, L[i], Q[i], nu, km)
        return h

    for _ in range(2):
        for i in range(len(tubos)):
            viejo = diam[i]
            j = NOMINALES.index(viejo)
            diam[i] = NOMINALES[j - 1] if j > 0 else viejo
            h = cabezas(diam)
            if any(h[t] - xyz[t][2] < req[t][0] for t in (3, 4)):
                diam[i] = viejo
    h = cabezas(diam)
    print(f"Red de ejemplo (Hbomba = {Hb} m): longitudes {[round(x, 6) for x in L]}")
    print(f"  pendiente lineal: LGH2 = {lgh[2]:.6f} m")
    print(f"  diámetros preliminares y reducidos: {diam} pulg")
    print(f"  cabezas: " + ", ".join(f"LGH{n} = {h[n]:.6f}" for n in (2, 3, 4)))
    c = {t: req[t][0] + (lgh1 - h[t]) + xyz[t][2] - xyz[1][2] for t in (3, 4)}
    crit = max((3, 4), key=lambda t: (c[t], -t))
    print(f"  crítico: nodo {crit}, pérdidas {lgh1 - h[crit]:.6f} m, c = {c[crit]:.6f} m, "
          f"disminuir en {Hb - c[crit]:.6f} m")
    Qt = Q[0]
    print(f"  potencia actual {Qt * 9.81 * Hb:.6f} kW, óptima {Qt * 9.81 * c[crit]:.6f} kW")


def main():
    k, qmin, hmin = datos_generales()
    print(f"Datos por omisión: k = {k:.10f} (10/√15 = {10 / math.sqrt(15):.10f}), "
          f"qmin = {qmin:.6f} L/h, hmin = {hmin:.6f} m")
    print(f"Archivo versión 1: k = 2.5819889 da Hm = {(10 / 2.5819889) ** 2:.6f} m")

    lat = generar((0, 0, 0), 5, 5, 16, 400, 0, 25.4, 0.0015)
    print(f"Generación 16 x 400: {len(lat[0][0]) - 1} plantas por lateral; orígenes de los laterales "
          f"1-3: {[l[0][0] for l in lat[:3]]}; primera planta de 1 y 2: {lat[0][0][1]}, {lat[1][0][1]}")

    Q, H, cab = submodulo((0, 0, 0), 25.4, 0.0015, lat, hmin, k, 0.5, 2, NU_15)
    critico = min(min(h) for h in cab)
    print(f"Submódulo por omisión (plano): entrada Q = {Q * 1000:.6f} L/s, H = {H:.6f} m; "
          f"nodo crítico {critico:.6f} m (|hmin - l| = {abs(hmin - critico):.6f} <= 0.02: sin búsqueda)")

    # Lateral plano de 5 plantas cada 2 m: cabezas crecientes hacia la entrada.
    nodos = [(0, 0, 0)] + [(2.0 * i, 0, 0) for i in range(1, 6)]
    Ql, h = lateral(nodos, 16.0, 0.0015, 10.0, k, 0.5, 2, NU_15)
    print(f"Lateral plano de 5 plantas, fin 10 m: Q = {Ql * 3.6e6:.6f} L/h, h0 = {h[0]:.9f} m")
    red_ejemplo()


if __name__ == "__main__":
    main()
