// The model component's error definition table (generated from
// model_errors.txt); its message texts are in models/strings.txt.
#pragma once

#include <cstdint>

struct stERRORDEF;

extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;
