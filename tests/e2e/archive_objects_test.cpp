// A program holding archives in zipArchive variables, through the stand-in
// virtual machine and the types' records: it creates an archive, adds files
// by the methods, walks the archive's collection and reads its elements'
// properties. Every method is also called on a zipArchive without archive.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/component/component_records.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "base/object/objet_collection.h"
#include "tests/e2e/interop_outils.h"
#include "vm/host/archive_calls.h"
#include "vm/langage.h"
#include "vm/tableau_objets.h"

namespace {

namespace fs = std::filesystem;
using zvhost::EcritFichier;
using zvhost::W;
using zvvm::CJaugeHote;

constexpr const char* kArchive = "+:042:0:ZIP:zipArchive";
constexpr const char* kFichier = "+:042:1:ZIP:zipFichierArchivé";
constexpr const char* kParametres = "+:042:2:ZIP:zipParamètreCréationExe";
constexpr uint32_t kNonOuverte = 420141;
constexpr uint32_t kHorsCatalogue = 420101;
// Method forms by position: the forms that take objects come first, then
// the plain shapes in their order. zipAjouteFichier(file, name in the
// archive) follows its three element forms.
constexpr int kAjouteNomme = 5;

std::string sSortie(const std::string& sCommande) {
  std::string s;
  EXPECT_TRUE(interop::bExecute(sCommande, &s)) << sCommande;
  return s;
}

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
    m_pParametres = zvvm::pTypeComposante(pstDescription(), kParametres);
    ASSERT_TRUE(m_pArchive != nullptr && m_pFichier != nullptr && m_pParametres != nullptr);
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
    return Appelle(pclObjet, 1, kAjouteNomme, {&psz, &pszNom}).nEntier;
  }
  // A new zipArchive holding a.txt under its own name.
  IObjetComposante* pclArchiveAvecA(const std::string& sNom) {
    IObjetComposante* pcl = zvvm::pclCreeObjet(m_pArchive);
    EXPECT_EQ(nCree(pcl, sNom), 0) << sNom;
    EXPECT_EQ(nAjoute(pcl, "a.txt", L"a.txt"), 0) << sNom;
    return pcl;
  }
  // The element at a position of a zipArchive's collection (one reference
  // for the caller), or null.
  IObjetComposante* pclElement(IObjetComposante* pclZip, int32_t nPosition) {
    IObjetCollection* pclCollection = zvvm::pclCollection(m_pArchive, pclZip, 127);
    IObjetComposante* pcl = nullptr;
    EXPECT_EQ(pclCollection->vnElement(nPosition, &pcl, &Erreur()), 0);
    pclCollection->vLibere();
    return pcl;
  }
  zvvm::stRESULTAT Lit(const void* pType, IObjetComposante* pclObjet, int64_t nMembre) {
    Erreur().Efface();
    return zvvm::stLitPropriete(pType, pclObjet, nMembre, &Erreur());
  }

  fs::path m_dossier;
  const void* m_pArchive = nullptr;
  const void* m_pFichier = nullptr;
  const void* m_pParametres = nullptr;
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
  pclAutre->vLibere();

  // An element kept by the program keeps its archive after the variable goes.
  IObjetComposante* pclGarde = nullptr;
  ASSERT_EQ(pclCollection->vnElement(1, &pclGarde, &Erreur()), 0);
  pclCollection->vLibere();
  pclZip->vLibere();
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
  pclRelu->vLibere();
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
  // The functions that take a zipArchive without being its members: the
  // file count and the size answer 0, the others 105; all report it.
  const std::pair<int32_t, int64_t> aFonctions[] = {{18, 0}, {19, 105}, {26, 0}, {28, 105}, {29, 105}};
  for (const auto& [nFonction, nResultat] : aFonctions) {
    SCOPED_TRACE(nFonction);
    const stSURCHARGE& st = Methode(Fonction(nFonction), 0);
    std::vector<void*> arguments((st.nNbArguments & kNbArgumentsDeclares) - 1, abVide);
    const zvvm::stRESULTAT r = Appelle(pclZip, nFonction, 0, arguments);
    EXPECT_EQ(r.nEntier, nResultat);
    EXPECT_EQ(r.nTypeCode & 0xFF, nFonction == 26 ? 9u : 8u);
    EXPECT_EQ(Erreur().dwGetNumero(), kNonOuverte);
  }
  pclZip->vLibere();
}

