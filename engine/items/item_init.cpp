#include "engine/items/item.h"

void CItem::Initialise() { *this = CItem(); }
