// A program holding archives in zipArchive variables, through the stand-in
// virtual machine and the types' records: it creates an archive, adds files
// by the methods, walks the archive's collection and reads its elements'
// properties. Every method is also called on a zipArchive without archive.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/component/component_records.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "base/object/objet_collection.h"
#include "vm/host/archive_calls.h"
#include "vm/langage.h"

namespace {

namespace fs = std::filesystem;
using zvhost::EcritFichier;
using zvhost::W;

constexpr const char* kArchive = "+:042:0:ZIP:zipArchive";
constexpr const char* kFichier = "+:042:1:ZIP:zipFichierArchivé";
constexpr uint32_t kNonOuverte = 420141;
constexpr uint32_t kHorsCatalogue = 420101;

class ObjetsZip : public ::testing::Test, protected zvhost::CProgrammeArchive {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvobjzipXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
    std::string sErreur;
    ASSERT_TRUE(bDemarre(sErreur)) << sErreur;
    m_pArchive = zvvm::pTypeComposante(pstDescription(), kArchive);
    m_pFichier = zvvm::pTypeComposante(pstDescription(), kFichier);
    ASSERT_TRUE(m_pArchive != nullptr && m_pFichier != nullptr);
    EcritFichier(m_dossier / "a.txt", "aaaa");
    EcritFichier(m_dossier / "b.txt", "bb");
  }
  void TearDown() override { fs::remove_all(m_dossier); }

  CXError& Erreur() { return *pclComposante()->vpclGetErreur(); }

  const stDESCFONCTION& Fonction(int32_t nNumero) {
    const stINFOCOMPOSANTE* pst = pstDescription();
    for (int32_t i = 0; i < pst->nNbFonctions; ++i) {
      if (pst->pstFonctions[i].nNumero == nNumero) return pst->pstFonctions[i];
    }
    ADD_FAILURE() << "no function " << nNumero;
    return pst->pstFonctions[0];
  }
  // The k-th method-form overload of a function (they follow the order of
  // its plain shapes).
  const stSURCHARGE& Methode(const stDESCFONCTION& stFonction, int k) {
    for (int s = 0; s < stFonction.nNbSurcharges; ++s) {
      const stSURCHARGE& st = stFonction.pstSurcharges[s];
      if ((st.nNbArguments & kFormeMethode) != 0 && k-- == 0) return st;
    }
    ADD_FAILURE() << "no method form " << k << " of function " << stFonction.nNumero;
    static const stSURCHARGE kVide{};
    return kVide;
  }
  zvvm::stRESULTAT Appelle(IObjetComposante* pclObjet, int32_t nFonction, int k, std::vector<void*> arguments) {
    Erreur().Efface();
    return zvvm::stAppelleMethode(Methode(Fonction(nFonction), k), pclObjet, arguments.data(), &Erreur());
  }
  int64_t nCree(IObjetComposante* pclObjet, const std::string& sNom) {
    const std::wstring s = W((m_dossier / sNom).string());
    const wchar_t* psz = s.c_str();
    return Appelle(pclObjet, 6, 0, {&psz}).nEntier;
  }
  // zipAjouteFichier(file, name in the archive).
  int64_t nAjoute(IObjetComposante* pclObjet, const std::string& sFichier, const std::wstring& sNom) {
    const std::wstring s = W((m_dossier / sFichier).string());
    const wchar_t* psz = s.c_str();
    const wchar_t* pszNom = sNom.c_str();
    return Appelle(pclObjet, 1, 2, {&psz, &pszNom}).nEntier;
  }
  zvvm::stRESULTAT Lit(const void* pType, IObjetComposante* pclObjet, int64_t nMembre) {
    Erreur().Efface();
    return zvvm::stLitPropriete(pType, pclObjet, nMembre, &Erreur());
  }

  fs::path m_dossier;
  const void* m_pArchive = nullptr;
  const void* m_pFichier = nullptr;
};

