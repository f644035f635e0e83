#pragma once

#include <string>
#include <string_view>
#include <vector>

// Utilidades de texto, horas del día y redondeo de los lectores y escritores.

// Texto entre el primer carácter de apertura y el siguiente de cierre. Una
// etiqueta dañada (segunda apertura antes del cierre, cierre antes de la
// apertura o apertura sin cierre) lanza "[StringUtils][GetLabel]: Etiqueta dañada: ".
std::string GetLabel(std::string_view linea, char apertura, char cierre);

// Campo n (desde 1) del texto; las series de separadores cuentan como uno y los
// separadores iniciales se ignoran. Sólo cuenta el primer carácter del separador.
std::string GetField(std::string_view texto, std::string_view separador, int n);
int CountFields(std::string_view texto, std::string_view separador);

std::string RemoveChars(std::string_view texto, std::string_view caracteres);
bool ContainsChar(char caracter, std::string_view texto);
// Una línea no vacía que empieza por ";".
bool IsComment(std::string_view linea);

// "hh:mm" -> minutos. Fallos: TimeStringException (o simple) con el prefijo
// "[StringUtils/GetTimeStringAsInteger]".
int GetTimeStringAsInteger(std::string_view texto);
// Minutos -> "hh:mm" con dos cifras como mínimo en cada parte.
std::string MinutosATexto(double minutos);

// x con los decimales dados; empates al par. |x| < 1E-6 cuenta como 0.
double RedondearDecimales(int decimales, double x);
// El texto de FormatearNumero(RedondearDecimales(decimales, x)) para x finito,
// escrito en texto (reutiliza su memoria): sin textos intermedios en el caso común
// (hasta 5 decimales y |x| < 1E7), que es el de los informes de muchos valores.
void FormatearRedondeado(int decimales, double x, std::string& texto);

bool EsEntero(std::string_view texto);

struct TRectaRegresion
{
    double pendiente = 0.0;
    double ordenada = 0.0;
};

struct TParabolaRegresion
{
    double alfa = 0.0; // coeficiente de x^2
    double beta = 0.0;
    double gamma = 0.0;
};

// Recta de mínimos cuadrados. Fallo: "No se pudo hacer la regresión".
TRectaRegresion RegresionLineal(const std::vector<double>& x, const std::vector<double>& y);
// Parábola forzada a pasar por el primer punto (ajuste de curvas de bomba).
TParabolaRegresion RegresionCuadratica(const std::vector<double>& x, const std::vector<double>& y);
