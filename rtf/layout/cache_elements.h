// The process-wide cache of rendered elements of laid-out texts, keyed by
// the text and the layout width (lowest bit dropped) and told apart by the
// destination. An entry lives while somebody holds its reference object;
// the cache itself holds the reference objects of the ten entries stored
// last. One process-wide recursive mutex guards it all.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/mask/masque.h"
#include "rtf/layout/interfaces_parseur.h"

class CElementParseurCache {
 public:
  // Holding one keeps its entry; the last release removes the entry.
  class CEltCacheRef final : public CAddRefRelease {
   public:
    CEltCacheRef(std::wstring sCle, int32_t nIndice) : m_sCle(std::move(sCle)), m_nIndice(nIndice) {}
    ~CEltCacheRef() override;
    int32_t nIndice() const { return m_nIndice; }

   private:
    friend class CElementParseurCache;
    std::wstring m_sCle;
    int32_t m_nIndice;
  };

  // What a lookup or a store hands back: copies of the elements (one
  // reference each, for the caller), the value, and the caller's reference
  // object on the entry (null when nothing was found).
  struct stEntree {
    std::vector<IElementParseur*> tabElements;
    int32_t nValeur = 0;
    CEltCacheRef* pRef = nullptr;
    void Libere();
  };

  static constexpr size_t kRecents = 10;

  // The cache, made on first demand.
  static CElementParseurCache* pclGet();
  // Destroys the cache (at the component's last termination).
  static void Detruit();
  static std::wstring sCle(const wchar_t* pszTexte, int32_t nLargeur);

  stEntree pclCherche(const wchar_t* pszTexte, int32_t nLargeur, IDestinationParseur* pDestination);
  // Takes over the caller's elements (the array is left empty) unless an
  // entry without destination answers instead.
  stEntree pclAjoute(std::vector<IElementParseur*>& tabElements, int32_t nValeur, const wchar_t* pszTexte,
                     int32_t nLargeur, IDestinationParseur* pDestination);

  // For the tests: keys and entries held.
  size_t nNbCles() const;
  size_t nNbEntrees(const wchar_t* pszTexte, int32_t nLargeur) const;

 private:
  struct CEltCacheInterne {
    IDestinationParseur* pDestination = nullptr;
    std::vector<IElementParseur*> tabElements;
    int32_t nValeur = 0;
    CEltCacheRef* pRef = nullptr;
  };
  struct stHache {
    size_t operator()(const std::wstring& s) const;
  };

  CElementParseurCache() = default;
  ~CElementParseurCache();
  CEltCacheRef* pclGetReference(const std::wstring& sCle, std::vector<CEltCacheInterne>& tab, size_t i);
  stEntree Copie(const std::wstring& sCle, std::vector<CEltCacheInterne>& tab, size_t i);
  static void DetruitEntree(CEltCacheInterne& e);
  void Retire(CEltCacheRef* pRef);

  std::unordered_map<std::wstring, std::vector<CEltCacheInterne>, stHache> m_table;
  std::vector<CEltCacheRef*> m_tabRecents;
};
