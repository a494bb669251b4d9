// Parameters of names, file locations, declared files, passwords and
// connections.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/string/lien_vm_test.h"
#include "engine/connections/connection.h"
#include "engine/tables/manager_test_support.h"
#include "engine/tables/name_parameters.h"

namespace {

CAnalysis* pAnalyseClient(const wchar_t* pszRepertoire = L"/d/desc") {
  auto* p = new CAnalysis(L"Gestion");
  CTableDesc* pcl = pDescriptionEssai(L"CLIENT", L"CL", pszRepertoire);
  p->AjouteFichier(pcl);
  pcl->nRelease();
  return p;
}

class Parametres : public GestionnaireEssai {
 protected:
  void SetUp() override {
    GestionnaireEssai::SetUp();
    LieMachineVirtuelle();
    CAnalysis* p = pAnalyseClient();
    m_cl.nAjouteAnalyse(p, false);
    p->nRelease();
  }
  void TearDown() override {
    m_cl.vFermeTout();
    SetChargeurAnalyse({});
    GestionnaireEssai::TearDown();
  }
  CTableManager m_cl;
};

TEST_F(Parametres, ParametersGivenUnderTheShortNameMoveToTheFileName) {
  m_cl.vSetRepertoireFichier(L"CL", L"data");
  CParametresNom* p = m_cl.pGetDataAccessParameters(L"cl", nullptr, false, false);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->sGetNom(), L"CL");
  CParametresNom* pClient = m_cl.pGetDataAccessParameters(L"Client", nullptr, true, true);
  EXPECT_EQ(pClient, p);
  EXPECT_EQ(p->sGetNom(), L"Client");
  EXPECT_EQ(p->sGetRepertoire(), L"data");
  EXPECT_EQ(m_cl.pGetDataAccessParameters(L"CL", nullptr, false, false), p);
  EXPECT_EQ(m_cl.pGetDataAccessParameters(L"CLIENT", nullptr, false, false), p);
}

TEST_F(Parametres, TheFullPathComesFromTheParametersThenTheDefaultsThenTheDescription) {
  const struct {
    const wchar_t* pszDefauts;
    const wchar_t* pszFichier;
    const wchar_t* pszAttendu;
  } kCas[] = {
      {nullptr, nullptr, L"/d/desc/CLIENT.fic"},
      {L"/d/def", nullptr, L"/d/def/CLIENT.fic"},
      {L"/d/def", L"/d/file", L"/d/file/CLIENT.fic"},
      {nullptr, L"./data", L"data/CLIENT.fic"},
  };
  for (const auto& c : kCas) {
    m_cl.vSetRepertoireFichier(L"*", c.pszDefauts != nullptr ? c.pszDefauts : L"");
    if (c.pszFichier != nullptr) m_cl.vSetRepertoireFichier(L"CLIENT", c.pszFichier);
    std::wstring s;
    _CXErrorModule7 e;
    ASSERT_TRUE(m_cl.vbGetCheminFichier(L"CLIENT", s, &e)) << e.pszGetMessage();
    EXPECT_EQ(s, c.pszAttendu);
  }
  // An unknown name reports into the error object.
  std::wstring s;
  _CXErrorModule7 e;
  EXPECT_FALSE(m_cl.vbGetCheminFichier(L"FANTOME", s, &e));
  EXPECT_TRUE(e.bEstErreur());
}

TEST_F(Parametres, APathTheFileSystemCannotMakeAbsoluteIsRefused) {
  // Relative, it fits; with the working directory in front, it cannot.
  m_cl.vSetRepertoireFichier(L"CLIENT", std::wstring(245, L'r').c_str());
  try {
    m_cl.pszConstruitNomComplet(L"CLIENT", L"", L"", L"CLIENT", L".fic");
    ADD_FAILURE() << "no error";
  } catch (CXError& e) {
    bool bTrouve = false;
    for (int32_t i = 0; i < e.nGetNbMessageRessource(); ++i) bTrouve = bTrouve || e.dwGetMessageRessource(i) == 28131;
    EXPECT_TRUE(bTrouve) << e.pszGetMessage();
  }
}