// Two threads adding to one zipArchive: each addition runs under the
// archive's own lock, so none is lost.
TEST_F(ObjetsZip, TwoThreadsAddToOneArchive) {
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  ASSERT_EQ(nCree(pclZip, "deux.zip"), 0);
  const stSURCHARGE& st = Methode(Fonction(1), kAjouteNomme);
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
  pclZip->vLibere();
}

// The password kept for the next archive is written and read from two
// threads at once (a data race the thread sanitizer would show).
TEST_F(ObjetsZip, TwoThreadsSetThePendingPassword) {
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  auto Ecrit = [&](const wchar_t* psz) {
    CXError clErreur(nullptr);
    for (int i = 0; i < 200; ++i) {
      zvvm::EcritTexte(m_pArchive, pclZip, 120, psz, &clErreur);
      const std::wstring s = zvvm::stLitPropriete(m_pArchive, pclZip, 120, &clErreur).sTexte;
      EXPECT_TRUE(s == L"premier mot de passe" || s == L"second") << s.size();
    }
  };
  std::thread a(Ecrit, L"premier mot de passe"), b(Ecrit, L"second");
  a.join();
  b.join();
  pclZip->vLibere();
}

// A zipFichierArchivé made by the program holds its own values; the
// attribute and encryption texts accept only their marks; copying and
// resetting take or drop every value.
TEST_F(ObjetsZip, ADetachedEntryKeepsItsOwnValues) {
  IObjetComposante* pclFichier = zvvm::pclCreeObjet(m_pFichier);
  ASSERT_NE(pclFichier, nullptr);
  auto VerifieNeuf = [&](IObjetComposante* pcl) {
    EXPECT_EQ(Lit(m_pFichier, pcl, 129).sTexte, L"");
    EXPECT_EQ(Lit(m_pFichier, pcl, 130).nEntier, 0);
    EXPECT_EQ(Lit(m_pFichier, pcl, 131).nEntier, 0);
    for (int64_t nDate : {132, 133, 134}) EXPECT_EQ(Lit(m_pFichier, pcl, nDate).nEntier, 0) << nDate;
    EXPECT_EQ(Lit(m_pFichier, pcl, 135).sTexte, L"");
    EXPECT_EQ(Lit(m_pFichier, pcl, 136).sTexte, L"N");
    EXPECT_EQ(Lit(m_pFichier, pcl, 137).sOctets, "");
    EXPECT_FALSE(Erreur().bEstErreur());
  };
  VerifieNeuf(pclFichier);

  zvvm::EcritTexte(m_pFichier, pclFichier, 129, L"dossier/nom.txt", &Erreur());
  zvvm::EcritTampon(m_pFichier, pclFichier, 137, std::string("a\0b", 3), &Erreur());
  // 2024-02-29 13:14:15: day, month, year, then the time in milliseconds.
  const int64_t nDate = 29 | 2 << 8 | int64_t{2024} << 16 | int64_t{47655000} << 32;
  zvvm::EcritEntier64(m_pFichier, pclFichier, 133, nDate, &Erreur());
  EXPECT_EQ(Lit(m_pFichier, pclFichier, 133).nEntier, nDate);
  EXPECT_EQ(Lit(m_pFichier, pclFichier, 129).sTexte, L"dossier/nom.txt");
  EXPECT_EQ(Lit(m_pFichier, pclFichier, 137).sOctets, std::string("a\0b", 3));

  struct Cas {
    int64_t nMembre;
    const wchar_t* pszEcrit;
    const wchar_t* pszLu;  // what reads back
    uint32_t nErreur;
  };
  const Cas aCas[] = {
      {135, L"HH", L"H", 0},      {135, L"HR", L"H", 420159}, {135, L"", L"", 0},     {135, L"x", L"", 420159},
      {136, L"n", L"N", 0},       {136, L"+", L"+", 0},       {136, L"+N", L"+", 420160},
      {136, L"", L"+", 420160},   {136, L"N", L"N", 0},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(testing::Message() << c.nMembre << " " << static_cast<const void*>(c.pszEcrit));
    Erreur().Efface();
    zvvm::EcritTexte(m_pFichier, pclFichier, c.nMembre, c.pszEcrit, &Erreur());
    EXPECT_EQ(Erreur().dwGetNumero(), c.nErreur);
    EXPECT_EQ(Lit(m_pFichier, pclFichier, c.nMembre).sTexte, c.pszLu);
  }

  // A copy takes every value; the source keeps its own.
  IObjetComposante* pclCopie = zvvm::pclCreeObjet(m_pFichier);
  Erreur().Efface();
  EXPECT_TRUE(zvvm::bAffecteObjet(m_pFichier, pclCopie, pclFichier, &Erreur()));
  EXPECT_EQ(Lit(m_pFichier, pclCopie, 129).sTexte, L"dossier/nom.txt");
  EXPECT_EQ(Lit(m_pFichier, pclCopie, 133).nEntier, nDate);
  EXPECT_EQ(Lit(m_pFichier, pclCopie, 137).sOctets, std::string("a\0b", 3));
  zvvm::EcritTexte(m_pFichier, pclCopie, 129, L"autre", &Erreur());
  EXPECT_EQ(Lit(m_pFichier, pclFichier, 129).sTexte, L"dossier/nom.txt");

  zvvm::ReinitialiseObjet(m_pFichier, pclFichier);
  VerifieNeuf(pclFichier);
  pclFichier->vLibere();
  pclCopie->vLibere();
}

