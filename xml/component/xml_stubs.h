// What the generated stubs and trampolines of the XML component use: reading
// an argument through its pointer, pushing a result into the call frame, the
// operations behind the method forms, and the dispatching operations of the
// types' members and hooks (by member number or type position).
//
// Frame conventions: an argument pointer points at the value the virtual
// machine holds: a wide text pointer, a 32-bit integer, a language value
// (CAny) or an object's interface (IObjetComposante*). A property setter
// receives the same for its new value.
#pragma once

#include <cstdint>
#include <string>

class CAny;
class CObjetComposante;
class CXError;
struct stCONTEXTEAPPEL;

// Result of an operation that pushes nothing.
struct stRIEN {};

// A text for the program: a wide string, or an 8-bit string for programs
// that run with 8-bit strings.
struct stTEXTEPROGRAMME {
  bool bHuitBits = false;
  std::wstring sLarge;
  std::string sOctets;
};

inline const wchar_t* pszArgTexte(void* p) { return *static_cast<const wchar_t* const*>(p); }
inline const wchar_t* pArgChaine(void* p) { return *static_cast<const wchar_t* const*>(p); }
inline int32_t nArgEntier(void* p) { return *static_cast<const int32_t*>(p); }
inline bool bArgBooleen(void* p) { return *static_cast<const int32_t*>(p) != 0; }
inline const CAny* pArgValeur(void* p) { return static_cast<const CAny*>(p); }
// The native object behind an object argument, or null.
void* pArgObjet(void* p);

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n);
void PousseChaine(stCONTEXTEAPPEL* pstContexte, const std::wstring& s);
void PousseTampon(stCONTEXTEAPPEL* pstContexte, const std::string& s);
// A typed value holding the text.
void PousseValeur(stCONTEXTEAPPEL* pstContexte, const std::wstring& s);
void PousseValeur(stCONTEXTEAPPEL* pstContexte, const CAny& clValeur);
// A text the function writes itself: wide or 8-bit.
void PousseEcrit(stCONTEXTEAPPEL* pstContexte, const stTEXTEPROGRAMME& stTexte);
// The object's interface; the frame takes the caller's reference.
void PousseObjet(stCONTEXTEAPPEL* pstContexte, CObjetComposante* pclObjet);
// Operations without a result, and the functions whose layer is not built
// yet, push nothing.
template <class... T>
inline void PousseRien(stCONTEXTEAPPEL*, T...) {}
#define ZV_POUSSE_INDISPONIBLE(nom) \
  inline void nom(stCONTEXTEAPPEL*, struct stINDISPONIBLE) {}
struct stINDISPONIBLE {};
ZV_POUSSE_INDISPONIBLE(PousseBooleen)
ZV_POUSSE_INDISPONIBLE(PousseEntier)
ZV_POUSSE_INDISPONIBLE(PousseChaine)
ZV_POUSSE_INDISPONIBLE(PousseTampon)
ZV_POUSSE_INDISPONIBLE(PousseValeur)
ZV_POUSSE_INDISPONIBLE(PousseObjet)
ZV_POUSSE_INDISPONIBLE(PousseEcrit)
#undef ZV_POUSSE_INDISPONIBLE

// A language value's text (converted when it is not text).
std::wstring sTexteValeur(const CAny* pclValeur);

// Method forms: the object is the native object of the first argument.
stINDISPONIBLE Indisponible(CXError* pclErreur);
std::string sTexteDocument(void* pDocument, int32_t nOptions, CXError* pclErreur);
CObjetComposante* pclXPathDocument(void* pDocument, const wchar_t* pszExpression, CXError* pclErreur);
stRIEN SauveDocument(void* pDocument, const CAny* pclChemin, int32_t nOptions, CXError* pclErreur);
CObjetComposante* pclNamespaceNoeud(void* pNoeud, const wchar_t* pszTexte, bool bParURI, CXError* pclErreur);

// Members and hooks of the types.
int64_t nLitProprieteXML(int32_t nMembre, void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
int64_t nEcritProprieteXML(int32_t nMembre, void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte,
                           CXError* pclErreur);
int64_t nAccedeObjetXML(int32_t nMembre, void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
int64_t nAffecteObjetXML(int32_t nMembre, void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte,
                         CXError* pclErreur);
void* pAccedeCollectionXML(int32_t nMembre, void* pObjet);
void* pCreeObjetXML(int32_t nType);
bool bCopieObjetXML(int32_t nType, void* pDestination, const void* pSource, CXError* pclErreur);
void** ppStockeTypeXML(int32_t nType, void* hType);
void DetruitObjetXML(int32_t nType, void* pObjet);
int64_t nZeroXML();