TEST_F(ObjetsZip, AProgramCreatesFillsAndWalksAZipArchive) {
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  ASSERT_NE(pclZip, nullptr);
  // A new zipArchive: every number 0 and no report; the password is kept
  // until the archive is created.
  for (int64_t nMembre : {121, 122, 123, 124, 125, 126}) {
    EXPECT_EQ(Lit(m_pArchive, pclZip, nMembre).nEntier, 0) << nMembre;
    EXPECT_FALSE(Erreur().bEstErreur()) << nMembre;
  }
  zvvm::EcritTexte(m_pArchive, pclZip, 120, L"secret", &Erreur());
  EXPECT_EQ(Lit(m_pArchive, pclZip, 120).sTexte, L"secret");
  IObjetCollection* pclCollection = zvvm::pclCollection(m_pArchive, pclZip, 127);
  ASSERT_NE(pclCollection, nullptr);
  int32_t nNombre = -1;
  pclCollection->vnNombre(&nNombre, &Erreur());
  EXPECT_EQ(nNombre, 0);

  ASSERT_EQ(nCree(pclZip, "t.zip"), 0) << Erreur().dwGetNumero();
  EXPECT_EQ(Lit(m_pArchive, pclZip, 120).sTexte, L"secret");
  ASSERT_EQ(nAjoute(pclZip, "a.txt", L"a.txt"), 0) << Erreur().dwGetNumero();
  ASSERT_EQ(nAjoute(pclZip, "b.txt", L"dir/b.txt"), 0) << Erreur().dwGetNumero();
  EXPECT_EQ(Lit(m_pArchive, pclZip, 121).nEntier, 2);
  EXPECT_EQ(Lit(m_pArchive, pclZip, 124).nEntier, 6);
  EXPECT_EQ(Lit(m_pArchive, pclZip, 126).nEntier, 2);

  // The collection: count, position, name.
  pclCollection->vnNombre(&nNombre, &Erreur());
  EXPECT_EQ(nNombre, 2);
  struct Attendu {
    const wchar_t* pszNom;
    int64_t nTaille;
  };
  const Attendu aAttendus[] = {{L"a.txt", 4}, {L"dir/b.txt", 2}};
  for (int32_t i = 0; i < 2; ++i) {
    IObjetComposante* pclElement = nullptr;
    ASSERT_EQ(pclCollection->vnElement(i, &pclElement, &Erreur()), 0);
    EXPECT_EQ(Lit(m_pFichier, pclElement, 129).sTexte, aAttendus[i].pszNom);
    EXPECT_EQ(Lit(m_pFichier, pclElement, 130).nEntier, aAttendus[i].nTaille);
    EXPECT_EQ(Lit(m_pFichier, pclElement, 136).sTexte, L"+");  // the pending password reached the archive
    EXPECT_EQ(Lit(m_pFichier, pclElement, 135).sTexte, L"");
    IObjetComposante* pclParNom = nullptr;
    ASSERT_EQ(pclCollection->vnElementCle(aAttendus[i].pszNom, true, &pclParNom, &Erreur()), 0);
    EXPECT_EQ(Lit(m_pFichier, pclParNom, 129).sTexte, aAttendus[i].pszNom);
    pclParNom->vLibere();
    // An element is the archive's entry: it does not change on its own.
    zvvm::EcritTexte(m_pFichier, pclElement, 129, L"autre", &Erreur());
    EXPECT_EQ(Erreur().dwGetNumero(), 420158u);
    EXPECT_EQ(Lit(m_pFichier, pclElement, 129).sTexte, aAttendus[i].pszNom);
    pclElement->vLibere();
  }
  IObjetComposante* pclAbsent = nullptr;
  Erreur().Efface();
  EXPECT_NE(pclCollection->vnElementCle(L"absent", true, &pclAbsent, &Erreur()), 0);
  EXPECT_EQ(pclAbsent, nullptr);
  EXPECT_EQ(Erreur().dwGetNumero(), kHorsCatalogue);
  EXPECT_NE(pclCollection->vnElement(2, &pclAbsent, &Erreur()), 0);

  // Another zipArchive cannot take this one.
  IObjetComposante* pclAutre = zvvm::pclCreeObjet(m_pArchive);
  Erreur().Efface();
  EXPECT_FALSE(zvvm::bAffecteObjet(m_pArchive, pclAutre, pclZip, &Erreur()));
  EXPECT_EQ(Erreur().dwGetNumero(), 420157u);
  EXPECT_EQ(Lit(m_pArchive, pclAutre, 121).nEntier, 0);
  zvvm::DetruitObjet(m_pArchive, pclAutre);

  // An element kept by the program keeps its archive after the variable goes.
  IObjetComposante* pclGarde = nullptr;
  ASSERT_EQ(pclCollection->vnElement(1, &pclGarde, &Erreur()), 0);
  pclCollection->vLibere();
  zvvm::DetruitObjet(m_pArchive, pclZip);
  EXPECT_EQ(Lit(m_pFichier, pclGarde, 129).sTexte, L"dir/b.txt");
  pclGarde->vLibere();  // the last reference: the archive is closed and written

  if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("unzip -tq -P secret " + (m_dossier / "t.zip").string() + " >/dev/null").c_str()), 0);
  }
  IObjetComposante* pclRelu = zvvm::pclCreeObjet(m_pArchive);
  const std::wstring sChemin = W((m_dossier / "t.zip").string());
  const wchar_t* pszChemin = sChemin.c_str();
  EXPECT_EQ(Appelle(pclRelu, 21, 0, {&pszChemin}).nEntier, 0);
  EXPECT_EQ(Lit(m_pArchive, pclRelu, 121).nEntier, 2);
  EXPECT_EQ(Appelle(pclRelu, 13, 0, {}).nEntier, 0);
  EXPECT_EQ(Lit(m_pArchive, pclRelu, 121).nEntier, 0);
  zvvm::DetruitObjet(m_pArchive, pclRelu);
}

