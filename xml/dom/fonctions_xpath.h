// Functions that every XPath context of the component knows besides the
// standard ones (no namespace): "equal", "compare" and "start" compare two
// texts (optional third argument: comparison flags, 3 by default; 0 is a
// plain byte comparison of the UTF-8 texts, 1 ignores case through the
// host's locale comparison), "min" and "max" fold the number values of a
// node set from 0.
#pragma once

#include <libxml/xpath.h>

void EnregistreFonctionsXPath(xmlXPathContextPtr pContexte);
