#pragma once

// Registra en TControlComando las órdenes de los guiones de Vanteo, en su orden.
void RegistrarComandosVanteo();
