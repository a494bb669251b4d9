// The shared pi value (a real typed value) that the unit conversions
// multiply and divide by: created at the library's first initialisation,
// destroyed at its last termination, only read in between.
#pragma once

class CAny;

void CreePiPartage();
void DetruitPiPartage();
// The shared value; null outside the library's initialised life.
CAny* pclPiPartage();
