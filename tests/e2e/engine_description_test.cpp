// The engine's description tables as the virtual machine reads them: the
// record's counts through InfoComposante, then a walk over every function
// descriptor, overload record and signature, the synonyms, constants,
// element tables, type names and type descriptors; and calls of every
// overload of unbuilt functions of each result kind through the stand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/component/component_records.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "engine/binding/kq_binding.h"
#include "vm/host/typed_call.h"
#include "vm/zvvm.h"

namespace {

// Argument and result kinds a signature of the engine may hold (low byte).
const std::set<uint32_t> kGenres = {0x00, 0x01, 0x08, 0x09, 0x0b, 0x0c, 0x0e, 0x10, 0x12, 0x13, 0x1c, 0x1e,
                                    0x1f, 0x2f, 0x30, 0x31, 0x35, 0x36, 0x37, 0x38, 0x3b, 0x43, 0x44, 0x45,
                                    0x49, 0x4b, 0x50, 0x54, 0x69, 0x6f, 0x70, 0x75, 0x76, 0x79, 0x7a, 0x7b,
                                    0x7c, 0x7e, 0x7f, 0x82, 0x83, 0x84, 0x8b, 0x8d, 0x92, 0x98, 0x9d};

class DescriptionMoteur : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvkq64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pst = m_p->pstGetDescription();
    ASSERT_NE(m_pst, nullptr);
  }
  void TearDown() override {
    if (m_p != nullptr) m_p->Termine();
  }

  // The codes of an overload's signature: the result, then each declared
  // argument. The count's bit 7 (further arguments) is not part of it.
  static std::vector<uint32_t> Codes(const stSURCHARGE& st) {
    std::vector<uint32_t> codes((st.nNbArguments & kNbArgumentsDeclares) + 1);
    std::memcpy(codes.data(), st.pSignature, codes.size() * sizeof(uint32_t));
    return codes;
  }

  int64_t nInfo(int32_t nType, int64_t nIndice = 0) { return m_p->stGetExports().pfnInfo(nType, nIndice); }

  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
};

TEST_F(DescriptionMoteur, RecordGivesItsCounts) {
  EXPECT_EQ(m_pst->nTaille, 208u);
  EXPECT_EQ(nInfo(0), 18);
  EXPECT_EQ(nInfo(1), 7);
  EXPECT_EQ(nInfo(2), 1407);
  EXPECT_EQ(nInfo(3), 1);
  EXPECT_EQ(nInfo(32), 2);
  const std::pair<int32_t, int64_t> aCompteurs[] = {{22, 498}, {14, 636}, {16, 100}, {24, 155}, {6, 8},
                                                   {26, 8},    {20, 32},  {18, 33},  {29, 64188}};
  for (const auto& [nType, nAttendu] : aCompteurs) EXPECT_EQ(nInfo(nType), nAttendu) << "kind " << nType;
  for (int32_t nType : {21, 13, 15, 23, 5, 25, 19, 17, 28}) EXPECT_NE(nInfo(nType), 0) << "kind " << nType;
  for (int32_t nType : {7, 8, 9, 10, 11, 12, 30, 31}) EXPECT_EQ(nInfo(nType), 0) << "kind " << nType;
  EXPECT_EQ(nInfo(33), reinterpret_cast<int64_t>(m_pst));
  EXPECT_EQ(m_pst->nNbFonctionsSupplementaires, 14);
  EXPECT_STREQ(m_pst->pszTagModule, L"ZVKQ");
}

