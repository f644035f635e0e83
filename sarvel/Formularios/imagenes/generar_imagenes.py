#!/usr/bin/env python3
"""Dibuja las imágenes de las ventanas de Sarvel (presentación y esquema de la
red) como PNG, sin bibliotecas externas. Se ejecuta a mano; los PNG se guardan
en el repositorio."""
import math
import struct
import zlib


class Lienzo:
    def __init__(self, ancho, alto, fondo):
        self.w, self.h = ancho, alto
        self.p = [list(fondo) for _ in range(ancho * alto)]

    def punto(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y * self.w + x] = list(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.p[y * self.w + x] = list(c)

    def circulo(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.punto(x, y, c)

    def linea(self, x0, y0, x1, y1, c, grosor=1):
        pasos = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(pasos + 1):
            t = i / pasos
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if grosor <= 1:
                self.punto(x, y, c)
            else:
                self.circulo(x, y, grosor / 2, c)

    def guardar(self, nombre):
        filas = b"".join(b"\x00" + bytes(v for px in self.p[y * self.w:(y + 1) * self.w] for v in px)
                         for y in range(self.h))

        def bloque(tipo, datos):
            return (struct.pack(">I", len(datos)) + tipo + datos
                    + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF))

        with open(nombre, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(bloque(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(bloque(b"IDAT", zlib.compress(filas, 9)))
            f.write(bloque(b"IEND", b""))


def presentacion():
    L = Lienzo(360, 170, (235, 244, 255))
    for y in range(70, 170):  # terreno en pendiente
        verde = (90 + (y - 70) // 2, 150 + (y - 70) // 3, 70)
        L.rect(0, y, 360, y + 1, verde)
    L.linea(30, 80, 30, 160, (200, 30, 30), 4)  # múltiple
    for i in range(8):
        y = 85 + i * 10
        L.linea(30, y, 340, y - 8, (20, 60, 200), 2)  # laterales
        for k in range(9):
            x = 60 + k * 32
            L.circulo(x, y - (x - 30) * 8 / 310, 2.2, (20, 30, 120))
    L.circulo(30, 80, 7, (200, 30, 30))  # regulador de presión
    for k in range(5):  # gotas
        x = 80 + k * 60
        L.circulo(x, 40, 6, (40, 120, 230))
        for d in range(8):
            L.linea(x - 6 + d * 1.5, 40 - d * 1.2, x, 26, (40, 120, 230), 2)
    L.guardar("presentacion.png")


def red():
    L = Lienzo(260, 120, (255, 255, 255))
    nodos = [(20, 60), (90, 60), (160, 30), (160, 90), (230, 20), (230, 45), (230, 80), (230, 105)]
    tubos = [(0, 1), (1, 2), (1, 3), (2, 4), (2, 5), (3, 6), (3, 7)]
    for a, b in tubos:
        L.linea(*nodos[a], *nodos[b], (20, 60, 220), 3)
    L.circulo(*nodos[0], 7, (220, 30, 30))
    for n in nodos[1:4]:
        L.circulo(*n, 5, (240, 210, 20))
    for x, y in nodos[4:]:
        L.rect(x - 6, y - 3, x + 6, y + 3, (20, 60, 220))
    L.guardar("red.png")


presentacion()
red()