TEST_F(Parametres, ANameWithoutConnectionTakesTheLocalRoute) {
  CTableDesc* pcl = m_cl.pGetTableDesc(L"CLIENT");
  int32_t nRoute = pcl->m_nGenre;
  CNAKQConnectionDescription* pclConnexion = nullptr;
  m_cl.pDescriptionConnexionFichier(nRoute, pclConnexion, L"CLIENT", *pcl, nullptr, -1);
  EXPECT_EQ(pclConnexion, nullptr);
  EXPECT_EQ(nRoute, kRouteLocale);
  // A server connection given to the file is not reachable from this build.
  auto* pclServeur = new CNAKQConnectionDescription(L"u", nullptr, L"srv", L"base", kNomFournisseurServeur, 0, nullptr);
  m_cl.vChangeConnexion(L"CLIENT", pclServeur);
  EXPECT_EQ(nErreurLevee([&] { m_cl.pOuvreDataAccessGarde(L"CLIENT"); }), 72108u);
  // One without a database is refused when it is given.
  auto* pclSansBase = new CNAKQConnectionDescription(L"u", nullptr, L"srv", L"", kNomFournisseurServeur, 0, nullptr);
  EXPECT_EQ(nErreurLevee([&] { m_cl.vChangeConnexion(L"CLIENT", pclSansBase); }), 73209u);
  pclSansBase->nRelease();
  pclServeur->nRelease();
  pcl->nRelease();
}

TEST_F(Parametres, AnalysisVersionsOutsideTheReadRangeAreRefused) {
  uint16_t nVersion = 0;
  SetChargeurAnalyse({[](const wchar_t*, const wchar_t*) { return pAnalyseClient(); },
                      [&](const wchar_t*, uint16_t& n) {
                        n = nVersion;
                        return nVersion != 0;
                      }});
  const struct {
    uint16_t nVersion;
    uint32_t nErreur;
  } kCas[] = {{0, 70119},      {0x501, 70132}, {0x502, 70132}, {0x600, 70132},
              {0xC00, 70132}, {0x2020, 70132}, {0x60B, 0}};
  for (const auto& c : kCas) {
    nVersion = c.nVersion;
    EXPECT_EQ(nErreurLevee([&] { m_cl.nDeclareFichier(L"CLIENT", L"/d/autre.wdd", nullptr, L"AUTRE", 0); }),
              c.nErreur)
        << std::hex << c.nVersion;
  }
  int32_t nGenre = 0;
  CTableDesc* pcl = m_cl.pChercheTableDesc(L"AUTRE", &nGenre);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(nGenre, kDescriptionDeclaree);
  EXPECT_EQ(pcl->pszGetNom(), L"AUTRE");
  pcl->nRelease();
  // The alias is taken now; a blank at its end never passes.
  EXPECT_EQ(nErreurLevee([&] { m_cl.nDeclareFichier(L"CLIENT", L"/d/a.wdd", nullptr, L"AUTRE", 0); }), 70103u);
  EXPECT_EQ(nErreurLevee([&] { m_cl.nDeclareFichier(L"CLIENT", L"/d/a.wdd", nullptr, L"X\t", 0); }), 72113u);
  EXPECT_EQ(nErreurLevee([&] { m_cl.nDeclareFichier(L"CLIENT", L"/d/a.wdd", nullptr, L"Client", 0); }), 70113u);
}

// What the last wiped passwords held when they were released.
std::vector<std::wstring> gEffaces;
void Observe(const wchar_t* p, int32_t n) { gEffaces.emplace_back(p, static_cast<size_t>(n)); }

TEST_F(Parametres, PasswordsStayMaskedAndAreWipedOnRelease) {
  SetObservateurEffacement(&Observe);
  gEffaces.clear();
  {
    CMotDePasseMasque cl(L"s3cret", true);
    EXPECT_NE(std::memcmp(cl.sGetMasque().pGetTexte(), L"s3cret", 6 * sizeof(wchar_t)), 0);
    CXYString<wchar_t> sClair;
    cl.CopieClaire(sClair);
    EXPECT_STREQ(sClair.pGetTexte(), L"s3cret");
  }
  ASSERT_EQ(gEffaces.size(), 1u);
  EXPECT_EQ(gEffaces[0], std::wstring(6, L'\0'));
  gEffaces.clear();
  {
    CTableManager cl;
    cl.vSetMotDePasseFichier(L"CLIENT", CMotDePasseMasque(L"motdepasse", true));
    cl.vSetMotDePasseFichier(L"journalidentification", CMotDePasseMasque(L"journal", true));
  }
  size_t nPasseLongs = 0;
  for (const std::wstring& s : gEffaces) {
    EXPECT_EQ(s.find_first_not_of(L'\0'), std::wstring::npos);
    if (s.size() == 10 || s.size() == 7) ++nPasseLongs;
  }
  EXPECT_GE(nPasseLongs, 2u);
  SetObservateurEffacement(nullptr);
}

