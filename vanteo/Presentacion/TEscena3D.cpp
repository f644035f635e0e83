/*
 * Builds a 3D scene of the network for display and export: joints and sources as small octahedra,
 * tubes and contour lines as flat two-sided ribbons, labels, and an indexed color palette.
 * Construir converts coordinates to display units relative to the extension's minimum corner, with
 * height in the y component. NX, NY and NZ then map each axis to the range -1..1. Triangles refer
 * to colors by palette index. The texture is a strip of kTexelesPorColor texels per color, and
 * EscribirOBJ writes a mesh as OBJ text with one texture coordinate per palette entry. Large
 * inputs are thinned by taking one element in every k, and adelgazada records that thinning
 * happened.
 */
#include "Presentacion/TEscena3D.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TVariable.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TModeloMapa.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
// Medio alto de un nudo respecto a su medio lado: el eje de las alturas suele
// verse más corto que los horizontales.
constexpr double kAltoNudo = 1.6;

// Double-precision vector used for ribbon geometry before the result is stored as float.
struct TV3
{
    double x, y, z;
};

TV3 Restar(TV3 a, TV3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Cross product. In AgregarTramo it is taken with the up vector (0,1,0), which yields a horizontal
// direction perpendicular to the segment.
TV3 Cruz(TV3 a, TV3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Norma(TV3 a)
{
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

// Tomar uno de cada k elementos para no pasar de tope.
std::size_t Salto(std::size_t n, std::size_t tope)
{
    // Rounded-up ratio. Example: n = 250 and tope = 100 give (250+99)/100 = 3, so indices 0, 3, …,
    // 249 are taken, 84 elements. For n = 100 the step is 1 and nothing is skipped.
    return n <= tope ? 1 : (n + tope - 1) / tope;
}

TColor Cuantizado(TColor c)
{
    const TCanalesColor k = CanalesDeColor(c);
    const auto q = [](std::uint8_t v)
    {
        // Keeps the top three bits of each channel and sets the middle bit of the five dropped
        // ones, so each channel takes one of 8 values centred in its bin. Example: 0x47 becomes
        // 0x40 | 0x10 = 0x50. At most 512 colors remain.
        return static_cast<std::uint32_t>((v & 0xE0u) | 0x10u);
    };
    return ColorDeCanales(q(k.rojo), q(k.verde), q(k.azul));
}

void Numero(std::string& s, double v)
{
    char b[32];
    // Converted to float first, and to_chars with no format writes the shortest text that reads
    // back as the same float.
    const auto r = std::to_chars(b, b + sizeof b, static_cast<float>(v));
    s.append(b, r.ptr);
}

void Entero(std::string& s, std::uint64_t v)
{
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    s.append(b, r.ptr);
}
} // namespace

TEscena3D TEscena3D::Construir(const TRed& red,
                               const TControlVariable& variables,
                               const TExtension& extension,
                               const TModeloMapa& modelo,
                               const std::function<TColor(double)>& colorEscala,
                               const TAjustesMapa& ajustes,
                               TModo modo,
                               std::shared_ptr<const TSuperficie> superficie,
                               bool conSuperficie)
{
    TEscena3D e;
    e.modo = modo;
    e.transparencia = ajustes.transparencia;
    e.extension = extension;
    // A non-finite extension is replaced by the unit square, so the offsets and NX and NZ stay
    // finite.
    if (!e.extension.EsFinita())
    {
        e.extension = {0.0, 1.0, 0.0, 1.0};
    }
    // A zero width or length is replaced by 1 to avoid dividing by zero in NX and NZ.
    e.ancho = e.extension.Ancho() > 0.0 ? e.extension.Ancho() : 1.0;
    e.largo = e.extension.Alto() > 0.0 ? e.extension.Alto() : 1.0;
    const bool topografia = modo == TModo::Topografia;
    const double x0 = e.extension.xMin;
    const double y0 = e.extension.yMin;
    const TVariable& vx = variables.GetVariableMostrable("UNION", "X");
    const TVariable& vy = variables.GetVariableMostrable("UNION", "Y");
    const TVariable& vz = variables.GetVariableMostrable("UNION", "Z");
    const auto punto = [&](const TUnion& u)
    {
        // The height comes from Z only in topography mode and only when Z is finite; otherwise the
        // point lies at height 0. The horizontal coordinates are offsets from the extension's
        // minimum corner.
        const double z = topografia && std::isfinite(u.GetZ()) ? vz.ConvertirDeSI(u.GetZ()) : 0.0;
        return TPunto3D{vx.ConvertirDeSI(u.GetX()) - x0, z, vy.ConvertirDeSI(u.GetY()) - y0};
    };

    double hMin = 0.0;
    double hMax = 0.0;
    bool hay = false;
    // Tracks the minimum and maximum of finite heights. The first finite value sets both.
    const auto altura = [&](double h)
    {
        if (!std::isfinite(h))
        {
            return;
        }
        hMin = hay ? std::min(hMin, h) : h;
        hMax = hay ? std::max(hMax, h) : h;
        hay = true;
    };

    const int nn = red.GetCountNodos();
    e.nudos.reserve(static_cast<std::size_t>(nn));
    // The network's accessors are 1-based, while nudos is 0-based.
    for (int i = 1; i <= nn; ++i)
    {
        e.nudos.push_back(punto(*red.GetNodo(i)));
        altura(e.nudos.back().y);
    }
    const int nf = red.GetCountFuentes();
    e.fuentes.reserve(static_cast<std::size_t>(nf));
    for (int i = 1; i <= nf; ++i)
    {
        e.fuentes.push_back(punto(*red.GetFuente(i)));
        altura(e.fuentes.back().y);
    }

    // Los tubos siempre en el color de su fracción en la escala (valores
    // absolutos, como en el mapa).
    const int nt = red.GetCountTubos();
    {
        double vMin = 0.0;
        double vMax = 0.0;
        bool primero = true;
        for (int i = 1; i <= nt; ++i)
        {
            // The range covers the finite absolute values only. FraccionTubo then places each
            // tube's value within that range.
            const double v = std::fabs(modelo.GetValorTubo(i));
            if (std::isfinite(v))
            {
                vMin = primero ? v : std::min(vMin, v);
                vMax = primero ? v : std::max(vMax, v);
                primero = false;
            }
        }
        e.coloresTubos.resize(static_cast<std::size_t>(nt));
        for (int i = 1; i <= nt; ++i)
        {
            e.coloresTubos[i - 1] =
                colorEscala(TModeloMapa::FraccionTubo(modelo.GetValorTubo(i), vMin, vMax));
        }
    }

    // A surface is used only in Mapa mode. With conSuperficie it is kept in the scene and its grid
    // minimum and maximum widen the height range. Otherwise, if ajustes.superficie is set, contour
    // lines are drawn instead.
    const TSuperficie* s = modo == TModo::Mapa ? superficie.get() : nullptr;
    const bool curvas = s != nullptr && !conSuperficie && ajustes.superficie;
    if (s != nullptr && conSuperficie)
    {
        e.superficie = std::move(superficie);
        altura(s->GetRejilla().GetMinimo());
        altura(s->GetRejilla().GetMaximo());
    }
    if (curvas)
    {
        for (const TCurvaNivel& c : s->GetCurvas())
        {
            altura(c.nivel);
        }
    }
    e.alturaMin = hMin;
    // Ensures a span of at least 1 so NY never divides by zero. Example: all heights 10 give
    // 10..11. With no finite height at all, the range is 0..1.
    e.alturaMax = hMax - hMin >= 1.0 ? hMax : hMin + 1.0;

    // Paleta: los colores de nudos, fuentes, tubos y curvas.
    {
        std::vector<TColor> colores;
        colores.reserve(static_cast<std::size_t>(nn + nf + nt) + 64);
        for (int i = 1; i <= nn; ++i)
        {
            colores.push_back(modelo.GetColorNodo(i));
        }
        for (int i = 1; i <= nf; ++i)
        {
            colores.push_back(modelo.GetColorFuente(i));
        }
        colores.insert(colores.end(), e.coloresTubos.begin(), e.coloresTubos.end());
        if (curvas)
        {
            for (const TCurvaNivel& c : s->GetCurvas())
            {
                colores.push_back(c.color);
            }
        }
        // Sorting and removing duplicates leaves indicePaleta ordered by color, which the binary
        // search in IndiceColor relies on.
        std::sort(colores.begin(), colores.end());
        colores.erase(std::unique(colores.begin(), colores.end()), colores.end());
        // With too many distinct colors, every color is quantized. cuantizar makes IndiceColor
        // quantize its query the same way, so lookups still find the entry.
        if (colores.size() > kMaxColores)
        {
            e.cuantizar = true;
            for (TColor& c : colores)
            {
                c = Cuantizado(c);
            }
            std::sort(colores.begin(), colores.end());
            colores.erase(std::unique(colores.begin(), colores.end()), colores.end());
        }
        if (colores.empty())
        {
            // An empty palette gets one entry, so index 0 and ColorTexel's paleta.back() stay
            // valid.
            colores.push_back(0);
        }
        e.paleta = colores;
        e.indicePaleta.reserve(colores.size());
        for (std::size_t k = 0; k < colores.size(); ++k)
        {
            e.indicePaleta.emplace_back(colores[k], static_cast<std::uint32_t>(k));
        }
    }

    // Nudos y fuentes.
    {
        const std::size_t total = e.nudos.size() + e.fuentes.size();
        // Joints and sources are thinned together. The index runs through the joints first and
        // then the sources.
        const std::size_t salto = Salto(total, kMaxPuntosMalla);
        e.adelgazada = e.adelgazada || salto > 1;
        TMalla3D& m = e.mallaNudos;
        // The eight octant normals (±1,±1,±1)/√3 are shared by every octahedron in the mesh and
        // are produced in the order AgregarNudo's normal index assumes.
        const double k = 1.0 / std::sqrt(3.0);
        for (int sx : {-1, 1})
        {
            for (int sy : {-1, 1})
            {
                for (int sz : {-1, 1})
                {
                    m.normales.insert(m.normales.end(),
                                      {float(sx * k), float(sy * k), float(sz * k)});
                }
            }
        }
        // Each octahedron adds 18 floats (six vertices) and 8 triangles.
        m.vertices.reserve(18 * (total / salto + 1));
        m.triangulos.reserve(8 * (total / salto + 1));
        for (std::size_t i = 0; i < total; i += salto)
        {
            const bool esNudo = i < e.nudos.size();
            const std::size_t j = esNudo ? i : i - e.nudos.size();
            const int pos = static_cast<int>(j) + 1;
            e.AgregarNudo(m, esNudo ? e.nudos[j] : e.fuentes[j],
                          esNudo ? modelo.GetColorNodo(pos) : modelo.GetColorFuente(pos));
        }
    }

    // Tubos por sus vértices; en la topografía los vértices toman la cota
    // interpolada por la longitud entre las de los extremos.
    {
        std::size_t total = 0;
        for (int i = 1; i <= nt; ++i)
        {
            // A tube with v vertices has v + 1 segments.
            total += red.GetTubo(i)->GetVertices().size() + 1;
        }
        // tramos counts every segment, before any thinning.
        e.tramos = total;
        const std::size_t salto = Salto(total, kMaxTramosMalla);
        e.adelgazada = e.adelgazada || salto > 1;
        TMalla3D& m = e.mallaTubos;
        m.normales = {0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f};
        m.vertices.reserve(12 * (total / salto + 1));
        m.triangulos.reserve(4 * (total / salto + 1));
        std::vector<TPunto3D> recorrido;
        std::size_t cuenta = 0;
        for (int i = 1; i <= nt; ++i)
        {
            const TTubo* t = red.GetTubo(i);
            recorrido.clear();
            recorrido.push_back(punto(*t->GetUnionIni()));
            for (const TVertice* v : t->GetVertices())
            {
                recorrido.push_back(punto(*v));
            }
            recorrido.push_back(punto(*t->GetUnionFin()));
            // Only the interior points change; the endpoints keep their own heights. Plan length
            // uses x and z, because z holds the plan Y. Example: segments 3 and 1 long with za = 0
            // and zb = 8 put the interior vertex at 0 + 3/4·8 = 6.
            if (topografia && recorrido.size() > 2)
            {
                double largoTotal = 0.0;
                for (std::size_t k = 1; k < recorrido.size(); ++k)
                {
                    largoTotal += std::hypot(recorrido[k].x - recorrido[k - 1].x,
                                             recorrido[k].z - recorrido[k - 1].z);
                }
                const double za = recorrido.front().y;
                const double zb = recorrido.back().y;
                double recorrido_ = 0.0;
                for (std::size_t k = 1; k + 1 < recorrido.size(); ++k)
                {
                    recorrido_ += std::hypot(recorrido[k].x - recorrido[k - 1].x,
                                             recorrido[k].z - recorrido[k - 1].z);
                    // If every point shares one plan position, the interior points go halfway
                    // between the end heights.
                    const double f = largoTotal > 0.0 ? recorrido_ / largoTotal : 0.5;
                    recorrido[k].y = za + f * (zb - za);
                }
            }
            const TColor c = e.coloresTubos[i - 1];
            for (std::size_t k = 1; k < recorrido.size(); ++k, ++cuenta)
            {
                // cuenta runs across all tubes, so thinning keeps one segment in every salto over
                // the whole network, not per tube.
                if (cuenta % salto == 0)
                {
                    e.AgregarTramo(m, recorrido[k - 1], recorrido[k], c);
                }
            }
        }
    }

    // Curvas de nivel a la altura de su nivel.
    if (curvas)
    {
        std::size_t total = 0;
        for (const TCurvaNivel& c : s->GetCurvas())
        {
            // A curve of p points has p − 1 segments. An empty curve is tested first because
            // size() − 1 would wrap around.
            total += c.puntos.empty() ? 0 : c.puntos.size() - 1;
        }
        const std::size_t salto = Salto(total, kMaxTramosMalla);
        e.adelgazada = e.adelgazada || salto > 1;
        TMalla3D& m = e.mallaCurvas;
        m.normales = {0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f};
        std::size_t cuenta = 0;
        for (const TCurvaNivel& c : s->GetCurvas())
        {
            for (std::size_t k = 1; k < c.puntos.size(); ++k, ++cuenta)
            {
                if (cuenta % salto == 0)
                {
                    // Contour points are plan (x, y) pairs; they fill the x and z slots, at the
                    // curve's level as the height.
                    e.AgregarTramo(m, {c.puntos[k - 1].x, c.nivel, c.puntos[k - 1].y},
                                   {c.puntos[k].x, c.nivel, c.puntos[k].y}, c.color);
                }
            }
        }
    }

    // Rótulos de nudos y fuentes, sólo si el mapa los muestra y son pocos.
    {
        std::size_t n = 0;
        n += ajustes.rotulosNodos ? e.nudos.size() : 0;
        n += ajustes.rotulosFuentes ? e.fuentes.size() : 0;
        // Labels are made only when there is at least one and no more than kMaxRotulos; past that
        // limit, none are made.
        if (n > 0 && n <= kMaxRotulos)
        {
            e.rotulos.reserve(n);
            // Un elemento sin posición finita no se puede colocar.
            const auto rotular = [&](const TPunto3D& p, std::string t)
            {
                if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                {
                    e.rotulos.push_back({p, std::move(t)});
                }
            };
            const auto texto = [&](const TItem& item, double valor)
            {
                // Shows the element's ID or its formatted value, depending on ajustes.rotuloID.
                return ajustes.rotuloID ? item.GetID() : TModeloMapa::TextoValor(valor);
            };
            if (ajustes.rotulosNodos)
            {
                for (int i = 1; i <= nn; ++i)
                {
                    rotular(e.nudos[i - 1], texto(*red.GetNodo(i), modelo.GetValorNodo(i)));
                }
            }
            if (ajustes.rotulosFuentes)
            {
                for (int i = 1; i <= nf; ++i)
                {
                    rotular(e.fuentes[i - 1], texto(*red.GetFuente(i), modelo.GetValorFuente(i)));
                }
            }
        }
    }
    return e;
}

float TEscena3D::NX(double x) const
{
    // Maps 0..ancho onto -1..1; for example, ancho/2 maps to 0.
    return static_cast<float>(2.0 * x / ancho - 1.0);
}

float TEscena3D::NY(double h) const
{
    // Maps alturaMin to -1 and alturaMax to 1. The span is at least 1, set in Construir.
    return static_cast<float>(2.0 * (h - alturaMin) / (alturaMax - alturaMin) - 1.0);
}

float TEscena3D::NZ(double z) const
{
    return static_cast<float>(2.0 * z / largo - 1.0);
}

std::uint32_t TEscena3D::IndiceColor(TColor c) const
{
    // Queries are quantized the same way as the palette. A color missing from the palette falls
    // back to index 0.
    const TColor buscado = cuantizar ? Cuantizado(c) : c;
    const auto it = std::lower_bound(indicePaleta.begin(), indicePaleta.end(),
                                     std::pair<TColor, std::uint32_t>{buscado, 0});
    return it != indicePaleta.end() && it->first == buscado ? it->second : 0;
}

// Un octaedro: seis vértices y ocho caras, con las normales comunes de la malla.
void TEscena3D::AgregarNudo(TMalla3D& m, const TPunto3D& p, TColor c) const
{
    const float x = NX(p.x);
    const float y = NY(p.y);
    const float z = NZ(p.z);
    // A point with any non-finite coordinate adds no octahedron at all.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    {
        return;
    }
    const auto r = static_cast<float>(kRadioNudo);
    // The vertical half-height is kAltoNudo times the horizontal one.
    const auto ry = static_cast<float>(kRadioNudo * kAltoNudo);
    // b is the index of the first new vertex, so the local numbers 0..5 below are offset by it.
    const auto b = static_cast<std::uint32_t>(m.GetVertices());
    m.vertices.insert(m.vertices.end(), {x + r, y, z, x - r, y, z, x, y + ry, z, x, y - ry, z, x, y,
                                         z + r, x, y, z - r});
    const std::uint32_t color = IndiceColor(c);
    // Vértices: 0 +x, 1 −x, 2 +y, 3 −y, 4 +z, 5 −z; normales por octante
    // (sx, sy, sz) en el orden 4·(sx>0) + 2·(sy>0) + (sz>0). Giro antihorario
    // visto desde fuera.
    for (int sx : {0, 1})
    {
        for (int sy : {0, 1})
        {
            for (int sz : {0, 1})
            {
                const std::uint32_t vx = sx ? 0 : 1;
                const std::uint32_t vy = sy ? 2 : 3;
                const std::uint32_t vz = sz ? 4 : 5;
                // Swapping two corners reverses the winding, and the octant's parity decides which
                // order is counterclockwise. Example: octant (1,1,1) has odd parity and uses +x,
                // +y, +z, whose normal is (1,1,1).
                const bool directo = (sx + sy + sz) % 2 == 1;
                const std::uint32_t n = static_cast<std::uint32_t>(4 * sx + 2 * sy + sz);
                if (directo)
                {
                    m.triangulos.push_back({{b + vx, b + vy, b + vz}, n, color});
                }
                else
                {
                    m.triangulos.push_back({{b + vx, b + vz, b + vy}, n, color});
                }
            }
        }
    }
}

// Una cinta horizontal de ancho 2·kRadioTubo a lo largo del tramo, con sus dos
// caras (arriba y abajo), para que se vea desde cualquier lado.
void TEscena3D::AgregarTramo(TMalla3D& m, const TPunto3D& a, const TPunto3D& b, TColor c) const
{
    const TV3 pa{NX(a.x), NY(a.y), NZ(a.z)};
    const TV3 pb{NX(b.x), NY(b.y), NZ(b.z)};
    if (!std::isfinite(pa.x + pa.y + pa.z + pb.x + pb.y + pb.z))
    {
        return;
    }
    // Example: a segment along x gives (1,0,0)×(0,1,0) = (0,0,1), so the ribbon spans z and lies
    // flat.
    TV3 lado = Cruz(Restar(pb, pa), {0.0, 1.0, 0.0});
    double n = Norma(lado);
    if (n < 1e-12)
    {
        // A vertical segment has a zero cross product, so a fixed x side is used instead.
        lado = {1.0, 0.0, 0.0}; // tramo vertical
        n = 1.0;
    }
    // Scales the side vector to length kRadioTubo in normalized coordinates.
    const double k = kRadioTubo / n;
    const TV3 d{lado.x * k, lado.y * k, lado.z * k};
    const auto b0 = static_cast<std::uint32_t>(m.GetVertices());
    for (const TV3& p : {pa, pb})
    {
        m.vertices.insert(m.vertices.end(), {float(p.x - d.x), float(p.y - d.y), float(p.z - d.z),
                                             float(p.x + d.x), float(p.y + d.y), float(p.z + d.z)});
    }
    const std::uint32_t color = IndiceColor(c);
    // 0: a−, 1: a+, 2: b−, 3: b+. Cara de arriba (normal 0) y de abajo (1).
    m.triangulos.push_back({{b0, b0 + 1, b0 + 3}, 0, color});
    // Each face uses two triangles. The bottom face repeats the same corners in reversed winding
    // with normal 1.
    m.triangulos.push_back({{b0, b0 + 3, b0 + 2}, 0, color});
    m.triangulos.push_back({{b0, b0 + 3, b0 + 1}, 1, color});
    m.triangulos.push_back({{b0, b0 + 2, b0 + 3}, 1, color});
}

int TEscena3D::GetAnchoTextura() const
{
    // Smallest power of two not below the texels needed; for example, 20 texels needed give a
    // width of 32.
    int ancho_ = 1;
    const std::size_t necesario = paleta.size() * static_cast<std::size_t>(kTexelesPorColor);
    while (static_cast<std::size_t>(ancho_) < necesario)
    {
        ancho_ *= 2;
    }
    return ancho_;
}

TColor TEscena3D::ColorTexel(int i) const
{
    const std::size_t k = static_cast<std::size_t>(i / kTexelesPorColor);
    // Texels in the power-of-two padding past the last color repeat the last color.
    return k < paleta.size() ? paleta[k] : paleta.back();
}

void TEscena3D::EscribirOBJ(const TMalla3D& malla, const std::filesystem::path& archivo) const
{
    try
    {
        std::string s;
        // Only a size estimate to limit reallocations.
        s.reserve(malla.vertices.size() * 11 + malla.triangulos.size() * 40 + 64 * paleta.size());
        s += "# malla de la vista en 3D\n";
        // El gráfico dibuja la profundidad de sus mallas al revés que su eje de
        // datos Y: el archivo lleva z cambiada de signo (en vértices y normales)
        // y las caras en el otro sentido de giro, para que sigan de frente.
        for (std::size_t i = 0; i + 2 < malla.vertices.size(); i += 3)
        {
            s += "v ";
            Numero(s, malla.vertices[i]);
            s += ' ';
            Numero(s, malla.vertices[i + 1]);
            s += ' ';
            Numero(s, -malla.vertices[i + 2]);
            s += '\n';
        }
        // Una coordenada de textura por color: el centro de sus texeles.
        const double ancho_ = GetAnchoTextura();
        for (std::size_t k = 0; k < paleta.size(); ++k)
        {
            s += "vt ";
            Numero(s,
                   (static_cast<double>(k) * kTexelesPorColor + kTexelesPorColor / 2.0) / ancho_);
            s += " 0.5\n";
        }
        for (std::size_t i = 0; i + 2 < malla.normales.size(); i += 3)
        {
            s += "vn ";
            Numero(s, malla.normales[i]);
            s += ' ';
            Numero(s, malla.normales[i + 1]);
            s += ' ';
            Numero(s, -malla.normales[i + 2]);
            s += '\n';
        }
        for (const TMalla3D::TTriangulo& t : malla.triangulos)
        {
            s += 'f';
            // Emitting v0, v2, v1 reverses the winding to match the negated z.
            for (const std::uint32_t v : {t.v[0], t.v[2], t.v[1]})
            {
                s += ' ';
                // OBJ indices start at 1. The vt index is the palette index and the vn index is
                // the normal index. Widening to 64 bits keeps the + 1 from overflowing.
                Entero(s, std::uint64_t{v} + 1);
                s += '/';
                Entero(s, std::uint64_t{t.color} + 1);
                s += '/';
                Entero(s, std::uint64_t{t.normal} + 1);
            }
            s += '\n';
        }
        EscribirArchivoSeguro(archivo.string(), s);
    }
    catch (const std::exception& e)
    {
        // Any failure is rethrown as TExcepcion with the method tag prepended.
        throw TExcepcion("[TEscena3D.EscribirOBJ]:\n" + MensajeDe(e));
    }
}
