#include "archive/formats/zv_tar.h"

#include <filesystem>
#include <string>
#include <vector>

#include "archive/formats/flux_gz.h"
#include "archive/formats/tarball.h"
#include "archive/zip/pages_code.h"
#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"

using namespace zip_test;

namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) { return sDepuisUtf8(s.data(), s.size()); }

class ZVTar : public CDossierTest {
 protected:
  void Cree(CZVTar& cl, const std::string& sNom) {
    ASSERT_EQ(cl.nCree(W(sChemin(sNom)).c_str()), 0);
    ASSERT_EQ(cl.nOuvre(W(sChemin(sNom)).c_str(), 1, 0), 0);
  }
  std::string sMemoire(CZVTar& cl, const wchar_t* pszNom, int32_t nAttendu = 0) {
    CSimpleBuffer clTampon;
    EXPECT_EQ(cl.nExtraitFichierMemoire(pszNom, clTampon, nullptr, nullptr, nullptr), nAttendu);
    return std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille());
  }
  // An archive of ours: a file, a buffer, a folder.
  void Remplit(const std::string& sNom, bool bGz) {
    CZVTar cl(bGz);
    Cree(cl, sNom);
    vEcritFichier(sChemin("src.bin"), sAleatoire(70000, 3));
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src.bin")).c_str(), L"d/src.bin", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteBuffer("hello", 5, L"mem.txt", 0, true, nullptr), 0);
    EXPECT_EQ(cl.stDateModificationEntree(1).nAnnee, 2006);
    ASSERT_EQ(cl.nAjouteFichier(W(m_sDossier).c_str(), L"tree\\", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nFerme(), 0);
  }
};

TEST_F(ZVTar, CreateAddListExtractRenameReopen) {
  for (const bool bGz : {false, true}) {
    const std::string sNom = bGz ? "t.tar.gz" : "t.tar";
    Remplit(sNom, bGz);
    CZVTar cl(false);
    ASSERT_EQ(cl.nOuvre(W(sChemin(sNom)).c_str(), 1, 0), 0) << sNom;
    EXPECT_EQ(cl.nTypeArchive(), bGz ? kArchiveTarGz : kArchiveTar);
    ASSERT_EQ(cl.nNombreEntrees(), 3);
    EXPECT_EQ(cl.nNombreFichiers(), 3);
    EXPECT_STREQ(cl.pszNomEntree(0), L"d/src.bin");
    EXPECT_TRUE(cl.bEntreeRepertoire(2));
    // A buffer has no time: the header holds 2006-01-01 08:00:00 UTC.
    EXPECT_EQ(cl.stDateModificationEntree(1).nAnnee, 2006);
    EXPECT_EQ(cl.nTailleEntree(0), 70000u);
    EXPECT_EQ(sMemoire(cl, L"mem.txt"), "hello");
    EXPECT_EQ(sMemoire(cl, L"d/src.bin"), sAleatoire(70000, 3));
    sMemoire(cl, L"absent", 4);
    EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"MEM.TXT", 0, true, nullptr), 7);
    EXPECT_EQ(cl.nRenommeEntree(2, L"renamed.txt", true), 0);
    EXPECT_EQ(cl.nRenommeEntree(2, (std::wstring(100, L'n')).c_str(), true), 37);
    EXPECT_EQ(cl.nRenommeEntree(9, L"x", true), 1);
    EXPECT_EQ(cl.nSupprimeFichier(L"mem.txt"), 34);
    EXPECT_EQ(cl.nChangeMotDePasse(L"p"), 34);
    EXPECT_EQ(cl.nChangeNiveauCompression(3), 34);
    EXPECT_EQ(cl.nNombreVolumes(400000, 0), 34);
    EXPECT_EQ(cl.nAjouteBuffer("x", 1, (std::wstring(100, L'n')).c_str(), 0, true, nullptr), 37);
    ASSERT_EQ(cl.nFerme(), 0);
    ASSERT_EQ(cl.nOuvre(W(sChemin(sNom)).c_str(), 0, 0), 0);
    EXPECT_EQ(sMemoire(cl, L"renamed.txt"), "hello");
    EXPECT_EQ(cl.nNombreEntrees(), 3);
    ASSERT_EQ(cl.nExtraitTout(W(sChemin("out" + sNom)).c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr),
              0);
    EXPECT_EQ(sLitFichier(sChemin("out" + sNom + "/d/src.bin")), sAleatoire(70000, 3));
  }
}