TEST_F(DescriptionMoteur, EveryDescriptorOverloadAndSignatureReads) {
  const std::set<int32_t> kAbsentes = {420, 422, 423, 424, 425, 426, 427, 428, 429, 430, 438, 441, 455, 499, 502, 504};
  std::map<int32_t, int32_t> position;
  int32_t nPrecedente = 0;
  int32_t nSurcharges = 0, nSansStub = 0, nVariables = 0;
  for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
    const stDESCFONCTION& f = m_pst->pstFonctions[i];
    SCOPED_TRACE("function " + std::to_string(f.nNumero));
    position[f.nNumero] = i;
    EXPECT_GT(f.nNumero, nPrecedente);
    EXPECT_LE(f.nNumero, 514);
    EXPECT_EQ(kAbsentes.count(f.nNumero), 0u);
    nPrecedente = f.nNumero;
    EXPECT_EQ(f.nModule, 7u);
    EXPECT_GT(f.nNbSurcharges, 0u);
    if (f.nNumero != 360) {
      EXPECT_EQ(f.nIndice, i);
    }
    // Every descriptor carries the bits all functions share.
    const uint64_t nDrapeaux = uint64_t{f.nAttribut2} << 32 | f.nAttribut1;
    for (int nBit : {17, 30, 31, 32, 44}) EXPECT_NE(nDrapeaux & uint64_t{1} << nBit, 0u) << "bit " << nBit;
    if (f.nNumero == 360) continue;  // its records are function 137's
    for (uint32_t k = 0; k < f.nNbSurcharges; ++k) {
      const stSURCHARGE& s = f.pstSurcharges[k];
      SCOPED_TRACE("overload " + std::to_string(k));
      ++nSurcharges;
      nSansStub += s.pfnStub == nullptr;
      EXPECT_EQ(s.nNbArguments & ~(kNbArgumentsDeclares | kArgumentsVariables), 0u);
      nVariables += (s.nNbArguments & kArgumentsVariables) != 0;
      ASSERT_NE(s.pSignature, nullptr);
      const auto codes = Codes(s);
      for (size_t c = 0; c < codes.size(); ++c) {
        EXPECT_EQ(kGenres.count(codes[c] & 0xFF), 1u) << "code " << c << ": 0x" << std::hex << codes[c];
        if (c > 0) {
          EXPECT_NE(codes[c] & 0xFF, 0u) << "argument " << c;
        }
        // Object and array codes name an entry of the type-name table:
        // objects a type of a module, arrays an array type.
        const uint32_t nGenre = codes[c] & 0xFF, nTable = codes[c] >> 16;
        if (nGenre == 0x6f || nGenre == 0x70) {
          ASSERT_GE(nTable, 1u);
          ASSERT_LE(nTable, 32u);
          EXPECT_EQ(m_pst->ppszNomsTypes[nTable - 1][0], nGenre == 0x6f ? '+' : '[');
        }
      }
    }
  }
  EXPECT_EQ(nSurcharges, 1402);
  EXPECT_EQ(nSansStub, 36);
  EXPECT_EQ(nVariables, 15);
  // 360 and 137 share one implementation: the same index, the same records.
  const stDESCFONCTION& f137 = m_pst->pstFonctions[position.at(137)];
  const stDESCFONCTION& f360 = m_pst->pstFonctions[position.at(360)];
  EXPECT_EQ(f360.nIndice, position.at(137));
  EXPECT_EQ(f360.pstSurcharges, f137.pstSurcharges);
  EXPECT_EQ(f360.nNbSurcharges, f137.nNbSurcharges);

  // Synonyms: flags 0, one record without stub resolving to their function.
  const std::map<int32_t, int32_t> kSynonymes = {{422, 431}, {423, 431}, {424, 431}, {425, 431}, {426, 431},
                                                 {427, 431}, {428, 431}, {429, 431}, {430, 431}, {438, 439},
                                                 {441, 442}, {499, 500}, {502, 503}, {504, 505}};
  ASSERT_EQ(m_pst->nNbFonctionsSupplementaires, static_cast<int32_t>(kSynonymes.size()));
  for (int32_t i = 0; i < m_pst->nNbFonctionsSupplementaires; ++i) {
    const stDESCFONCTION& s = m_pst->pstFonctionsSupplementaires[i];
    SCOPED_TRACE("synonym " + std::to_string(s.nNumero));
    ASSERT_EQ(kSynonymes.count(s.nNumero), 1u);
    EXPECT_EQ(s.nIndice, position.at(kSynonymes.at(s.nNumero)));
    EXPECT_EQ(s.nAttribut1 | s.nAttribut2, 0u);
    ASSERT_EQ(s.nNbSurcharges, 1u);
    EXPECT_EQ(s.pstSurcharges[0].pfnStub, nullptr);
    EXPECT_EQ(Codes(s.pstSurcharges[0])[0], 0u);
  }
  EXPECT_EQ(m_pst->pstFonctionsSupplementaires[0].nIndice, 420);
}

