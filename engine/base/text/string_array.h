// Lists of plain wide strings. CTStringArray owns each string it holds (made
// with new, deleted when removed); CTStringPL owns its texts by language.
// Neither locks: one thread at a time, or under the owner's lock. Growth
// throws std::bad_alloc and keeps the elements already held.
#pragma once

#include <cstdint>

#include "base/component/vm_interfaces.h"
#include "base/text/code_page.h"

#include "base/string/tstring.h"
#include "engine/base/containers/tableau_moteur.h"

class CTStringArray : public CTTableauMoteur<CTString*> {
 public:
  CTStringArray() : CTTableauMoteur<CTString*>(20) {}
  ~CTStringArray() override;

  // Fills an empty list with n strings, each its own copy of the element's
  // text, so that removing them never deletes a string twice.
  void* vpInitRepete(const void* pElement, int32_t n) override;

  virtual CTString** vpAjoute(const CTString& s) { return vpAjoute(s.pszGet()); }
  virtual CTString** vpAjoute(const wchar_t* psz);
  virtual void vAjouteTableau(const CTStringArray& clAutre);
  virtual CTString** vpInsere(const CTString& s, int32_t i) { return vpInsere(s.pszGet(), i); }
  virtual CTString** vpInsere(const wchar_t* psz, int32_t i);
  // The replaced string is deleted, like every string the list removes.
  virtual CTString** vpRemplace(const CTString& s, int32_t i) { return vpRemplace(s.pszGet(), i); }
  virtual CTString** vpRemplace(const wchar_t* psz, int32_t i);
  virtual void vSupprime(int32_t i);
  // Deletes every string; the storage is kept. Answers the previous count.
  virtual int32_t vnSupprimeTout();
  virtual CTString* vpGetElement(int32_t i) { return (*this)[i]; }
  // First index from nDebut whose string equals the text (exactly, or with
  // case and accents ignored); -1 when none does.
  virtual int32_t vnCherche(const wchar_t* psz, bool bExact, int32_t nDebut);
  virtual void vTrie();
  virtual void vTrieSansCasse();
  virtual void vTrieDecroissant();
  // The strings joined by the separator into sSortie; false when the out
  // string's block could not be sized (an empty list leaves it unchanged).
  virtual bool vbJoint(CTString& sSortie, const wchar_t* pszSeparateur);
  // Replaces the list by the parts of the text between separators (empty
  // parts kept). An empty separator splits nothing: the whole text is one part.
  virtual void vDecoupe(const CTString& sTexte, const wchar_t* pszSeparateur);
  virtual void vDecoupe(const wchar_t* pszTexte, const wchar_t* pszSeparateur);
  virtual void vAjouteRepete(const wchar_t* psz, int32_t n);
  virtual CTString** vpAjouteN(const wchar_t* psz, int32_t n);
  virtual void vRetireFin(int32_t n);

 private:
  // Appends an already made string; deletes it when the list cannot grow.
  CTString** pAjouteChaine(CTString* ps);
  void Trie(int (*pfnCompare)(const void*, const void*));
};

class CZVBuffer;

// The settings of one language that a language provider answers: slot 3
// releases them, slot 6 answers the language's Windows character set.
class IReglagesLangue {
 public:
  virtual void vReserve1() = 0;
  virtual void vReserve2() = 0;
  virtual void vLibere() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual int32_t vnGetCharset() = 0;

 protected:
  ~IReglagesLangue() = default;
};

// A language provider of the caller: slot 112 answers the settings of a
// language (called with the language number and 0), or null.
struct stFOURNISSEURLANGUE;
using pfnREGLAGESLANGUE = IReglagesLangue* (*)(stFOURNISSEURLANGUE* pclFournisseur, int32_t nLangue, int32_t nZero);
struct stFOURNISSEURLANGUE {
  const stTABLEUNSLOT<112, pfnREGLAGESLANGUE>* pTable;
};

// Element of a list of texts by language: a text and its language number.
struct CTStringML {
  CTString sTexte;
  int32_t nValeur = 0;
};

class CTStringPL {
 public:
  CTStringPL() : m_tabElements(20) {}
  CTStringPL(const CTStringPL&) = delete;
  CTStringPL& operator=(const CTStringPL&) = delete;
  virtual ~CTStringPL();

  virtual CTStringML* vpCreeElement(int32_t nLangue);
  virtual CTStringML* vpCreeElement(const CTStringML& clElement, int32_t nLangue);
  virtual CTStringML* vpCopieElement(const CTStringML& clElement);
  // Deletes every element, sets the count and the value to 0; the storage is
  // kept. Answers the previous count.
  virtual int32_t vnVide();

  uint32_t nGetValeur() const { return m_nValeur; }
  void SetValeur(uint32_t n) { m_nValeur = n; }
  // Appends an element made by vpCreeElement (or null); the list owns it.
  void Ajoute(CTStringML* pElement);
  int32_t nGetNombre() const { return m_tabElements.nGetNombre(); }
  CTStringML* pGetElement(int32_t i) const { return m_tabElements[i]; }

  // Replaces the content by the texts read at the buffer's position: the
  // value, a count, then per element its language number and one string in
  // the string mode. Each text is read in the code page of its language's
  // character set (the provider's when one is given). False when the reading
  // fails; the elements read before stay.
  bool bLit(CZVBuffer& clBuffer, const stFOURNISSEURLANGUE* pclFournisseur, int32_t nModeChaine);

 private:
  uint32_t m_nValeur = 0;
  CTTableauMoteur<CTStringML*> m_tabElements;
};

