#include "engine/records/record_kq.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "base/file/temp_dir_test.h"
#include "base/file/xfile.h"
#include "engine/base/io/engine_disk_file.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/records/end_of_file.h"
#include "engine/records/memo_value.h"

namespace {

TEST(RecordKQ, BufferLayout) {
  CRecordKQ a(3, 0);
  EXPECT_EQ(a.nGetTailleDonnees(), 8u);
  EXPECT_EQ(a.nGetTailleEntete(), 8u);
  EXPECT_EQ(a.vnGetTaille(), 16u);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(a.pGetBuffer()[i], 0);
  EXPECT_EQ(nEtatEnregistrement(a), kEtatActif);

  CRecordKQ b(20, 9);
  EXPECT_EQ(b.nGetTailleEntete(), 10u);
  EXPECT_EQ(b.pGetBuffer()[8], 0xFF);
  EXPECT_EQ(b.pGetBuffer()[9], 0xFF);
  b.SetBitNonNull(9, false);
  EXPECT_EQ(b.pGetBuffer()[9], 0xFF & ~0x40);
  EXPECT_FALSE(b.bBitNonNull(9));
  EXPECT_TRUE(b.bBitNonNull(8));
}

TEST(RecordKQ, CounterWrapsAndEqualityIgnoresTheHeader) {
  CRecordKQ a(16, 2), b(16, 2);
  a.vSetNbModif(65535);
  a.vSetDateModif(5);
  a.vIncrementeNbModif();
  EXPECT_EQ(a.vnGetNbModif(), 0);
  EXPECT_GE(a.vnGetDateModif(), static_cast<uint32_t>(std::time(nullptr)) - 5);
  EXPECT_TRUE(a.vbEgal(b, true));
  b.SetBitNonNull(1, false);
  EXPECT_FALSE(a.vbEgal(b, true));
  EXPECT_TRUE(a.vbEgal(b, false));
  a.vSetRaye();
  a.vpGetAdresseEcriture(0)[3] = 7;
  std::unique_ptr<CRecordKQ> c(a.vpDuplique(0));
  EXPECT_TRUE(c->vbRaye());
  EXPECT_EQ(c->vpGetAdresseLecture(0)[3], 0);
  std::unique_ptr<CRecordKQ> d(a.vpDuplique(4));
  EXPECT_EQ(d->vpGetAdresseLecture(0)[3], 7);
  CRecordKQ e(12, 2);
  try {
    e.vCopieDepuis(a, 4);
    ADD_FAILURE();
  } catch (const CXError& x) {
    EXPECT_EQ(x.dwGetNumero(), 72133u);
  }
}

TEST(RecordKQ, ValueSlotsGrowKeepTheirFlagsAndMove) {
  class CCreateur : public ICreateurValeurMemo {
   public:
    CMemo* vpCreeValeurMemo(const CItem&) override { return new CMemoKQTexteOuSpatial(); }
  } createur;
  CRecordKQ r(8, 0), s(8, 0);
  const CItem* pItem = reinterpret_cast<const CItem*>(&r);  // never read by the creator
  EXPECT_EQ(r.pGetValeurRubrique(&createur, pItem, 5, false), nullptr);
  r.SetValeurModifiee(5);
  CMemo* p = r.pGetValeurRubrique(&createur, pItem, 5, true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(r.nGetNbValeurs(), 6u);
  EXPECT_EQ(r.nGetOptionsValeur(5), kValeurModifiee);
  p->vSetContenu("abc", 3);
  r.SetValeurChargee(5);
  r.vLibereValeurRubrique(5, true);
  EXPECT_EQ(r.nGetOptionsValeur(5), kValeurModifiee);
  p = r.pGetValeurRubrique(&createur, pItem, 5, true);
  p->vSetContenu("abc", 3);
  s.CopieValeursRubriques(r, 1);
  ASSERT_NE(s.pGetValeurRubrique(nullptr, nullptr, 5, false), nullptr);
  EXPECT_TRUE(s.pGetValeurRubrique(nullptr, nullptr, 5, false)->bPartageContenu(*p));
  const int32_t nRef = p->nGetRef();
  s.DeplaceValeurRubrique(r, 5, 1);
  EXPECT_EQ(r.pGetValeurRubrique(nullptr, nullptr, 5, false), nullptr);
  EXPECT_EQ(r.nGetOptionsValeur(5), 0);
  EXPECT_EQ(p->nGetRef(), nRef);
  s.SetEtatEnregistrement(3);
  EXPECT_EQ(nEtatEnregistrement(s), kEtatActif);
}

class RecordIO : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sChemin = m_dossier.sSous("r.fic");
    const std::wstring w = m_dossier.wSous("r.fic");
    ASSERT_TRUE(m_fichier.Ouvre(w.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  }
  void Lie(CRecordKQ& r) {
    r.m_pclFichier = &m_fichier;
    r.m_pclBufferIO = &m_buffer;
  }
  std::string Octets() {
    std::string s(4096, '\0');
    const int fd = open(m_sChemin.c_str(), O_RDONLY);
    s.resize(static_cast<size_t>(read(fd, s.data(), s.size())));
    close(fd);
    return s;
  }
  DossierTemporaire m_dossier;
  std::string m_sChemin;
  CXFile m_fichier{new moteur::CDiskFile};
  CZVBufferKQ m_buffer{0, 0, 0, 100, nullptr};
};

// An AES-192 record is the 16-byte vector, then the record enciphered in
// output-feedback mode: the standard tool deciphers it.
TEST_F(RecordIO, AnAES192RecordIsTheVectorThenTheOutputFeedbackCipher) {
  uint8_t abCle[24];
  for (int i = 0; i < 24; ++i) abCle[i] = static_cast<uint8_t>(i * 7 + 1);
  m_buffer.SetCryptageCle(5, abCle, 24);
  CRecordKQ r(20, 9);
  Lie(r);
  r.m_llPosition = 0;
  for (uint32_t i = 0; i < 20; ++i) r.vpGetAdresseEcriture(0)[i] = static_cast<uint8_t>('a' + i);
  r.vSetNbModif(0x1234);
  EXPECT_EQ(r.vnGetTailleDisque(), 46u);
  r.Ecrit();
  const std::string sDisque = Octets();
  ASSERT_EQ(sDisque.size(), 46u);

  if (system("command -v openssl > /dev/null") != 0) GTEST_SKIP() << "openssl is not installed";
  auto Hex = [](const uint8_t* p, size_t n) {
    std::string s;
    char sz[3];
    for (size_t i = 0; i < n; ++i) {
      std::snprintf(sz, sizeof sz, "%02x", p[i]);
      s += sz;
    }
    return s;
  };
  const std::string sChiffre = m_dossier.sSous("c.bin"), sClair = m_dossier.sSous("p.bin");
  FILE* f = std::fopen(sChiffre.c_str(), "wb");
  std::fwrite(sDisque.data() + 16, 1, 30, f);
  std::fclose(f);
  const std::string sCommande = "openssl enc -d -aes-192-ofb -K " + Hex(abCle, 24) + " -iv " +
                                Hex(reinterpret_cast<const uint8_t*>(sDisque.data()), 16) + " -in " + sChiffre +
                                " -out " + sClair;
  ASSERT_EQ(system(sCommande.c_str()), 0);
  std::string sAttendu(reinterpret_cast<const char*>(r.pGetBuffer()), 30);
  f = std::fopen(sClair.c_str(), "rb");
  std::string sLu(64, '\0');
  sLu.resize(std::fread(sLu.data(), 1, sLu.size(), f));
  std::fclose(f);
  EXPECT_EQ(sLu, sAttendu);

  // Reading asks for the 46 bytes and copies 30; one byte short is the end.
  CRecordKQ s(20, 9);
  Lie(s);
  s.LitDepuisFichier(0, true);
  EXPECT_EQ(std::memcmp(s.pGetBuffer(), r.pGetBuffer(), 30), 0);
  ASSERT_EQ(truncate(m_sChemin.c_str(), 45), 0);
  EXPECT_THROW(s.LitDepuisFichier(0, true), CXException_EOF);
}

TEST_F(RecordIO, StateRepair) {
  struct stCas {
    const char* pszNom;
    uint8_t nEtat;
    bool bGarde, bEfface;
    uint8_t nEtatApres;
    int64_t llTeteApres;
    bool bEcrit;
  };
  const stCas cas[] = {
      {"deleted, in the list", 0x80, true, false, 0x80, 7, true},
      {"deleted, kept out of the list", 0xA0, true, false, 0xA0, -1, false},
      {"deleted and crossed out, contents kept", 0xE0, true, false, 0x40, -1, true},
      {"inconsistent, left alone", 0xC0, false, false, 0xC0, -1, false},
      {"crossed out with the keys mark", 0x50, true, false, 0x40, -1, true},
  };
  for (const stCas& c : cas) {
    SCOPED_TRACE(c.pszNom);
    ASSERT_EQ(ftruncate(open(m_sChemin.c_str(), O_WRONLY), 0), 0);
    CRecordKQ r(16, 3);
    Lie(r);
    r.m_llPosition = 0;
    r.m_llNumero = 7;
    r.pGetBuffer()[0] = c.nEtat;
    r.SetLien(1234);
    r.Ecrit();
    const std::string sAvant = Octets();
    int64_t llTete = -1;
    CRecordKQ s(16, 3);
    Lie(s);
    s.m_llNumero = 7;
    s.RepareEtat(0, &llTete, c.bEfface, c.bGarde, true);
    EXPECT_EQ(s.pGetBuffer()[0], c.nEtatApres);
    EXPECT_EQ(llTete, c.llTeteApres);
    EXPECT_EQ(Octets() != sAvant, c.bEcrit);
    if (c.llTeteApres == 7) {
      EXPECT_EQ(s.llGetLien(), -1);
    }
  }
}

TEST_F(RecordIO, TheReindexMarkIsWrittenOnce) {
  CRecordKQ r(16, 0);
  Lie(r);
  r.m_llPosition = 0;
  r.Ecrit();
  r.MarqueReindexEtEcrit();
  EXPECT_EQ(static_cast<uint8_t>(Octets()[0]), 0x10);
  ASSERT_EQ(truncate(m_sChemin.c_str(), 0), 0);
  r.MarqueReindexEtEcrit();
  EXPECT_TRUE(Octets().empty());
}

}  // namespace

#include <thread>
#include <vector>

#include "engine/records/computed_value_slots.h"

namespace {

// Records of several threads computing items in different orders: each item
// keeps one index and no two items share one.
TEST(ComputedValues, EveryItemGetsOneIndexWhateverRecordComputesItFirst) {
  CIndicesValeursCalculees indices;
  int items[8];
  std::vector<std::vector<int32_t>> vus(4, std::vector<int32_t>(8));
  std::vector<std::thread> fils;
  for (int t = 0; t < 4; ++t) {
    fils.emplace_back([&, t] {
      for (int k = 0; k < 8; ++k) {
        const int i = (t % 2 == 0) ? k : 7 - k;
        vus[t][i] = indices.nIndice(&items[i]);
      }
    });
  }
  for (std::thread& f : fils) f.join();
  EXPECT_EQ(indices.nGetNombre(), 8);
  std::vector<bool> pris(8, false);
  for (int i = 0; i < 8; ++i) {
    for (int t = 1; t < 4; ++t) EXPECT_EQ(vus[t][i], vus[0][i]);
    ASSERT_LT(vus[0][i], 8);
    EXPECT_FALSE(pris[vus[0][i]]);
    pris[vus[0][i]] = true;
  }
  CRecordKQ r(8, 0);
  EXPECT_TRUE(r.bValeurCalculeePerimee(3));
  r.SetValeurCalculee(3, std::malloc(4));
  EXPECT_FALSE(r.bValeurCalculeePerimee(3));
  r.vInvalideValeursCalculees();
  EXPECT_TRUE(r.bValeurCalculeePerimee(3));
  EXPECT_NE(r.pGetValeurCalculee(3), nullptr);
}

}  // namespace