TEST_F(DescriptionMoteur, ConstantsElementsAndTypesAreNumberedInOneSpace) {
  const auto* pConstantes = static_cast<const stDESCCONSTANTEKQ*>(m_pst->pConstantes);
  for (int32_t i = 0; i < m_pst->nNbConstantes; ++i) {
    EXPECT_EQ(pConstantes[i].nElement, 515 + i);
    EXPECT_EQ(pConstantes[i].nFin, 0x807u);
  }
  for (int32_t i = 0; i < m_pst->nNbElements1; ++i) {
    EXPECT_EQ(m_pst->pstElements1[i].nNumero, 1151 + i);
    EXPECT_EQ(m_pst->pstElements1[i].nIndice, i + 1);
    EXPECT_EQ(m_pst->pstElements1[i].nModule, 7u);
  }
  for (int32_t i = 0; i < m_pst->nNbElements2; ++i) {
    EXPECT_EQ(m_pst->pstElements2[i].nNumero, 1251 + i);
    EXPECT_EQ(m_pst->pstElements2[i].nIndice, i);
  }
  int64_t nPrecedent = 1405;
  const auto* const* ppstTypes = reinterpret_cast<const stDESCTYPEKQ* const*>(m_pst->ppstTypes);
  for (int32_t k = 0; k < m_pst->nNbTypes; ++k) {
    const stDESCTYPEKQ& t = *ppstTypes[k];
    SCOPED_TRACE("type " + std::to_string(k));
    EXPECT_GT(t.nElement, nPrecedent);
    nPrecedent = t.nElement;
    EXPECT_EQ(std::string(t.pszEnregistrement).rfind("+:007:" + std::to_string(k) + ":KQ:", 0), 0u);
    EXPECT_EQ(t.nDeux, 2u);
    ASSERT_EQ(t.nNbConstructeurs, 1u);
    EXPECT_EQ(t.pstConstructeurs[0].nNbArguments, 512u);
    EXPECT_NE(t.pstConstructeurs[0].pfnStub, nullptr);
    ASSERT_NE(t.pfnStockeType, nullptr);
    // Each type keeps its handle in a global of its own.
    int nHandle = k;
    void** pp = t.pfnStockeType(&nHandle);
    EXPECT_EQ(*pp, &nHandle);
    if (k > 0) {
      EXPECT_NE(pp, ppstTypes[k - 1]->pfnStockeType(nullptr));
    }
    EXPECT_EQ(t.pfnDetruit(nullptr), 0);
  }
  EXPECT_EQ(ppstTypes[0]->nElement, 1406);
  EXPECT_EQ(ppstTypes[32]->nElement, 1911);
}

// A type's members take the numbers after the type's own, before the next
// type's; an accessor of a class not built reports 73269.
TEST_F(DescriptionMoteur, PropertiesFollowTheirTypeAndReportTheirError) {
  auto* pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
  ASSERT_NE(pclObjet, nullptr);
  CXError* pclErreur = pclObjet->vpclGetErreur();
  const auto* const* ppstTypes = reinterpret_cast<const stDESCTYPEKQ* const*>(m_pst->ppstTypes);
  std::map<int64_t, const stDESCTYPEKQ*> parNumero;
  for (int32_t k = 0; k < m_pst->nNbTypes; ++k) parNumero[ppstTypes[k]->nElement] = ppstTypes[k];
  size_t nProprietes = 0, nLues = 0, nEcrites = 0;
  for (auto it = parNumero.begin(); it != parNumero.end(); ++it) {
    const stDESCTYPEKQ& t = *it->second;
    const int64_t nSuivant = std::next(it) != parNumero.end() ? std::next(it)->first : 1918;
    for (uint64_t i = 0; i < t.nNbProprietes; ++i) {
      const stDESCPROPRIETEKQ& p = t.pstProprietes[i];
      SCOPED_TRACE("property " + std::to_string(p.nElement));
      ++nProprietes;
      EXPECT_GT(p.nElement, t.nElement);
      EXPECT_LT(p.nElement, nSuivant);
      if (i > 0) {
        EXPECT_GT(p.nElement, t.pstProprietes[i - 1].nElement);
      }
      EXPECT_EQ(p.nAttribut, t.nAttribut);
      EXPECT_NE(p.nCleNom, 0u);
      if (p.pfnLit != nullptr) {
        ++nLues;
        pclErreur->Efface();
        EXPECT_EQ(p.pfnLit(nullptr, nullptr, pclErreur), 0);
        EXPECT_EQ(pclErreur->dwGetNumero(), 73269u);
      }
      if (p.pfnEcrit != nullptr) {
        ++nEcrites;
        pclErreur->Efface();
        EXPECT_EQ(p.pfnEcrit(nullptr, nullptr, nullptr, pclErreur), 0);
        EXPECT_EQ(pclErreur->dwGetNumero(), 73269u);
      }
    }
  }
  EXPECT_EQ(nProprietes, 137u);
  EXPECT_GT(nLues, nEcrites);
  EXPECT_GT(nEcrites, 0u);
  pclObjet->vnDetruit();
}

