#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/base/archive_factice.h"
#include "base/error/xerror.h"

namespace {

// Free space as the test sets it, one answer per measure.
class CArchiveDisque : public CArchiveFactice {
 public:
  int64_t llEspaceLibre(const std::string& sRepertoire) override {
    m_repertoires.push_back(sRepertoire);
    if (m_places.empty()) return 0;
    const int64_t ll = m_places.front();
    m_places.erase(m_places.begin());
    return ll;
  }
  std::vector<int64_t> m_places;
  std::vector<std::string> m_repertoires;
};

struct stReponses {
  std::vector<int32_t> reponses;
  std::vector<int32_t> volumes;
  std::wstring sTexte;
  uint32_t nErreur = 0;
};

int32_t nQuestionTest(int32_t, void* pDonnees) {
  auto* pst = static_cast<stQUESTIONVOLUME*>(pDonnees);
  auto* pReponses = static_cast<stReponses*>(pst->pContexte);
  pReponses->volumes.push_back(pst->nVolume);
  pReponses->sTexte = pst->pszTexte;
  pReponses->nErreur = pst->pclErreur->dwGetNumero();
  if (pReponses->reponses.empty()) return 0;
  const int32_t n = pReponses->reponses.front();
  pReponses->reponses.erase(pReponses->reponses.begin());
  return n;
}

TEST(EcritureVolumes, LastVolumeFirstAndAFailingVolumeStops) {
  CArchiveDisque cl;
  cl.m_nNombreVolumes = 3;
  cl.m_places = {1000, 1000, 1000};
  EXPECT_EQ(cl.nEcritVolumes(L"/sortie/v.zip", L"", 1000, false, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(cl.m_appels, (std::vector<std::wstring>{L"volume 2", L"volume 1", L"volume 0"}));
  EXPECT_EQ(cl.m_repertoires.front(), "/sortie");
  // A failing volume stops the writing: the copy is not whole.
  cl.m_nResultatVolume1 = 5;
  cl.m_appels.clear();
  cl.m_places = {-1, -1, -1};  // unknown space asks nothing
  EXPECT_EQ(cl.nEcritVolumes(L"/sortie/v.zip", L"", 1000, false, 0, nullptr, nullptr, nullptr), 5);
  EXPECT_EQ(cl.m_appels, (std::vector<std::wstring>{L"volume 2", L"volume 1"}));
  cl.m_nNombreVolumes = 0;
  cl.m_appels.clear();
  EXPECT_EQ(cl.nEcritVolumes(L"/sortie/v.zip", L"", 1000, true, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(cl.m_appels.empty());
}

TEST(EcritureVolumes, TheReserveCountsInTheNumberOfVolumes) {
  CArchiveDisque cl;
  cl.m_nNombreVolumes = 2;
  cl.m_places = {-1, -1, -1};
  EXPECT_EQ(cl.nEcritVolumes(L"/sortie/v.zip", L"", 1000, false, 1000, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(cl.m_appels, (std::vector<std::wstring>{L"volume 2", L"volume 1", L"volume 0"}));
}

TEST(EcritureVolumes, ShortSpaceAsksUntilRoomOrGivingUp) {
  CArchiveDisque cl;
  cl.m_nNombreVolumes = 2;
  // Volume 2: short, asked, room; volume 1: short, asked, short, given up.
  cl.m_places = {10, 2000, 10, 10};
  stReponses reponses;
  reponses.reponses = {1, 1, 0};
  EXPECT_EQ(cl.nEcritVolumes(L"/sortie/v.zip", L"Disque ?", 1000, true, 0, &nQuestionTest, &reponses, nullptr), 3);
  EXPECT_EQ(cl.m_appels, (std::vector<std::wstring>{L"deplace 1"}));
  EXPECT_EQ(reponses.volumes, (std::vector<int32_t>{3, 2, 2}));
  EXPECT_EQ(reponses.sTexte, L"Disque ?");
  EXPECT_EQ(reponses.nErreur, 420124u);
  // A network target skips the first measure of each volume only.
  CArchiveDisque clReseau;
  clReseau.m_places = {};
  EXPECT_EQ(clReseau.nEcritVolumes(L"\\\\serveur\\partage\\v.zip", L"", 1000, false, 0, nullptr, nullptr, nullptr),
            0);
  EXPECT_TRUE(clReseau.m_repertoires.empty());
}

}  // namespace