// An element of one zipArchive copied into a new zipFichierArchivé is a
// snapshot of the entry: renamed, it is added to another zipArchive under
// its new name with the entry's content. An element added to its own
// zipArchive adds nothing; an element itself refuses a copy.
TEST_F(ObjetsZip, AnEntryCopiedFromOneArchiveIntoAnother) {
  IObjetComposante* pclSource = pclArchiveAvecA("source.zip");
  IObjetComposante* pclElement = this->pclElement(pclSource, 0);
  ASSERT_NE(pclElement, nullptr);
  // The modification date of the entry is the file's.
  const int64_t nDate = Lit(m_pFichier, pclElement, 133).nEntier;
  EXPECT_GE(nDate >> 16 & 0xFFFF, 2020);
  EXPECT_EQ(Lit(m_pFichier, pclElement, 137).sOctets, "aaaa");

  // Added to its own zipArchive: nothing.
  EXPECT_EQ(Appelle(pclSource, 1, 0, {pclElement}).nEntier, 0);
  EXPECT_EQ(Lit(m_pArchive, pclSource, 121).nEntier, 1);

  IObjetComposante* pclCopie = zvvm::pclCreeObjet(m_pFichier);
  Erreur().Efface();
  ASSERT_TRUE(zvvm::bAffecteObjet(m_pFichier, pclCopie, pclElement, &Erreur()));
  EXPECT_EQ(Lit(m_pFichier, pclCopie, 129).sTexte, L"a.txt");
  EXPECT_EQ(Lit(m_pFichier, pclCopie, 130).nEntier, 4);
  EXPECT_EQ(Lit(m_pFichier, pclCopie, 133).nEntier, nDate);
  EXPECT_EQ(Lit(m_pFichier, pclCopie, 137).sOctets, "aaaa");
  zvvm::EcritTexte(m_pFichier, pclCopie, 129, L"copie/a.txt", &Erreur());
  EXPECT_FALSE(Erreur().bEstErreur());

  // The element takes nothing from another object.
  Erreur().Efface();
  EXPECT_FALSE(zvvm::bAffecteObjet(m_pFichier, pclElement, pclCopie, &Erreur()));
  EXPECT_EQ(Erreur().dwGetNumero(), 420158u);
  EXPECT_EQ(Lit(m_pFichier, pclElement, 129).sTexte, L"a.txt");

  IObjetComposante* pclCible = zvvm::pclCreeObjet(m_pArchive);
  ASSERT_EQ(nCree(pclCible, "cible.zip"), 0);
  EXPECT_EQ(Appelle(pclCible, 1, 0, {pclCopie}).nEntier, 0) << Erreur().dwGetNumero();
  EXPECT_EQ(Appelle(pclCible, 1, 0, {pclElement}).nEntier, 0) << Erreur().dwGetNumero();
  EXPECT_EQ(Appelle(pclCible, 1, 0, {nullptr}).nEntier, 111);
  EXPECT_EQ(Lit(m_pArchive, pclCible, 121).nEntier, 2);
  pclElement->vLibere();
  pclSource->vLibere();
  pclCible->vLibere();
  pclCopie->vLibere();

  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  const std::string sCible = (m_dossier / "cible.zip").string();
  EXPECT_EQ(std::system(("unzip -tq " + sCible + " >/dev/null").c_str()), 0);
  EXPECT_EQ(sSortie("unzip -p " + sCible + " copie/a.txt"), "aaaa");
  EXPECT_EQ(sSortie("unzip -p " + sCible + " a.txt"), "aaaa");
}