// Methods name component functions by index; collections and interfaces
// have their stubs; every geometry but the base names the base type.
TEST_F(DescriptionMoteur, MethodsCollectionsAndInterfacesOfTheTypes) {
  const auto* const* ppstTypes = reinterpret_cast<const stDESCTYPEKQ* const*>(m_pst->ppstTypes);
  std::set<int64_t> elements;
  size_t nMethodes = 0, nCollections = 0, nGeometries = 0, nDerivees = 0;
  for (int32_t k = 0; k < m_pst->nNbTypes; ++k) {
    const stDESCTYPEKQ& t = *ppstTypes[k];
    SCOPED_TRACE("type " + std::to_string(t.nElement));
    EXPECT_TRUE(elements.insert(t.nElement).second);
    for (uint64_t i = 0; i < t.nNbProprietes; ++i) EXPECT_TRUE(elements.insert(t.pstProprietes[i].nElement).second);
    for (uint64_t i = 0; i < t.nNbMethodes; ++i) {
      const stDESCMETHODEKQ& m = *t.ppstMethodes[i];
      ++nMethodes;
      EXPECT_TRUE(elements.insert(m.nElement).second) << m.nElement;
      EXPECT_GT(m.nElement, t.nElement);
      EXPECT_EQ(m.nModule, 7u);
      ASSERT_LT(m.nIndice, m_pst->nNbFonctions);
      // Spatial functions only: the object is their first argument.
      const int32_t nFonction = m_pst->pstFonctions[m.nIndice].nNumero;
      EXPECT_GE(nFonction, 454);
      EXPECT_LE(nFonction, 488);
    }
    ASSERT_LE(t.nNbCollections, 1u);
    for (uint64_t i = 0; i < t.nNbCollections; ++i) {
      ++nCollections;
      EXPECT_TRUE(elements.insert(t.pstCollections[i].nElement).second);
      EXPECT_EQ(t.pstCollections[i].nAcces, 0x20204u);
      EXPECT_EQ(t.pstCollections[i].nTypeElement & 0xFF, 0x6fu);
      ASSERT_NE(t.pstCollections[i].pfnAccede, nullptr);
    }
    if (t.nNbInterfaces == 1) {
      ++nGeometries;
      EXPECT_EQ(t.pstInterfaces[0].nNumero, 9);
      int nObjet = 0;
      EXPECT_EQ(t.pstInterfaces[0].pfnInterface(&nObjet), &nObjet);
    }
    if (t.pszBase != nullptr) {
      ++nDerivees;
      EXPECT_STREQ(t.pszBase, "+:007:12:KQ:G\xC3\xA9om\xC3\xA9trieBase");
      EXPECT_EQ(t.nNbInterfaces, 1u);
    }
  }
  EXPECT_EQ(nGeometries, 15u);
  EXPECT_EQ(nDerivees, 14u);
  EXPECT_EQ(nCollections, 14u);
  EXPECT_GT(nMethodes, 300u);
  EXPECT_GE(*elements.begin(), 1406);
  EXPECT_LE(*elements.rbegin(), 1917);
}

// The component object is the caller's, one per request; the spatial object
// is the library's; other numbers give nothing.
TEST_F(DescriptionMoteur, QueryProxyHandsOutObjectsByNumber) {
  const auto& st = m_p->stGetExports();
  auto* pcl1 = static_cast<IYJLibrary*>(st.pfnQueryProxy(60));
  auto* pcl2 = static_cast<IYJLibrary*>(st.pfnQueryProxy(60));
  ASSERT_NE(pcl1, nullptr);
  ASSERT_NE(pcl2, nullptr);
  EXPECT_NE(pcl1, pcl2);
  EXPECT_EQ(pcl1->vnGetNumeroModule(), 7);
  pcl1->vnDetruit();
  pcl2->vnDetruit();
  EXPECT_NE(st.pfnQueryProxy(711), nullptr);
  EXPECT_EQ(st.pfnQueryProxy(711), st.pfnQueryProxy(711));
  for (int32_t n : {73, 77, 78}) EXPECT_EQ(st.pfnQueryProxy(n), nullptr) << n;
}

