// Binary values attached to nodes: a libxml2 node holds only text, so the
// bytes a node carries (a binary typed value, an attachment) live in one
// process-wide table keyed by the node's address. The node-deregistration
// hook removes a node's value when libxml2 frees it, and copies of a
// subtree take the values of the source. Every access is serialised.
#pragma once

#include <libxml/tree.h>

#include "base/string/xystring.h"

// The node's value becomes the bytes (shared).
void SetBinaireNoeud(xmlNodePtr pNoeud, const CXYString<char>& sOctets);
// True with the node's bytes (shared) when it has a value.
bool bGetBinaireNoeud(xmlNodePtr pNoeud, CXYString<char>& sOctets);
// Removes the node's value (nothing when it has none); cheap while the
// table is empty, as the hook calls it for every freed node.
void SupprimeBinaireNoeud(xmlNodePtr pNoeud);
// The copy's nodes take the values of the source's, walking both subtrees
// in parallel (child with child) until either runs out.
void CopieBinairesSousArbre(xmlNodePtr pCible, xmlNodePtr pSource);
// Releases every value (last termination of the library).
void VideBinairesNoeuds();
