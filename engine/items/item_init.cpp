#include "engine/fields/item.h"

void CItem::Initialise() { *this = CItem(); }
