#include "archive/services/interface_compression.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"
#include "base/component/slot_position.h"

using namespace zip_test;

namespace {

std::string sTexte(CSimpleBuffer& cl) {
  return std::string(static_cast<const char*>(cl.pGetDonnees()), cl.nGetTaille());
}

// Python's gzip-wrapped zlib stream of the same bytes (level -1, window 31,
// memory level 8, default strategy).
std::string sReference(const std::string& sFichier) {
  return sSortie("/usr/bin/python3 -c \"import zlib,sys;c=zlib.compressobj(-1,8,31,8,0);"
                 "sys.stdout.buffer.write(c.compress(open(sys.argv[1],'rb').read())+c.flush())\" " + sFichier);
}

class Compression : public CDossierTest {};

TEST_F(Compression, SlotOrder) {
  auto slot = [](auto f) { return nSlot(f) - 1; };
  EXPECT_EQ(slot(&IInterfaceCompression::vnAddRef), 0);
  EXPECT_EQ(slot(&IInterfaceCompression::vnRelease), 1);
  EXPECT_EQ(slot(&IInterfaceCompression::vnEstValide), 4);
  EXPECT_EQ(slot(&IInterfaceCompression::bCompresse), 5);
  EXPECT_EQ(slot(&IInterfaceCompression::bDecompresse), 6);
}

TEST_F(Compression, ByteIdenticalToPythonAndBack) {
  CInterfaceCompression cl;
  for (const std::string& s : {std::string(), std::string("a"), sAleatoire(100000, 4) + std::string(300000, 'q')}) {
    vEcritFichier(sChemin("in"), s);
    CSimpleBuffer clGz, clRetour;
    ASSERT_TRUE(cl.bCompresse(s.data(), s.size(), clGz));
    EXPECT_EQ(sTexte(clGz), sReference(sChemin("in"))) << s.size();
    ASSERT_TRUE(cl.bDecompresse(clGz.pGetDonnees(), clGz.nGetTaille(), clRetour));
    EXPECT_EQ(sTexte(clRetour), s);
  }
}

TEST_F(Compression, DecompressesEveryMemberAndOnlyWhole) {
  if (!bOutilRequis("gzip")) return;
  vEcritFichier(sChemin("a"), "first ");
  vEcritFichier(sChemin("b"), sAleatoire(90000, 2));
  const std::string sDeux = sSortie("gzip -c " + sChemin("a") + "; gzip -c " + sChemin("b"));
  CInterfaceCompression cl;
  CSimpleBuffer clSortie;
  ASSERT_TRUE(cl.bDecompresse(sDeux.data(), sDeux.size(), clSortie));
  EXPECT_EQ(sTexte(clSortie), "first " + sAleatoire(90000, 2));
  struct stCas {
    const char* pszCas;
    std::string sEntree;
  };
  for (const auto& c : {stCas{"cut", sDeux.substr(0, sDeux.size() - 4)}, stCas{"trailing", sDeux + "xyz"},
                        stCas{"empty", ""}, stCas{"zlib, not gzip", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)}}) {
    EXPECT_FALSE(cl.bDecompresse(c.sEntree.data(), c.sEntree.size(), clSortie)) << c.pszCas;
    EXPECT_EQ(clSortie.nGetTaille(), 0u) << c.pszCas;
  }
}

}  // namespace
