#include <gtest/gtest.h>

#include <string>

#include "base/error/xerror.h"
#include "engine/manager/kq_manager.h"

namespace {

class Registres : public ::testing::Test {
 protected:
  CKQManager m_clManager;
};

uint32_t nErreurDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const CXError& clErreur) {
    return clErreur.dwGetNumero();
  }
  return 0;
}

TEST_F(Registres, ObjectsByIdentifierAndKind) {
  int a = 0, b = 0;
  EXPECT_EQ(m_clManager.nEnregistreObjetAvecId(nullptr, 5), 0u);
  const uint32_t nA = m_clManager.nEnregistreObjetAvecId(&a, 5);
  const uint32_t nB = m_clManager.nEnregistreObjetAvecId(&b, 0);
  EXPECT_NE(nA, 0u);
  EXPECT_NE(nA, nB);
  EXPECT_EQ(m_clManager.pGetObjetAvecId(nA, 5), &a);
  EXPECT_EQ(m_clManager.pGetObjetAvecId(0, 5), nullptr);
  // The kind is one byte: 261 is 5.
  EXPECT_EQ(m_clManager.pGetObjetAvecId(nA, 261), &a);
  EXPECT_EQ(nErreurDe([&] { m_clManager.pGetObjetAvecId(nA, 0); }), 72357u);
  m_clManager.RetireObjetAvecId(nA);
  EXPECT_EQ(nErreurDe([&] { m_clManager.pGetObjetAvecId(nA, 5); }), 72357u);
  EXPECT_EQ(m_clManager.pGetObjetAvecId(nB, 0), &b);
}

TEST_F(Registres, SqlConnectionNumbersAreReusedAfterTheirLastUse) {
  const int32_t n1 = m_clManager.nNumeroteConnexionSQL(-1);
  const int32_t n2 = m_clManager.nNumeroteConnexionSQL(-1);
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(n2, 2);
  EXPECT_EQ(m_clManager.nNumeroteConnexionSQL(n1), n1);  // a second use
  m_clManager.LibereNumeroConnexionSQL(n1);
  EXPECT_EQ(m_clManager.nNumeroteConnexionSQL(-1), 3) << "1 still has a use";
  m_clManager.LibereNumeroConnexionSQL(n1);
  EXPECT_EQ(m_clManager.nNumeroteConnexionSQL(-1), 1);
  // Numbers never given, or given back already, change nothing.
  m_clManager.LibereNumeroConnexionSQL(0);
  m_clManager.LibereNumeroConnexionSQL(99);
  m_clManager.LibereNumeroConnexionSQL(n2);
  m_clManager.LibereNumeroConnexionSQL(n2);
  EXPECT_EQ(m_clManager.nNumeroteConnexionSQL(-1), 2);
  EXPECT_EQ(m_clManager.nNumeroteConnexionSQL(-1), 4);

  const uint32_t nRequete = CKQManager::nNumeroRequeteSQL();
  EXPECT_GE(nRequete, 1u);
  EXPECT_EQ(CKQManager::nNumeroRequeteSQL(), nRequete + 1);
}

TEST_F(Registres, SharedTextsLiveWhileUsed) {
  EXPECT_EQ(m_clManager.vpszPartageChaine(nullptr), nullptr);
  std::wstring s1 = L"Clients", s2 = L"Clients";
  const wchar_t* p1 = m_clManager.vpszPartageChaine(s1.c_str());
  const wchar_t* p2 = m_clManager.vpszPartageChaine(s2.c_str());
  const wchar_t* p3 = m_clManager.vpszPartageChaine(L"clients");
  EXPECT_EQ(p1, p2);
  EXPECT_NE(p1, p3) << "texts are compared with their case";
  EXPECT_EQ(std::wstring(p1), L"Clients");
  m_clManager.vAjouteRefChainePartagee(p1);
  m_clManager.vLibereChainePartagee(p1);
  m_clManager.vLibereChainePartagee(p1);
  EXPECT_EQ(m_clManager.nGetNbChainesPartagees(), 2);
  m_clManager.vLibereChainePartagee(p1);
  EXPECT_EQ(m_clManager.nGetNbChainesPartagees(), 1);
  m_clManager.vLibereChainePartagee(p3);
  EXPECT_EQ(m_clManager.nGetNbChainesPartagees(), 0);
}

TEST_F(Registres, LockRetryCountsAndDriverModules) {
  EXPECT_EQ(m_clManager.nGetNbEssais(0), 50);
  EXPECT_EQ(m_clManager.nGetNbEssais(1), 50);
  EXPECT_TRUE(m_clManager.SetNbEssais(0, -1));
  EXPECT_EQ(m_clManager.nGetNbEssais(0), 2100000000);
  EXPECT_FALSE(m_clManager.SetNbEssais(0, -1)) << "the same value is not sent again";
  EXPECT_FALSE(m_clManager.SetNbEssais(2, 7));
  EXPECT_EQ(m_clManager.nGetNbEssais(1), 50);

  struct Cas {
    int32_t nFournisseur, nModule;
  };
  for (const Cas& c : {Cas{1, -1}, Cas{2, 17}, Cas{4, 57}, Cas{12, -1}, Cas{13, 47}, Cas{19, 76}, Cas{20, -1},
                       Cas{-3, -1}}) {
    EXPECT_EQ(CKQManager::nModulePiloteAccesNatif(c.nFournisseur), c.nModule) << c.nFournisseur;
  }
}

}  // namespace
