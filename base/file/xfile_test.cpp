#include "base/file/xfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "base/error/xerror.h"
#include "base/file/disk_file.h"
#include "base/file/zvl_element.h"
#include "base/stream/memory_stream.h"

namespace {

TEST(XFile, WithoutStreamAnswersNothing) {
  CXFile cl;
  EXPECT_EQ(cl.vpszGetNom(), nullptr);
  EXPECT_EQ(cl.vnGetAcces(), -1);
  EXPECT_FALSE(cl.vbEstOuvert());
  EXPECT_EQ(cl.vpclGetErreur(), nullptr);
  cl.vFerme();
}

TEST(XFile, ReopensTheSameStreamOnAnotherPath) {
  CXFile cl;
  const std::wstring s1 = L"/tmp/xfile_test_" + std::to_wstring(getpid()) + L"_1";
  const std::wstring s2 = L"/tmp/xfile_test_" + std::to_wstring(getpid()) + L"_2";
  ASSERT_TRUE(cl.Ouvre(s1.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  IXStream* pclFlux = cl.pclGetFlux();
  ASSERT_NE(pclFlux->vpclGetDiskFile(), nullptr);
  ASSERT_TRUE(cl.vbEcritFormateA("%d;%s\r\nfin", 12, "abc"));
  cl.vFerme();
  ASSERT_TRUE(cl.Ouvre(s2.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  EXPECT_EQ(cl.pclGetFlux(), pclFlux);
  EXPECT_EQ(std::wstring(cl.vpszGetNom()), s2);
  CXFile clSource;
  ASSERT_TRUE(clSource.Ouvre(s1.c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(clSource.vbCopieVers(&cl, -1));
  EXPECT_EQ(cl.vllGetTaille(), 11);
  ASSERT_TRUE(clSource.vbPositionne(0, kOrigineDebut));
  char szLigne[20];
  ASSERT_TRUE(clSource.vbLitLigneA(szLigne, 20, nullptr, 0));
  EXPECT_STREQ(szLigne, "12;abc");
  clSource.vFerme();
  cl.vFerme();
  bSupprimeFichier(s1.c_str(), nullptr);
  bSupprimeFichier(s2.c_str(), nullptr);
}

class SansFlux : public CXFile {
 public:
  IXStream* vpclCreeFlux(const wchar_t*, int32_t, int32_t, int32_t, uint32_t) override { return nullptr; }
};

TEST(XFile, CreationWithoutStreamFailsTheOpen) {
  SansFlux cl;
  EXPECT_FALSE(cl.Ouvre(L"/tmp/x", kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  EXPECT_EQ(cl.pclGetFlux(), nullptr);
}

// An element over a text, counting its references.
class ElementTexte : public IZVLElement {
 public:
  void vRelease() override { --m_nRef; }
  void vAjouteRef() override { ++m_nRef; }
  void vReserve3() override {}
  void vReserve4() override {}
  bool vbOuvre(CXError*, const wchar_t*, int32_t nAcces, int32_t, int32_t, uint32_t, int32_t*) override {
    m_bOuvert = nAcces == kAccesLecture;
    m_nPosition = 0;
    return true;
  }
  void vFerme() override { m_bOuvert = false; }
  bool vbRouvre(CXError*, int32_t, int32_t, int32_t, uint32_t) override { return true; }
  bool vbLitA(CXError* e, int64_t ll, void* p, uint32_t n, uint32_t* pn) override {
    m_nPosition = ll;
    return vbLit(e, p, n, pn);
  }
  bool vbLit(CXError*, void* p, uint32_t n, uint32_t* pn) override {
    const uint32_t nReste = static_cast<uint32_t>(m_s.size()) - static_cast<uint32_t>(m_nPosition);
    const uint32_t nCopie = n < nReste ? n : nReste;
    if (pn == nullptr && nCopie < n) return false;
    m_s.copy(static_cast<char*>(p), nCopie, static_cast<size_t>(m_nPosition));
    m_nPosition += nCopie;
    if (pn != nullptr) *pn = nCopie;
    return true;
  }
  bool vbPositionne(CXError*, int64_t ll, int32_t) override {
    m_nPosition = ll;
    return true;
  }
  int64_t vllGetTaille(CXError*) override { return static_cast<int64_t>(m_s.size()); }
  int64_t vllPositionneFin(CXError*) override { return m_nPosition = static_cast<int64_t>(m_s.size()); }
  bool vbLitLigneW(CXError*, wchar_t*, uint32_t, int32_t*, uint32_t) override { return false; }
  const wchar_t* vpszGetNom() override { return L"page.res"; }
  int64_t vllGetPosition() override { return m_nPosition; }
  bool vbEstOuvert() override { return m_bOuvert; }

  std::string m_s = "contenu";
  int m_nRef = 0;
  bool m_bOuvert = false;
  int64_t m_nPosition = 0;
};

bool bAMessage(CXError& cl, uint32_t nMessage) {
  return cl.nGetNbMessageRessource() > 0 && cl.dwGetMessageRessource(0) == nMessage;
}

TEST(ZVLElement, ReadsAndRefusesEveryWrite) {
  ElementTexte clElement;
  auto* p = new CIXZVLElement(&clElement);
  p->nAddRef();
  EXPECT_EQ(clElement.m_nRef, 1);
  EXPECT_FALSE(p->vbOuvre(L"page.res", kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  EXPECT_TRUE(bAMessage(*p->vpclGetErreur(), kMessageElementEnEcriture));
  EXPECT_FALSE(clElement.m_bOuvert);
  errno = 0;
  ASSERT_TRUE(p->vbOuvre(L"page.res", kAccesLecture, kVerrouExclusif, kCreationSiAbsent, 0, nullptr));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(p->vbEcrit("", 0, nullptr));
  EXPECT_TRUE(bAMessage(*p->vpclGetErreur(), kMessageEcritureElement));
  EXPECT_FALSE(p->vbEcritFormateA("%d", 1));
  char a[4];
  ASSERT_TRUE(p->vbLitA(3, a, 4, nullptr));
  EXPECT_EQ(std::string(a, 4), "tenu");
  EXPECT_EQ(p->vllGetTaille(), 7);
  EXPECT_EQ(p->vnGetAcces(), kAccesLecture);
  p->vnRelease();
  EXPECT_EQ(clElement.m_nRef, 0);
}

TEST(XFile, AttachedStreamIsUsed) {
  auto* pclFlux = new CMemoryStream;  // not yet referenced: the file's reference is its only one
  CXFile clFichier;
  clFichier.AttacheFlux(pclFlux);
  ASSERT_TRUE(clFichier.Ouvre(L"m", kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  uint32_t n = 0;
  ASSERT_TRUE(clFichier.vbEcrit("abc", 3, &n));
  EXPECT_EQ(clFichier.pclGetFlux(), pclFlux);
  EXPECT_EQ(clFichier.vllGetTaille(), 3);
}

}  // namespace