// The host calls any function by number and overload, synonyms through the
// function they stand for; one call a line in batches.
TEST_F(DescriptionMoteur, HostCallsAnyFunctionByNumberAndOverload) {
  auto* pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
  ASSERT_NE(pclObjet, nullptr);
  std::string s;
  ASSERT_TRUE(zvhost::bAppelleFonction(*m_pst, *pclObjet, 6, {"t:Clients", "l:5", "l:128"}, s, 3)) << s;
  EXPECT_EQ(s, "73269\tB\t0");
  // Declared arguments not given read as zero.
  ASSERT_TRUE(zvhost::bAppelleFonction(*m_pst, *pclObjet, 197, {}, s, 2)) << s;
  EXPECT_EQ(s.substr(0, 6), "73269\t");
  ASSERT_TRUE(zvhost::bAppelleFonction(*m_pst, *pclObjet, 424, {}, s, 0)) << s;
  EXPECT_EQ(s.substr(0, 6), "73269\t");
  const struct {
    int32_t nFonction, nSurcharge;
    const char* pszRaison;
  } aRefus[] = {{137, 0, "has no stub"}, {360, 1, "has no stub"}, {6, 9, "has no overload 9"},
                {455, 0, "no function 455"}, {6, -1, "no overload of these arguments"}};
  for (const auto& c : aRefus) {
    EXPECT_FALSE(zvhost::bAppelleFonction(*m_pst, *pclObjet, c.nFonction, {"t:x"}, s, c.nSurcharge));
    EXPECT_NE(s.find(c.pszRaison), std::string::npos) << c.nFonction << ": " << s;
  }
  char acEntree[] = "6/0\n# comment\n42/12 t:a t:b\n137/0\n";
  FILE* pEntree = fmemopen(acEntree, sizeof acEntree - 1, "r");
  char* pszSortie = nullptr;
  size_t nSortie = 0;
  FILE* pSortie = open_memstream(&pszSortie, &nSortie);
  EXPECT_EQ(zvhost::nTraiteLot(*m_pst, *pclObjet, pEntree, pSortie), 1);
  std::fclose(pEntree);
  std::fclose(pSortie);
  const std::string sSortie(pszSortie, nSortie);
  std::free(pszSortie);
  EXPECT_EQ(sSortie.substr(0, sSortie.find('\n')), "73269\tB\t0");
  EXPECT_NE(sSortie.find("\n73269\tB\t0\n!\t"), std::string::npos) << sSortie;
  pclObjet->vnDetruit();
}

// Every overload with a stub of every function, none built yet: the default
// result of the overload's kind, error 73269 at level 3.
TEST_F(DescriptionMoteur, UnbuiltFunctionsAnswerTheirErrorThroughEveryOverload) {
  auto* pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
  ASSERT_NE(pclObjet, nullptr);
  // Argument slots that any reader may read: zero texts, numbers, objects.
  alignas(16) unsigned char aabSlots[16][32] = {};
  void* apArguments[16];
  for (int i = 0; i < 16; ++i) apArguments[i] = aabSlots[i];
  std::set<uint32_t> genres;
  int32_t nAppels = 0;
  for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
    const stDESCFONCTION& f = m_pst->pstFonctions[i];
    for (uint32_t k = 0; k < f.nNbSurcharges; ++k) {
      SCOPED_TRACE(std::to_string(f.nNumero) + "/" + std::to_string(k));
      const stSURCHARGE& s = f.pstSurcharges[k];
      if (s.pfnStub == nullptr) continue;
      // Values of any type (and kind 0x49) are pushed as values; results
      // of kind 0x4b are stored by the method itself.
      uint32_t nAttendu = Codes(s)[0] & 0xFF;
      if (nAttendu == 0x49) nAttendu = 0x1f;
      if (nAttendu == 0x4b) nAttendu = 0;
      genres.insert(nAttendu);
      pclObjet->vpclGetErreur()->Efface();
      const zvvm::stRESULTAT r = zvvm::stAppelleStub(s.pfnStub, pclObjet, apArguments);
      ++nAppels;
      EXPECT_EQ(r.bPresent, nAttendu != 0);
      if (nAttendu != 0) {
        EXPECT_EQ(r.nTypeCode, nAttendu);
      }
      EXPECT_EQ(r.nEntier, 0);
      EXPECT_EQ(r.rReel, 0.0);
      EXPECT_TRUE(r.sTexte.empty());
      EXPECT_TRUE(r.sOctets.empty());
      EXPECT_EQ(r.pObjet, nullptr);
      EXPECT_EQ(pclObjet->vpclGetErreur()->dwGetNumero(), 73269u);
      EXPECT_EQ(pclObjet->vpclGetErreur()->nGetNiveau(), 3);
    }
  }
  EXPECT_EQ(nAppels, 1366);
  // Every kind of result the tables hold was pushed at least once.
  const std::set<uint32_t> kGenresResultat = {0, 1, 8, 9, 0x0c, 0x0e, 0x13, 0x1c, 0x1e, 0x1f, 0x6f, 0x70, 0x79, 0x82};
  for (uint32_t n : kGenresResultat) EXPECT_EQ(genres.count(n), 1u) << std::hex << n;
  pclObjet->vnDetruit();
}

}  // namespace