TEST_F(Parametres, JournalPasswordsAreKeptMaskedApartFromTheFiles) {
  EXPECT_TRUE(m_cl.vSetMotDePasseFichier(L"journaloperation", CMotDePasseMasque(L"op", true)));
  const CMotDePasseMasque& cl = m_cl.GetMotDePasseJournalOperation();
  EXPECT_TRUE(cl.bDonne());
  EXPECT_NE(std::memcmp(cl.sGetMasque().pGetTexte(), L"op", 2 * sizeof(wchar_t)), 0);
  EXPECT_EQ(m_cl.pGetDataAccessParameters(L"journaloperation", nullptr, false, false), nullptr);
  EXPECT_FALSE(m_cl.GetParametresDefaut().GetMotDePasse().bDonne());
  // A password with its flag clear replaces the stored one.
  EXPECT_FALSE(m_cl.vSetMotDePasseFichier(L"JournalOperation", CMotDePasseMasque()));
  EXPECT_FALSE(m_cl.GetMotDePasseJournalOperation().bDonne());
  EXPECT_FALSE(m_cl.GetMotDePasseJournalIdentification().bDonne());
}

TEST_F(Parametres, APasswordGivenToAnOpenFileMakesItCurrentAndStarReachesOpenFiles) {
  CDataAccess* p = m_cl.pOuvreDataAccessGarde(L"CLIENT");
  m_cl.vSetDataAccessCourant(nullptr);
  m_cl.vSetMotDePasseFichier(L"CLIENT", CMotDePasseMasque(L"un", true));
  EXPECT_EQ(m_cl.pGetDataAccessCourant(), p);
  CXYString<wchar_t> s;
  m_cl.pGetMotDePasseAcces(p)->CopieClaire(s);
  EXPECT_STREQ(s.pGetTexte(), L"un");
  m_cl.vSetMotDePasseFichier(L"*", CMotDePasseMasque(L"deux", true));
  m_cl.pGetMotDePasseAcces(p)->CopieClaire(s);
  EXPECT_STREQ(s.pGetTexte(), L"deux");
  // Files opened later start from the defaults' password.
  CXYString<wchar_t> sDefaut;
  m_cl.pGetDataAccessParameters(L"NOUVEAU", nullptr, true, true)->GetMotDePasse().CopieClaire(sDefaut);
  EXPECT_STREQ(sDefaut.pGetTexte(), L"deux");
}

TEST_F(Parametres, AProtectedDataFileIsOpenedWithItsPasswordInTheRightForm) {
  const struct {
    const wchar_t* pszFichier;
    const wchar_t* pszDonne;  // null: none
    uint32_t nErreur;
    std::vector<int32_t> essais;
  } kCas[] = {
      {L"secret", L"secret", 0, {18}},
      {L"secret", L"SECRET", 0, {18, 18}},
      {L"secret", L"autre", 70407, {18, 18}},
      {L"secret", nullptr, 70407, {0}},
      {L"\u5bc6\u7801", L"\u5bc6\u7801", 0, {110}},
  };
  for (const auto& c : kCas) {
    stFICHIERESSAI& st = Fichier(L"/d/p.fic", pDescriptionEssai(L"P"), c.pszFichier);
    const CMotDePasseMasque clDonne(c.pszDonne, c.pszDonne != nullptr);
    bool bProtege = false;
    EXPECT_EQ(nErreurLevee([&] {
                m_cl.pLitDescriptionFichier(nullptr, L"/d/p.fic", &clDonne, true, &bProtege)->nRelease();
              }),
              c.nErreur);
    EXPECT_EQ(st.essais, c.essais);
    if (c.nErreur == 0) {
      EXPECT_TRUE(bProtege);
    }
    st.pclDescription->nRelease();
    m_fichiers.erase(L"/d/p.fic");
  }
}