// Adding and deleting by arrays of entries. Deleting resolves every
// element to its entry first, so the entries named are the ones deleted
// whatever their order; an element of another zipArchive stops the
// deletion before anything goes.
TEST_F(ObjetsZip, ArraysOfEntriesAreAddedAndDeleted) {
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  ASSERT_EQ(nCree(pclZip, "tableau.zip"), 0);
  // Five detached entries, with an object of another type and a null
  // element between them, which the add passes over.
  zvvm::CTableauObjets clAjouts;
  IObjetComposante* pclParametres = zvvm::pclCreeObjet(m_pParametres);
  for (int i = 0; i < 5; ++i) {
    IObjetComposante* pcl = zvvm::pclCreeObjet(m_pFichier);
    zvvm::EcritTexte(m_pFichier, pcl, 129, (L"e" + std::to_wstring(i)).c_str(), &Erreur());
    zvvm::EcritTampon(m_pFichier, pcl, 137, std::string(static_cast<size_t>(i + 1), static_cast<char>('0' + i)),
                      &Erreur());
    clAjouts.Ajoute(pcl);
    pcl->vLibere();
    if (i == 1) clAjouts.Ajoute(pclParametres);
    if (i == 2) clAjouts.Ajoute(nullptr);
  }
  // One gauge for the whole array: it ends at its end.
  CJaugeHote clJaugeAjouts;
  ASSERT_EQ(Appelle(pclZip, 2, 1, {&clAjouts, &clJaugeAjouts}).nEntier, 0) << Erreur().dwGetNumero();
  ASSERT_EQ(Lit(m_pArchive, pclZip, 121).nEntier, 5);
  ASSERT_FALSE(clJaugeAjouts.positions.empty());
  EXPECT_EQ(clJaugeAjouts.positions.back(), clJaugeAjouts.nMaximum);
  EXPECT_GT(clJaugeAjouts.positions.size(), 4u);

  auto Element = [&](int32_t i) { return pclElement(pclZip, i); };
  // An element of another zipArchive: 105, and nothing is deleted.
  IObjetComposante* pclAutre = pclArchiveAvecA("autre.zip");
  IObjetComposante* pclEtranger = this->pclElement(pclAutre, 0);
  ASSERT_NE(pclEtranger, nullptr);
  {
    zvvm::CTableauObjets clMelange;
    IObjetComposante* pclPremier = Element(0);
    clMelange.Ajoute(pclPremier);
    pclPremier->vLibere();
    clMelange.Ajoute(pclEtranger);
    EXPECT_EQ(Appelle(pclZip, 24, 0, {&clMelange}).nEntier, 105);
    EXPECT_EQ(Lit(m_pArchive, pclZip, 121).nEntier, 5);
  }
  // Entries 1 and 3 (3 given twice, before 1), past an object of another
  // type: e0, e2 and e4 remain.
  {
    zvvm::CTableauObjets clSuppressions;
    for (int32_t i : {3, 1, 3}) {
      IObjetComposante* pcl = Element(i);
      clSuppressions.Ajoute(pcl);
      pcl->vLibere();
    }
    clSuppressions.Ajoute(pclParametres);
    CJaugeHote clJauge;
    ASSERT_EQ(Appelle(pclZip, 24, 2, {&clSuppressions, &clJauge}).nEntier, 0) << Erreur().dwGetNumero();
    ASSERT_FALSE(clJauge.positions.empty());
    EXPECT_EQ(clJauge.positions.back(), clJauge.nMaximum);
  }
  EXPECT_EQ(Lit(m_pArchive, pclZip, 121).nEntier, 3);
  std::vector<std::wstring> noms;
  for (int32_t i = 0; i < 3; ++i) {
    IObjetComposante* pcl = Element(i);
    noms.push_back(Lit(m_pFichier, pcl, 129).sTexte);
    pcl->vLibere();
  }
  EXPECT_EQ(noms, (std::vector<std::wstring>{L"e0", L"e2", L"e4"}));
  pclEtranger->vLibere();
  pclAutre->vLibere();
  pclParametres->vLibere();
  pclZip->vLibere();

  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  const std::string sArchive = (m_dossier / "tableau.zip").string();
  EXPECT_EQ(std::system(("unzip -tq " + sArchive + " >/dev/null").c_str()), 0);
  EXPECT_EQ(sSortie("unzip -p " + sArchive + " e4"), "44444");
}

