/*
 * Builds the key from the color rebuilt from its three channels, not from the raw number.
 */
#include "Logica/TColorItem.h"

#include <string>

TColorItem::TColorItem(std::int64_t color)
    : TItem(std::to_string(ColorDeCanales(CanalesDeColor(color))))
    , canales(CanalesDeColor(color))
{
}
