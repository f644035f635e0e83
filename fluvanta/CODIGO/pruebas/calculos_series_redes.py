#!/usr/bin/env python3
"""Cálculo independiente de los ejemplos de series, paralelos y redes abiertas.

Métodos distintos a los del programa: el factor de fricción se resuelve por
bisección, el caudal de una tubería para una pérdida dada por bisección sobre
la ecuación de energía, los sistemas en paralelo por bisección sobre la pérdida
común y las redes abiertas por Newton completo (jacobiano numérico) sobre todas
las cabezas a la vez, en lugar de correcciones nodo a nodo.
Ejecutar: python3 calculos_series_redes.py
"""
import math

DOS_G = 19.612
PA_A_M = 0.000101978380583316
LISTA_MM = [20, 25, 50, 60, 75, 100, 150, 200, 250, 300, 350, 400, 450, 500, 600, 750, 900,
            1050, 1200, 1500, 1800]
LISTA = [d / 1000 for d in LISTA_MM]


def biseccion(fun, a, b, pasos=300):
    fa = fun(a)
    for _ in range(pasos):
        m = 0.5 * (a + b)
        fm = fun(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return 0.5 * (a + b)


def factor(D, ks, Re):
    if Re < 2000:
        return 64 / Re
    if Re <= 4000:
        # Interpolación cúbica de la zona de transición (igual a la del programa).
        E = ks / D / 3.7
        Y3 = -0.86859 * math.log(E + 5.74 / 4000 ** 0.9)
        FA = Y3 ** -2
        FB = FA * (2 - 0.00514215 / ((E + 5.74 / Re ** 0.9) * Y3))
        R = Re / 2000
        return (7 * FA - FB) + R * ((0.128 - 17 * FA + 2.5 * FB) + R * ((-0.128 + 13 * FA - 2 * FB) + R * (0.032 - 3 * FA + 0.5 * FB)))
    g = lambda x: x + 2 * math.log10(ks / D / 3.7 + 2.51 * x / Re)
    return 1 / biseccion(g, 0.5, 200.0) ** 2


def perdida(Q, D, L, ks, km, nu):
    """Pérdida total (m) de una tubería con caudal Q >= 0."""
    if Q == 0:
        return 0.0
    V = Q / (math.pi * D * D / 4)
    return (km + factor(D, ks, V * D / nu) * L / D) * V * V / DOS_G


def caudal(h, D, L, ks, km, nu):
    """Caudal que pierde exactamente h (m) en la tubería, por bisección."""
    if h <= 0:
        return 0.0
    return biseccion(lambda Q: perdida(Q, D, L, ks, km, nu) - h, 0.0, 100.0)


def caudal_ec23(h, D, L, ks, km, rho, mu):
    # Como caudal() pero con la fricción de Colebrook en todo el rango (la
    # comprobación de una tubería usa la ecuación 2.3, sin régimen laminar).
    nu = mu / rho
    def fric(Q):
        V = Q / (math.pi * D * D / 4)
        Re = V * D / nu
        g = lambda x: x + 2 * math.log10(ks / D / 3.7 + 2.51 * x / Re)
        f = 1 / biseccion(g, 0.5, 200.0) ** 2
        return (km + f * L / D) * V * V / DOS_G
    return biseccion(lambda Q: fric(Q) - h, 1e-12, 100.0)


def menor_de_lista(Q, H, L, ks, km, nu, lista=LISTA):
    for D in lista:
        if perdida(Q, D, L, ks, km, nu) <= H:
            return D
    return None


def ejemplo_5_1():
    nu = 0.00114 / 999.1
    tubos = [(423, 0.6, 0.0003, 4.2, 0.060), (174, 0.5, 1.5e-6, 3.4, 0.074),
             (373, 0.3, 1.5e-6, 5.3, 0.060), (121, 0.25, 1.5e-6, 7.5, 0.0)]
    def total(Q1):
        s, Q = 0.0, Q1
        for L, D, ks, km, q in tubos:
            s += perdida(Q, D, L, ks, km, nu)
            Q -= q
        return s
    Q1 = biseccion(lambda Q: total(Q) - 28.5, 0.2, 2.0)
    Qs = [Q1, Q1 - 0.060, Q1 - 0.134, Q1 - 0.194]
    print("Ejemplo 5.1 (serie, comprobación) Q L/s:", [round(q * 1000, 4) for q in Qs])


def ejemplo_5_6_serie():
    rho, mu = 999.1, 0.00114
    nu = mu / rho
    Q2, Q1 = 0.087, 0.087 + 0.094
    s = perdida(Q1, 0.2, 184, 0.000046, 7.1, nu) + perdida(Q2, 0.15, 393, 1.5e-6, 11.2, nu)
    Hb = 31.7 + s
    P = rho * Q1 * 9.806 * Hb / 0.75 / 1000
    print(f"Ejemplo 5.6 (serie, potencia): Hb={Hb:.6f} m P={P:.6f} kW")


def ejemplo_5_3():
    nu = 0.00114 / 999.1
    H = 35.843
    tubos = [(350, 1.5e-6, 7.9), (123, 1.5e-6, 3.3), (174, 1.5e-6, 3.5)]
    Q = [0.1573, 0.1122, 0.0732]
    LT = sum(t[0] for t in tubos)
    D = [menor_de_lista(Q[i], H * tubos[i][0] / LT, tubos[i][0], tubos[i][1], tubos[i][2], nu)
         for i in range(3)]
    def fricc(i):
        L, ks, km = tubos[i]
        V = Q[i] / (math.pi * D[i] ** 2 / 4)
        return factor(D[i], ks, V * D[i] / nu) * L / D[i] * V * V / DOS_G, km * V * V / DOS_G
    hs = [fricc(i) for i in range(3)]
    s = H - sum(a + b for a, b in hs)
    print("Ejemplo 5.3 primera pasada D mm:", [d * 1000 for d in D], "sobrante", round(s, 6))
    for j in range(3):
        L, ks, km = tubos[j]
        Dn = menor_de_lista(Q[j], s + hs[j][0], L, ks, km, nu)
        if Dn != D[j]:
            D[j] = Dn
            hs[j] = fricc(j)
            s = H - sum(a + b for a, b in hs)
    print("Ejemplo 5.3 (serie, diseño) D mm:", [round(d * 1000, 6) for d in D], "sobrante", round(s, 6))


def ejemplo_2_3_dos_diametros():
    rho, mu = 999.3, 1.17e-3
    nu = mu / rho
    ks, L, km, H, Q = 1.5e-4, 150, 3.3, 2.2, 0.12
    # Diámetro continuo: pérdida (Colebrook en todo el rango) igual a H.
    def perdida_ec23(D):
        V = Q / (math.pi * D * D / 4)
        Re = V * D / nu
        f = 1 / biseccion(lambda x: x + 2 * math.log10(ks / D / 3.7 + 2.51 * x / Re), 0.5, 200.0) ** 2
        return (km + f * L / D) * V * V / DOS_G
    Dc = biseccion(lambda D: H - perdida_ec23(D), 0.05, 2.0)
    D1 = min(d for d in LISTA if d >= Dc)
    D2 = max(d for d in LISTA if d < D1)
    b = lambda L1: perdida(Q, D1, L1, ks, km * L1 / L, nu) + perdida(Q, D2, L - L1, ks, km * (L - L1) / L, nu) - H
    L1 = biseccion(b, 0.0, L)
    print(f"Ejemplo 2.3 (dos diámetros): Dcontinuo={Dc*1000:.4f} mm D1={D1*1000} D2={D2*1000} L1={L1:.6f} L2={L-L1:.6f}")


def ejemplo_5_5():
    rho, mu = 998.2, 0.001005
    Qs = [caudal_ec23(26.4, 0.2, 627, 1.5e-6, 10.6, rho, mu), caudal_ec23(26.4, 0.3, 627, 3e-5, 10.6, rho, mu)]
    print("Ejemplo 5.5 (paralelo, comprobación) Q L/s:", [round(q * 1000, 5) for q in Qs])


def ejemplo_5_6_paralelo():
    rho, mu = 860, 7.19e-3
    nu = mu / rho
    H1 = 875 * 0.101978380583316 * 9806 / (rho * 9.806)
    tubos = [(278, 0.45, 0.046e-3, 7.7), (312, 0.3, 0.046e-3, 9.4), (312, 0.3, 0.046e-3, 9.4)]
    QT = 0.46
    # La primera con la fórmula de pérdidas; las demás con la ecuación 2.3.
    def suma(h):
        return caudal(h, tubos[0][1], tubos[0][0], tubos[0][2], tubos[0][3], nu) + sum(
            caudal_ec23(h, D, L, ks, km, rho, mu) for L, D, ks, km in tubos[1:])
    h = biseccion(lambda h: suma(h) - QT, 1e-6, H1)
    Qs = [caudal(h, tubos[0][1], tubos[0][0], tubos[0][2], tubos[0][3], nu)] + [
        caudal_ec23(h, D, L, ks, km, rho, mu) for L, D, ks, km in tubos[1:]]
    H2 = H1 - h
    print(f"Ejemplo 5.6 (paralelo, potencia): H1={H1:.6f} Q L/s={[round(q*1000,4) for q in Qs]} H2={H2:.6f} m p={H2*rho*9.806/1000:.6f} kPa")


def ejemplo_5_7():
    rho, mu = 999.1, 0.00114
    nu = mu / rho
    H1 = 2.7 * 9806 / (rho * 9.806)
    H2 = 0.5 * 9806 / (rho * 9.806)
    QT, Qa = 0.2242, 0.1385
    Dn = menor_de_lista(QT - Qa, H1 - H2, 150, 1.5e-6, 3.3, nu)
    def suma(h):
        return caudal(h, Dn, 150, 1.5e-6, 3.3, nu) + caudal_ec23(h, 0.3, 150, 1.5e-4, 3.3, rho, mu)
    h = biseccion(lambda h: suma(h) - QT, 1e-6, 10)
    Qn = caudal(h, Dn, 150, 1.5e-6, 3.3, nu)
    print(f"Ejemplo 5.7 (paralelo, diseño): Dn={Dn*1000} mm Qn={Qn*1000:.5f} Qe={(QT-Qn)*1000:.5f} L/s H2={H1-h:.6f} m")


def resolver_red(nodos, tubos_emb, tubos_nod, nu, D_emb, D_nod):
    """Newton completo sobre las cabezas de los nodos.

    nodos: [(embalses, q, H0)], tubos_emb: [(L, ks, km, Hemb)], tubos_nod: [(a, b, L, ks, km)].
    """
    n = len(nodos)
    duenos = [k for k in range(n) for _ in range(nodos[k][0])]
    def q_signado(dh, D, L, ks, km):
        return math.copysign(caudal(abs(dh), D, L, ks, km, nu), dh)
    def residuos(H):
        r = [-nodos[k][1] for k in range(n)]
        for i, (L, ks, km, He) in enumerate(tubos_emb):
            r[duenos[i]] += q_signado(He - H[duenos[i]], D_emb[i], L, ks, km)
        for i, (a, b, L, ks, km) in enumerate(tubos_nod):
            Q = q_signado(H[b] - H[a], D_nod[i], L, ks, km)
            r[a] += Q
            r[b] -= Q
        return r
    H = [nd[2] for nd in nodos]
    for _ in range(100):
        F = residuos(H)
        J = []
        for j in range(n):
            Hp = H[:]
            Hp[j] += 1e-6
            Fp = residuos(Hp)
            J.append([(Fp[i] - F[i]) / 1e-6 for i in range(n)])
        J = [[J[j][i] for j in range(n)] for i in range(n)]  # J[i][j] = dF_i/dH_j
        # Eliminación de Gauss con pivoteo parcial
        A = [J[i][:] + [-F[i]] for i in range(n)]
        for c in range(n):
            p = max(range(c, n), key=lambda i: abs(A[i][c]))
            A[c], A[p] = A[p], A[c]
            for i in range(c + 1, n):
                m = A[i][c] / A[c][c]
                for j in range(c, n + 1):
                    A[i][j] -= m * A[c][j]
        x = [0.0] * n
        for i in reversed(range(n)):
            x[i] = (A[i][n] - sum(A[i][j] * x[j] for j in range(i + 1, n))) / A[i][i]
        H = [H[i] + x[i] for i in range(n)]
        if max(abs(v) for v in x) < 1e-10:
            break
    Qemb = [q_signado(tubos_emb[i][3] - H[duenos[i]], D_emb[i], *tubos_emb[i][:3]) for i in range(len(tubos_emb))]
    Qnod = [q_signado(H[b] - H[a], D_nod[i], L, ks, km) for i, (a, b, L, ks, km) in enumerate(tubos_nod)]
    return H, Qemb, Qnod


def disenar_red(nodos, tubos_emb, tubos_nod, nu, demandas_emb, demandas_nod):
    """Punto fijo: cabezas por Newton con los diámetros; diámetros por la menor
    pérdida de lista con su caudal demandado y su desnivel."""
    n = len(nodos)
    duenos = [k for k in range(n) for _ in range(nodos[k][0])]
    D_emb = [LISTA[0]] * len(tubos_emb)
    D_nod = [LISTA[0]] * len(tubos_nod)
    H = [nd[2] for nd in nodos]
    for _ in range(50):
        nuevo_emb = [menor_de_lista(demandas_emb[i], abs(tubos_emb[i][3] - H[duenos[i]]), *tubos_emb[i][:3], nu)
                     for i in range(len(tubos_emb))]
        nuevo_nod = [menor_de_lista(demandas_nod[i], abs(H[b] - H[a]), L, ks, km, nu)
                     for i, (a, b, L, ks, km) in enumerate(tubos_nod)]
        if nuevo_emb == D_emb and nuevo_nod == D_nod:
            break
        D_emb, D_nod = nuevo_emb, nuevo_nod
        H, _, _ = resolver_red([(e, q, h) for (e, q, _), h in zip(nodos, H)], tubos_emb, tubos_nod, nu, D_emb, D_nod)
    H, Qe, Qn = resolver_red([(e, q, h) for (e, q, _), h in zip(nodos, H)], tubos_emb, tubos_nod, nu, D_emb, D_nod)
    return H, D_emb, D_nod, Qe, Qn


def costo(longitudes, Ds, b=0.015, a=1.46):
    return sum(b * L * (1000 * D) ** a for L, D in zip(longitudes, Ds))


def ejemplo_6_1():
    nu = 0.001005 / 998.2
    nodos = [(3, 0.120, 35), (2, 0.100, 20)]
    emb = [(800, 0.03e-3, 0, 43), (600, 0.03e-3, 0, 34), (700, 0.03e-3, 0, 30), (300, 0.03e-3, 0, 12), (200, 0.03e-3, 0, 0)]
    D_emb = [0.45, 0.15, 0.15, 0.15, 0.15]
    nod = [(0, 1, 550, 0.03e-3, 0)]
    H, Qe, Qn = resolver_red(nodos, emb, nod, nu, D_emb, [0.3])
    print("Ejemplo 6.1 (red abierta, comprobación) H:", [round(h, 5) for h in H],
          "Q emb L/s:", [round(q * 1000, 4) for q in Qe], "Q 1-2:", [round(q * 1000, 4) for q in Qn])


def ejemplo_6_2():
    nu = 0.00114 / 999.1
    nodos = [(3, 0.0, 120), (2, 0.0, 75)]
    emb = [(1300, 0.0003, 3.7, 150), (760, 0.0003, 2.5, 90), (540, 0.0003, 2.2, 70), (1150, 0.0003, 4.2, 55), (1350, 0.0005, 5.0, 38)]
    dem_emb = [1.015, 0.310, 0.120, 0.330, 0.255]
    nod = [(0, 1, 2360, 0.0005, 4.5)]
    dem_nod = [0.585]
    H, De, Dn, Qe, Qn = disenar_red(nodos, emb, nod, nu, dem_emb, dem_nod)
    c = costo([t[0] for t in emb], De) + costo([t[2] for t in nod], Dn)
    print("Ejemplo 6.2 (red abierta, diseño) H:", [round(h, 5) for h in H], "D emb mm:", [d * 1000 for d in De],
          "D 1-2 mm:", [d * 1000 for d in Dn], "Q emb L/s:", [round(q * 1000, 3) for q in Qe],
          "Q 1-2:", [round(q * 1000, 3) for q in Qn], f"costo={c:.4f}")


# Red propia de 7 nodos, 6 tuberías entre nodos y 6 a embalses (12 tuberías):
#           E8(100 m)
#            |
#   E9(60)--1---2---3--E10(40)
#           |   |
#           4   5--E11(45)
#           |   |
#   E12(30)-6   7--E13(35)
NODOS_PROPIA = [(2, 0.020, 80), (0, 0.015, 70), (1, 0.010, 60), (0, 0.025, 65), (1, 0.010, 55), (1, 0.015, 50), (1, 0.010, 45)]
EMB_PROPIA = [  # (D, L, ks, km, H embalse, caudal demandado)
    (0.6, 1200, 0.0001, 2.0, 100, 0.280), (0.2, 400, 0.0001, 1.0, 60, 0.030),
    (0.25, 500, 0.0001, 1.5, 40, 0.040), (0.2, 600, 0.0001, 1.2, 45, 0.035),
    (0.2, 700, 0.0001, 0.8, 30, 0.045), (0.15, 350, 0.0001, 1.1, 35, 0.025)]
NOD_PROPIA = [  # (a, b, D, L, ks, km) con nodos desde 1
    (1, 2, 0.45, 900, 0.0001, 1.0), (2, 3, 0.3, 650, 0.0001, 0.5), (1, 4, 0.3, 800, 0.0001, 0.7),
    (2, 5, 0.35, 700, 0.0001, 0.6), (4, 6, 0.3, 500, 0.0001, 0.4), (5, 7, 0.2, 450, 0.0001, 0.9)]


def red_propia():
    nu = 0.00114 / 999.1
    emb = [(L, ks, km, He) for D, L, ks, km, He, _ in EMB_PROPIA]
    nod = [(a - 1, b - 1, L, ks, km) for a, b, D, L, ks, km in NOD_PROPIA]
    H, Qe, Qn = resolver_red(NODOS_PROPIA, emb, nod, nu, [t[0] for t in EMB_PROPIA], [t[2] for t in NOD_PROPIA])
    print("Red propia (comprobación) H:", [round(h, 5) for h in H])
    print("   Q emb L/s:", [round(q * 1000, 4) for q in Qe], "Q nodos L/s:", [round(q * 1000, 4) for q in Qn])
    # Diseño: demandas de los embalses receptores; el alimentador y las tuberías entre nodos
    # llevan lo que sale aguas abajo (laterales incluidos).
    dem = [t[5] for t in EMB_PROPIA]
    dem_nod = [0.015 + 0.010 + 0.040 + 0.010 + 0.035 + 0.010 + 0.025,  # 1-2: nodos 2,3,5,7
               0.010 + 0.040, 0.025 + 0.015 + 0.045, 0.010 + 0.035 + 0.010 + 0.025, 0.015 + 0.045, 0.010 + 0.025]
    print("   demandas entre nodos L/s:", [round(q * 1000, 3) for q in dem_nod], "alimentador:",
          round((sum(dem[1:]) + sum(n[1] for n in NODOS_PROPIA)) * 1000, 3))
    H, De, Dn, Qe, Qn = disenar_red(NODOS_PROPIA, emb, nod, nu, dem, dem_nod)
    c = costo([t[0] for t in emb], De) + costo([t[2] for t in nod], Dn)
    print("Red propia (diseño) H:", [round(h, 5) for h in H], "D emb mm:", [round(d * 1000) for d in De],
          "D nodos mm:", [round(d * 1000) for d in Dn], f"costo={c:.4f}")
    print("   Q emb L/s:", [round(q * 1000, 3) for q in Qe], "Q nodos L/s:", [round(q * 1000, 3) for q in Qn])


if __name__ == "__main__":
    ejemplo_5_1()
    ejemplo_5_6_serie()
    ejemplo_5_3()
    ejemplo_2_3_dos_diametros()
    ejemplo_5_5()
    ejemplo_5_6_paralelo()
    ejemplo_5_7()
    ejemplo_6_1()
    ejemplo_6_2()
    red_propia()
