#include "Comun/TGenericMatrix.h"