// The self-extractor parameters: a new object, setting, copying and
// resetting; handed to the method it gives "not available" (5) after the
// checks, and leaves no message file behind.
TEST_F(ObjetsZip, SelfExtractorParameters) {
  IObjetComposante* pclParametres = zvvm::pclCreeObjet(m_pParametres);
  ASSERT_NE(pclParametres, nullptr);
  auto VerifieNeuf = [&](IObjetComposante* pcl) {
    for (int64_t nTexte : {139, 141, 142, 143, 144}) EXPECT_EQ(Lit(m_pParametres, pcl, nTexte).sTexte, L"");
    EXPECT_EQ(Lit(m_pParametres, pcl, 140).nEntier, 1);
    for (int64_t nDrapeau = 145; nDrapeau <= 149; ++nDrapeau) EXPECT_EQ(Lit(m_pParametres, pcl, nDrapeau).nEntier, 0);
  };
  VerifieNeuf(pclParametres);
  const std::wstring sExe = W((m_dossier / "auto.exe").string());
  zvvm::EcritTexte(m_pParametres, pclParametres, 139, sExe.c_str(), &Erreur());
  zvvm::EcritTexte(m_pParametres, pclParametres, 142, L"titre", &Erreur());
  zvvm::EcritEntier(m_pParametres, pclParametres, 140, 7, &Erreur());
  zvvm::EcritEntier(m_pParametres, pclParametres, 145, 1, &Erreur());
  zvvm::EcritEntier(m_pParametres, pclParametres, 149, 1, &Erreur());
  IObjetComposante* pclCopie = zvvm::pclCreeObjet(m_pParametres);
  EXPECT_TRUE(zvvm::bAffecteObjet(m_pParametres, pclCopie, pclParametres, &Erreur()));
  EXPECT_TRUE(zvvm::bAffecteObjet(m_pParametres, pclCopie, pclCopie, &Erreur()));
  EXPECT_EQ(Lit(m_pParametres, pclCopie, 139).sTexte, sExe);
  EXPECT_EQ(Lit(m_pParametres, pclCopie, 142).sTexte, L"titre");
  EXPECT_EQ(Lit(m_pParametres, pclCopie, 140).nEntier, 7);
  EXPECT_EQ(Lit(m_pParametres, pclCopie, 145).nEntier, 1);
  EXPECT_EQ(Lit(m_pParametres, pclCopie, 149).nEntier, 1);
  zvvm::ReinitialiseObjet(m_pParametres, pclParametres);
  VerifieNeuf(pclParametres);

  IObjetComposante* pclZip = pclArchiveAvecA("exe.zip");
  // The message file goes into a temporary folder of the test's own.
  const fs::path temporaire = m_dossier / "tmp";
  fs::create_directories(temporaire);
  const char* pszAncien = std::getenv("TMPDIR");
  const std::string sAncien = pszAncien != nullptr ? pszAncien : "";
  setenv("TMPDIR", temporaire.c_str(), 1);
  const int kFormeParametres = 8;  // (zipParamètreCréationExe), after the eight argument shapes
  EXPECT_EQ(Appelle(pclZip, 7, kFormeParametres, {pclCopie}).nEntier, 5);
  EXPECT_EQ(Erreur().dwGetNumero(), 420105u);
  EXPECT_EQ(Appelle(pclZip, 7, kFormeParametres, {nullptr}).nEntier, 111);
  EXPECT_FALSE(Erreur().bEstErreur());
  if (pszAncien != nullptr) {
    setenv("TMPDIR", sAncien.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_TRUE(fs::is_empty(temporaire));
  EXPECT_FALSE(fs::exists(m_dossier / "auto.exe"));
  pclZip->vLibere();
  pclCopie->vLibere();
  pclParametres->vLibere();
}

// The type's reset closes the archive of a zipArchive (what it held is
// written) and forgets its pending password; a reset element is detached
// and takes changes.
TEST_F(ObjetsZip, ResetClosesTheArchiveAndDetachesElements) {
  IObjetComposante* pclZip = pclArchiveAvecA("raz.zip");
  IObjetComposante* pclElement = this->pclElement(pclZip, 0);
  ASSERT_NE(pclElement, nullptr);
  zvvm::ReinitialiseObjet(m_pFichier, pclElement);
  zvvm::EcritTexte(m_pFichier, pclElement, 129, L"libre", &Erreur());
  EXPECT_FALSE(Erreur().bEstErreur());
  EXPECT_EQ(Lit(m_pFichier, pclElement, 129).sTexte, L"libre");

  // A batch left open does not stop the reset.
  ASSERT_EQ(Appelle(pclZip, 49, 0, {}).nEntier, 0);
  zvvm::ReinitialiseObjet(m_pArchive, pclZip);
  EXPECT_EQ(Appelle(pclZip, 30, 0, {}).nEntier, 0);
  zvvm::EcritTexte(m_pArchive, pclZip, 120, L"oublie", &Erreur());
  zvvm::ReinitialiseObjet(m_pArchive, pclZip);
  EXPECT_EQ(Lit(m_pArchive, pclZip, 120).sTexte, L"");
  pclElement->vLibere();
  pclZip->vLibere();
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  EXPECT_EQ(std::system(("unzip -tq " + (m_dossier / "raz.zip").string() + " >/dev/null").c_str()), 0);
}

// Entries of tar archives, plain and compressed, made through the methods:
// the modification date-time is the file's, the two others are null; the
// archives read back with tar.
TEST_F(ObjetsZip, TarEntriesHaveOnlyAModificationDate) {
  for (const char* pszNom : {"t.tar", "t.tar.gz"}) {
    SCOPED_TRACE(pszNom);
    IObjetComposante* pclZip = pclArchiveAvecA(pszNom);
    EXPECT_EQ(Lit(m_pArchive, pclZip, 126).nEntier, std::string(pszNom).ends_with(".gz") ? 7 : 6);
    IObjetComposante* pclEntree = pclElement(pclZip, 0);
    ASSERT_NE(pclEntree, nullptr);
    EXPECT_EQ(Lit(m_pFichier, pclEntree, 132).nEntier, 0);
    EXPECT_GE(Lit(m_pFichier, pclEntree, 133).nEntier >> 16 & 0xFFFF, 2020);
    EXPECT_EQ(Lit(m_pFichier, pclEntree, 134).nEntier, 0);
    EXPECT_EQ(Lit(m_pFichier, pclEntree, 137).sOctets, "aaaa");
    pclEntree->vLibere();
    pclZip->vLibere();
    if (std::system("command -v tar >/dev/null 2>&1") == 0) {
      EXPECT_EQ(sSortie("tar -xOf " + (m_dossier / pszNom).string() + " a.txt"), "aaaa");
    }
  }
}

// A grouped modification through the methods: additions are accepted,
// a deletion is refused with 40, the end writes what was added.
TEST_F(ObjetsZip, GroupedModificationThroughTheMethods) {
  IObjetComposante* pclZip = pclArchiveAvecA("groupe.zip");
  ASSERT_EQ(Appelle(pclZip, 49, 0, {}).nEntier, 0) << Erreur().dwGetNumero();
  EXPECT_EQ(nAjoute(pclZip, "b.txt", L"b.txt"), 0) << Erreur().dwGetNumero();
  int32_t nPremier = 1;
  EXPECT_EQ(Appelle(pclZip, 23, 1, {&nPremier}).nEntier, 40);
  EXPECT_EQ(Appelle(pclZip, 50, 0, {}).nEntier, 0) << Erreur().dwGetNumero();
  EXPECT_EQ(Lit(m_pArchive, pclZip, 121).nEntier, 2);
  pclZip->vLibere();
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  EXPECT_EQ(sSortie("unzip -p " + (m_dossier / "groupe.zip").string() + " b.txt"), "bb");
}

// A RAR archive is not created: 31, the file already at the path stays,
// and the object holds no archive.
TEST_F(ObjetsZip, CreatingARarArchiveIsRefusedBeforeAnythingIsDeleted) {
  EcritFichier(m_dossier / "garde.rar", "contenu");
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  EXPECT_EQ(nCree(pclZip, "garde.rar"), 31);
  EXPECT_EQ(zvhost::sLitFichier(m_dossier / "garde.rar"), "contenu");
  EXPECT_EQ(Appelle(pclZip, 30, 0, {}).nEntier, 0);
  pclZip->vLibere();
}

// The password method: without argument the empty password; a password the
// zip function refuses (over 255 characters) goes to the archive as given.
TEST_F(ObjetsZip, PasswordMethodTakesThePasswordAsGiven) {
  IObjetComposante* pclZip = zvvm::pclCreeObjet(m_pArchive);
  ASSERT_EQ(nCree(pclZip, "mdp.zip"), 0);
  const std::wstring sLong(300, L'k');
  const wchar_t* pszLong = sLong.c_str();
  EXPECT_EQ(Appelle(pclZip, 28, 1, {&pszLong}).nEntier, 0) << Erreur().dwGetNumero();
  EXPECT_EQ(Lit(m_pArchive, pclZip, 120).sTexte, sLong);
  EXPECT_EQ(Appelle(pclZip, 28, 0, {}).nEntier, 0);
  EXPECT_EQ(Lit(m_pArchive, pclZip, 120).sTexte, L"");
  pclZip->vLibere();
}

}  // namespace