TEST_F(Parametres, ConnectionsAreDeclaredOnceAndLeaveNothingBehindWhenTheyFail) {
  m_cl.vDeclareEtOuvreConnexion(L"Base", L"u", L"pw", L"/d", L"", kNomFournisseurLocal, 0, nullptr);
  EXPECT_EQ(m_cl.nGetNbConnexions(), 1u);
  EXPECT_TRUE(m_cl.pChercheConnexion(L"BASE")->bOuvert());
  EXPECT_EQ(nErreurLevee([&] {
              m_cl.vDeclareEtOuvreConnexion(L"BASE", nullptr, nullptr, nullptr, nullptr, kNomFournisseurLocal, 0,
                                            nullptr);
            }),
            72902u);
  // A server cannot be reached from this build: nothing is registered.
  EXPECT_EQ(nErreurLevee([&] {
              m_cl.vDeclareEtOuvreConnexion(L"Srv", nullptr, nullptr, L"srv", L"b", kNomFournisseurServeur, 0,
                                            nullptr);
            }),
            72108u);
  EXPECT_EQ(m_cl.nGetNbConnexions(), 1u);
  // Described only, then a transaction ended that was never started.
  m_cl.vDecritConnexion(L"Srv", nullptr, nullptr, L"srv", L"b", kNomFournisseurServeur, 0, nullptr);
  EXPECT_EQ(m_cl.nGetNbConnexions(), 2u);
  EXPECT_EQ(nErreurLevee([&] { m_cl.vTransactionConnexionNom(2, L"srv"); }), 72813u);
  EXPECT_EQ(m_cl.nGetNbConnexions(), 1u);
  EXPECT_EQ(nErreurLevee([&] { m_cl.vOuvreConnexion(L"Inconnue", 0); }), 72901u);
  // A connection's password stays masked in its description.
  const CNAKQConnectionDescription* pcl = m_cl.pChercheConnexion(L"base")->pGetDescription();
  EXPECT_TRUE(pcl->bMemeMotDePasse(L"pw"));
  EXPECT_NE(std::memcmp(pcl->sGetMotDePasseMasque().pGetTexte(), L"pw", 2 * sizeof(wchar_t)), 0);
}

}  // namespace

namespace {

TEST_F(Parametres, AFilePasswordWorksOnACopyOfItsConnection) {
  m_cl.vDeclareEtOuvreConnexion(L"Base", L"u", L"pw", L"/d", L"", kNomFournisseurLocal, 0, nullptr);
  m_cl.vChangeConnexionNommee(L"CLIENT", L"base");
  CTableDesc* pcl = m_cl.pGetTableDesc(L"CLIENT");
  const struct {
    const wchar_t* pszMotDePasse;  // null: none
    bool bCopie;
    const wchar_t* pszNom;
  } kCas[] = {{nullptr, false, L"Base"}, {L"pw", true, L"Base"}, {L"autre", true, L""}};
  for (const auto& c : kCas) {
    const CMotDePasseMasque clMotDePasse(c.pszMotDePasse, c.pszMotDePasse != nullptr);
    int32_t nRoute = 0;
    CNAKQConnectionDescription* pclDescription = nullptr;
    m_cl.pDescriptionConnexionFichier(nRoute, pclDescription, L"CLIENT", *pcl, &clMotDePasse, -1);
    ASSERT_NE(pclDescription, nullptr);
    EXPECT_EQ(nRoute, kRouteLocale);
    EXPECT_EQ(pclDescription != m_cl.pChercheConnexion(L"Base")->pGetDescription(), c.bCopie);
    EXPECT_STREQ(pclDescription->pszGetNom(), c.pszNom);
    if (c.pszMotDePasse != nullptr) {
      EXPECT_TRUE(pclDescription->bMemeMotDePasse(c.pszMotDePasse));
    }
    pclDescription->nRelease();
  }
  pcl->nRelease();
  // No part at all sets every file back to no connection.
  m_cl.vChangeConnexionDecrite(L"*", nullptr, nullptr, nullptr, nullptr, 0, {});
  EXPECT_EQ(m_cl.pGetDataAccessParameters(L"CLIENT", nullptr, false, false)->pGetConnectionDescription(), nullptr);
}

}  // namespace
