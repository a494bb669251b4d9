// Typing of YAML scalars: the text of a plain scalar decides whether it is
// null, a boolean, a number, a date, a time, a date-time or a string.
#pragma once

#include <cstddef>

class CAny;

enum class eSCALAIRE { Chaine, Null, Vrai, Faux, Entier, Fraction, Exposant, Date, Heure, DateHeure };

// The form of the whole text (Chaine when no other form takes all of it).
eSCALAIRE eFormeScalaire(const char* pTexte, size_t nLongueur);

// Fills the value from a scalar's UTF-8 text. A quoted scalar is always a
// string; a plain one is typed by its form, and when it stays a string a
// binary tag makes it the Base64-decoded bytes.
void TypeScalaireYAML(const char* pTexte, size_t nLongueur, bool bSimple, bool bBinaire, CAny& clValeur);