// Every method of a new zipArchive, in its first form: the value its row
// gives and code 105, except the close, the file-in-error and list texts and
// the open test, which answer silently. Creation and opening are the
// program's test.
TEST_F(ObjetsZip, EveryMethodOnANewZipArchive) {
  const auto* pstType = static_cast<const uint8_t*>(m_pArchive);
  uint64_t nMethodes = 0;
  const void* const* ppMethodes = nullptr;
  std::memcpy(&nMethodes, pstType + 0x68, sizeof nMethodes);
  std::memcpy(&ppMethodes, pstType + 0x70, sizeof ppMethodes);
  ASSERT_EQ(nMethodes, 31u);
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  alignas(16) uint8_t abVide[64] = {};
  struct Cas {
    int64_t nMembre;
    int64_t nResultat;   // integer or boolean result
    bool bTexte;         // a text result (empty)
    bool bSignale;       // code 105 reported
  };
  const Cas aCas[] = {
      {89, 105, false, true},  {90, 105, false, true},  {91, 105, false, true},  {92, 105, false, true},
      {93, 105, false, true},  {95, 105, false, true},  {96, 105, false, true},  {97, 0, false, true},
      {98, 105, false, true},  {99, 0, true, true},     {100, 105, false, true}, {101, 105, false, true},
      {102, 105, false, true}, {103, 0, false, false},  {104, 0, true, false},   {105, 0, true, true},
      {106, 0, true, false},   {107, 0, false, true},   {111, 105, false, true}, {112, 105, false, true},
      {113, 105, false, true}, {114, 105, false, true}, {115, 0, false, true},   {116, 0, true, true},
      {117, 105, false, true}, {118, 105, false, true}, {119, 0, false, false},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nMembre);
    const auto* pMethode = static_cast<const uint8_t*>(ppMethodes[c.nMembre - 89]);
    uint16_t nIndice = 0;
    std::memcpy(&nIndice, pMethode + 32, sizeof nIndice);
    const stDESCFONCTION& stFonction = pstDescription()->pstFonctions[nIndice];
    const stSURCHARGE& st = Methode(stFonction, 0);
    std::vector<void*> arguments((st.nNbArguments & kNbArgumentsDeclares) - 1, abVide);
    const zvvm::stRESULTAT r = Appelle(pclZip, stFonction.nNumero, 0, arguments);
    if (c.bTexte) {
      EXPECT_EQ(r.sTexte, L"");
    } else {
      EXPECT_EQ(r.nEntier, c.nResultat);
    }
    EXPECT_EQ(Erreur().bEstErreur(), c.bSignale);
    if (c.bSignale) {
      EXPECT_EQ(Erreur().dwGetNumero(), kNonOuverte);
    }
  }
  zvvm::DetruitObjet(m_pArchive, pclZip);
}

// Two threads adding to one zipArchive: each addition runs under the
// archive's own lock, so none is lost.
TEST_F(ObjetsZip, TwoThreadsAddToOneArchive) {
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  ASSERT_EQ(nCree(pclZip, "deux.zip"), 0);
  const stSURCHARGE& st = Methode(Fonction(1), 2);
  const std::wstring sFichier = W((m_dossier / "a.txt").string());
  auto Ajoute = [&](int nFil) {
    CXError clErreur(nullptr);
    for (int i = 0; i < 20; ++i) {
      const std::wstring sNom = L"f" + std::to_wstring(nFil) + L"_" + std::to_wstring(i);
      const wchar_t* psz = sFichier.c_str();
      const wchar_t* pszNom = sNom.c_str();
      std::vector<void*> arguments{&psz, &pszNom};
      EXPECT_EQ(zvvm::stAppelleMethode(st, pclZip, arguments.data(), &clErreur).nEntier, 0);
    }
  };
  std::thread a(Ajoute, 1), b(Ajoute, 2);
  a.join();
  b.join();
  EXPECT_EQ(Lit(m_pArchive, pclZip, 121).nEntier, 40);
  zvvm::DetruitObjet(m_pArchive, pclZip);
}

}  // namespace