TEST_F(ZVTar, OthersReadOurs) {
  if (!bOutilRequis("tar") || !bOutilRequis("bsdtar") || !bOutilRequis("gzip")) return;
  Remplit("o.tar", false);
  Remplit("o.tar.gz", true);
  vEcritFichier(sChemin("x.bin"), sAleatoire(70000, 3));
  for (const std::string sNom : {"o.tar", "o.tar.gz"}) {
    const std::string a = sChemin(sNom);
    EXPECT_EQ(sSortie("tar -xOf " + a + " d/src.bin"), sAleatoire(70000, 3)) << sNom;
    EXPECT_EQ(sSortie("bsdtar -xOf " + a + " mem.txt"), "hello") << sNom;
    EXPECT_EQ(sSortie("/usr/bin/python3 -c \"import tarfile,sys;t=tarfile.open(sys.argv[1]);"
                      "print(sorted((m.name,m.size,m.type.decode()) for m in t))\" " + a),
              "[('d/src.bin', 70000, '0'), ('mem.txt', 5, '0'), ('tree', 0, '5')]\n")
        << sNom;
  }
  EXPECT_EQ(nLance("gzip -t " + sChemin("o.tar.gz")), 0);
}

TEST_F(ZVTar, WeReadOthers) {
  if (!bOutilRequis("tar") || !bOutilRequis("bsdtar")) return;
  vEcritFichier(sChemin("s/a.txt"), "alpha");
  vEcritFichier(sChemin("s/b.bin"), sAleatoire(1000, 5));
  const std::string s = " -C " + sChemin("s") + " a.txt b.bin";
  const std::string py = "/usr/bin/python3 -c \"import tarfile,sys;t=tarfile.open(sys.argv[1],'w',format=tarfile.";
  const std::string pyFin = ");[t.add(sys.argv[2]+'/'+n,n) for n in ('a.txt','b.bin')];t.close()\" ";
  struct stCas {
    const char* pszNom;
    std::string sCommande;
    int32_t nOuvre;
  };
  const std::vector<stCas> cas = {
      {"ustar.tar", "tar --format=ustar -cf " + sChemin("ustar.tar") + s, 0},
      {"gnu.tar", "tar --format=gnu -cf " + sChemin("gnu.tar") + s, 0},
      {"bsd.tar", "bsdtar --format ustar -cf " + sChemin("bsd.tar") + s, 0},
      {"gz.tgz", "tar -czf " + sChemin("gz.tgz") + s, 0},
      {"py_ustar.tar", py + "USTAR_FORMAT" + pyFin + sChemin("py_ustar.tar") + " " + sChemin("s"), 0},
      {"py_gnu.tar", py + "GNU_FORMAT" + pyFin + sChemin("py_gnu.tar") + " " + sChemin("s"), 0},
      {"py_pax.tar", py + "PAX_FORMAT" + pyFin + sChemin("py_pax.tar") + " " + sChemin("s"), 3},
  };
  for (const auto& c : cas) {
    ASSERT_EQ(nLance(c.sCommande), 0) << c.sCommande;
    CZVTar cl(false);
    // A refused header leaves the archive open with the entries before it;
    // the last result names the fault.
    ASSERT_EQ(cl.nOuvre(W(sChemin(c.pszNom)).c_str(), 0, 0), 0) << c.pszNom;
    EXPECT_EQ(cl.nDerniereErreur(), c.nOuvre) << c.pszNom;
    if (c.nOuvre != 0) {
      EXPECT_EQ(cl.nExtraitTout(W(sChemin("x")).c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 3);
      continue;
    }
    ASSERT_EQ(cl.nNombreEntrees(), 2) << c.pszNom;
    EXPECT_EQ(sMemoire(cl, L"a.txt"), "alpha");
    EXPECT_EQ(sMemoire(cl, L"b.bin"), sAleatoire(1000, 5));
  }
}

TEST_F(ZVTar, EdgeCases) {
  // A long GNU name: the open keeps what is before it and names the fault.
  const std::string sLong(120, 'l');
  vEcritFichier(sChemin("s/" + sLong), "x");
  vEcritFichier(sChemin("s/a"), "a");
  ASSERT_EQ(nLance("tar --format=gnu -cf " + sChemin("long.tar") + " -C " + sChemin("s") + " a " + sLong), 0);
  CZVTar cl(false);
  EXPECT_EQ(cl.nOuvre(W(sChemin("long.tar")).c_str(), 1, 0), 0);
  EXPECT_EQ(cl.nDerniereErreur(), 3);
  EXPECT_EQ(cl.nNombreEntrees(), 1);
  EXPECT_EQ(cl.nAjouteBuffer("y", 1, L"y", 0, true, nullptr), 5);  // nowhere safe to append
  // A symbolic link entry is refused, never followed.
  ASSERT_EQ(nLance("ln -s /etc/passwd " + sChemin("s/lien")), 0);
  ASSERT_EQ(nLance("tar --format=ustar -cf " + sChemin("lien.tar") + " -C " + sChemin("s") + " lien a"), 0);
  EXPECT_EQ(cl.nOuvre(W(sChemin("lien.tar")).c_str(), 0, 0), 0);
  EXPECT_EQ(cl.nDerniereErreur(), 3);
  EXPECT_EQ(cl.nNombreEntrees(), 0);
  EXPECT_EQ(cl.nExtraitTout(W(sChemin("x")).c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 3);
  EXPECT_FALSE(fs::exists(sChemin("x/lien")));
  // Not a tar; a missing file; a cut gzip file is not opened.
  vEcritFichier(sChemin("pas.tar"), std::string(600, 'z'));
  EXPECT_EQ(cl.nOuvre(W(sChemin("pas.tar")).c_str(), 0, 0), 3);
  EXPECT_EQ(cl.nOuvre(W(sChemin("absent.tar")).c_str(), 0, 0), 4);
  Remplit("c.tar.gz", true);
  const std::string sGz = sLitFichier(sChemin("c.tar.gz"));
  vEcritFichier(sChemin("c.tar.gz"), sGz.substr(0, sGz.size() - 9));
  EXPECT_EQ(cl.nOuvre(W(sChemin("c.tar.gz")).c_str(), 1, 0), 3);
  EXPECT_EQ(cl.nFerme(), 0);
  EXPECT_EQ(sLitFichier(sChemin("c.tar.gz")), sGz.substr(0, sGz.size() - 9));
  // A size beyond 11 octal digits is refused, never cut.
  CTarball t;
  ASSERT_TRUE(t.bOuvre(sChemin("big.tar"), true));
  stEntreeTar e;
  e.sNom = L"big";
  e.nType = '0';
  e.llTaille = kTailleTarMax + 1;
  EXPECT_EQ(t.nAjoute(e, [](void*, size_t) { return false; }), 24);
  EXPECT_EQ(t.llTaille(), 0);
  // The cleaned stored name.
  EXPECT_EQ(CTarball::sNomNettoye("/.././/a/b"), "a/b");
  EXPECT_EQ(CTarball::sNomNettoye(".."), ".");
}

TEST_F(ZVTar, StoredFormAgainstATableOfCases) {
  // Names: what is stored for what is given, or the refusal.
  struct stNom {
    std::string sDonne;
    int32_t nCode;
    std::string sStocke;
  };
  std::string sLarge;  // 60 characters of two bytes each in UTF-8
  for (int i = 0; i < 60; ++i) sLarge += "\xC3\xA9";
  const std::vector<stNom> noms = {
      {"/abs.txt", 0, "abs.txt"},      {"./point/x", 0, "point/x"},  {"../haut/y", 0, "haut/y"},
      {"..", 0, "."},                  {std::string(99, 'n'), 0, std::string(99, 'n')},
      {std::string(100, 'n'), 37, ""}, {sLarge, 37, ""},
  };
  for (const stNom& n : noms) {
    SCOPED_TRACE(n.sDonne.substr(0, 12));
    CZVTar cl(false);
    Cree(cl, "n.tar");
    EXPECT_EQ(cl.nAjouteBuffer("x", 1, W(n.sDonne).c_str(), 0, true, nullptr), n.nCode);
    ASSERT_EQ(cl.nFerme(), 0);
    const std::string sTar = sLitFichier(sChemin("n.tar"));
    if (n.nCode == 0) {
      ASSERT_GE(sTar.size(), 512u);
      EXPECT_EQ(std::string(sTar.c_str()), n.sStocke);
    } else {
      EXPECT_TRUE(sTar.empty() || sTar == std::string(1024, '\0'));
    }
  }

  // Data blocks: 512 bytes take one, 513 two; the stream ends with exactly
  // two zero blocks; a buffer carries 1136102400 as its time.
  struct stTaille {
    size_t nOctets;
    size_t nFichier;
  };
  for (const stTaille& t : {stTaille{512, 512 + 512 + 1024}, stTaille{513, 512 + 1024 + 1024}}) {
    CZVTar cl(false);
    Cree(cl, "b.tar");
    ASSERT_EQ(cl.nAjouteBuffer(std::string(t.nOctets, 'x').data(), t.nOctets, L"b", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nFerme(), 0);
    const std::string sTar = sLitFichier(sChemin("b.tar"));
    EXPECT_EQ(sTar.size(), t.nFichier) << t.nOctets;
    EXPECT_EQ(sTar.substr(136, 11), "10355706000");  // 1136102400 in octal
  }
  {
    CZVTar cl(false);
    Cree(cl, "trois.tar");
    for (const wchar_t* psz : {L"un", L"deux", L"trois"}) {
      ASSERT_EQ(cl.nAjouteBuffer("xyz", 3, psz, 0, true, nullptr), 0);
    }
    ASSERT_EQ(cl.nFerme(), 0);
    const std::string sTar = sLitFichier(sChemin("trois.tar"));
    ASSERT_EQ(sTar.size(), 3u * 1024 + 1024);
    EXPECT_EQ(sTar.substr(sTar.size() - 1024), std::string(1024, '\0'));
    EXPECT_NE(sTar.substr(sTar.size() - 1536, 512), std::string(512, '\0'));
  }

  // The kind follows the content: a ".tar" holding gzip data and a ".tgz"
  // holding a plain stream both read.
  Remplit("z.tar.gz", true);
  fs::rename(sChemin("z.tar.gz"), sChemin("gz.tar"));
  Remplit("plain.tar", false);
  fs::rename(sChemin("plain.tar"), sChemin("plain.tgz"));
  for (const char* pszNom : {"gz.tar", "plain.tgz"}) {
    CZVTar cl(std::string(pszNom) == "plain.tgz");
    ASSERT_EQ(cl.nOuvre(W(sChemin(pszNom)).c_str(), 0, 0), 0) << pszNom;
    EXPECT_EQ(sMemoire(cl, L"mem.txt"), "hello") << pszNom;
  }

  // A header with a prefix stops the listing there, and nothing is added
  // after it: the file stays as it was.
  Remplit("p.tar", false);
  std::string sPrefixe = sLitFichier(sChemin("p.tar"));
  sPrefixe[345] = 'p';  // prefix field of the first header
  unsigned nSomme = 0;
  for (size_t i = 0; i < 512; ++i) nSomme += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(sPrefixe[i]);
  char szSomme[8];
  std::snprintf(szSomme, sizeof szSomme, "%06o", nSomme);
  sPrefixe.replace(148, 6, szSomme);
  vEcritFichier(sChemin("p.tar"), sPrefixe);
  {
    CZVTar cl(false);
    ASSERT_EQ(cl.nOuvre(W(sChemin("p.tar")).c_str(), 1, 0), 0);
    EXPECT_EQ(cl.nDerniereErreur(), 3);
    EXPECT_EQ(cl.nNombreEntrees(), 0);
    EXPECT_EQ(cl.nAjouteBuffer("y", 1, L"y", 0, true, nullptr), 5);
  }
  EXPECT_EQ(sLitFichier(sChemin("p.tar")), sPrefixe);

  // The last entry renamed opens again under its new name; what tar does
  // not do answers 34.
  Remplit("r.tar", false);
  {
    CZVTar cl(false);
    ASSERT_EQ(cl.nOuvre(W(sChemin("r.tar")).c_str(), 1, 0), 0);
    ASSERT_EQ(cl.nRenommeEntree(3, L"arbre", true), 0);
    EXPECT_EQ(cl.nSupprimeFichier(L"mem.txt"), 34);
    EXPECT_EQ(cl.nChangeMotDePasse(L"m"), 34);
    EXPECT_EQ(cl.nChangeNiveauCompression(1), 34);
    EXPECT_EQ(cl.nEcritVolume(W(sChemin("v.tar")).c_str(), 400000, 0, 0), 34);
    EXPECT_EQ(cl.nNombreVolumes(400000, 0), 34);
  }
  CZVTar cl(false);
  ASSERT_EQ(cl.nOuvre(W(sChemin("r.tar")).c_str(), 0, 0), 0);
  EXPECT_STREQ(cl.pszNomEntree(2), L"arbre/");
}

TEST_F(ZVTar, GzipLikeOthers) {
  vEcritFichier(sChemin("p.bin"), sAleatoire(200000, 9) + std::string(100000, 'a'));
  ASSERT_TRUE(bCompresseGz(sChemin("p.bin"), sChemin("p.gz")));
  EXPECT_EQ(sLitFichier(sChemin("p.gz")),
            sSortie("/usr/bin/python3 -c \"import zlib,sys;c=zlib.compressobj(-1,8,31,8,0);"
                    "sys.stdout.buffer.write(c.compress(open(sys.argv[1],'rb').read())+c.flush())\" " +
                    sChemin("p.bin")));
  if (!bOutilRequis("gzip")) return;
  vEcritFichier(sChemin("a"), "first ");
  vEcritFichier(sChemin("b"), "second");
  vEcritFichier(sChemin("ab.gz"), sSortie("gzip -c " + sChemin("a") + "; gzip -c " + sChemin("b")));
  ASSERT_TRUE(bDecompresseGz(sChemin("ab.gz"), sChemin("ab")));
  EXPECT_EQ(sLitFichier(sChemin("ab")), "first second");
  const std::string s = sLitFichier(sChemin("ab.gz"));
  vEcritFichier(sChemin("cut.gz"), s.substr(0, s.size() - 3));
  EXPECT_FALSE(bDecompresseGz(sChemin("cut.gz"), sChemin("cut")));
}

}  // namespace
