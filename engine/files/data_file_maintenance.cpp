// Whole-file maintenance of the data file: recounting the record states
// and rebuilding the deleted list, checking that list, turning crossed-out
// records into deleted ones, and the nearest active record.
#include <algorithm>
#include <cstring>

#include "engine/base/errors/engine_error.h"
#include "engine/files/data_file.h"
#include "engine/files/retries.h"
#include "engine/items/item.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kSource = 5;
constexpr uint32_t kInfoNom = 1;
constexpr int32_t kTypeIdentifiant8 = 24;

int64_t nIdentifiantDe(const CItem& clRubrique, const CRecordKQ& r) {
  const uint8_t* p = r.pGetAdresseElement(clRubrique, 0);
  if (clRubrique.nType == kTypeIdentifiant8) {
    int64_t ll = 0;
    std::memcpy(&ll, p, 8);
    return ll;
  }
  int32_t n = 0;
  std::memcpy(&n, p, 4);
  return n;
}

}  // namespace

int64_t CFileFic::nNbEmplacements() {
  const int64_t llTaille = vllGetTaille();
  return llTaille < m_llPosition1 ? 0 : (llTaille - m_llPosition1) / m_nTailleEnregistrement;
}

void CFileFic::RecalculeCompteurs(const CItem* pclIdentifiant, uint32_t& nDrapeaux,
                                  const std::function<void(CRecordKQ&)>& fVersTable) {
  SousVerrouEntete([&] {
    // A partial record at the end (an append cut short) is cut first.
    const int64_t llReste = std::max<int64_t>(vllGetTaille() - m_llPosition1, 0) % m_nTailleEnregistrement;
    if (llReste != 0) vbSetTaille(vllGetTaille() - llReste, 0);
    const int64_t nSlots = nNbEmplacements();
    int64_t llPremier = 0, llDernier = 0;
    GetPlageIdentifiants(&llPremier, &llDernier);
    stCompteurs st = m_stCompteurs;
    st.llActifs = st.llSupprimes = st.llRayes = 0;
    st.llTeteSupprimes = -1;
    CRecordKQ r(m_pclDescription->vnTailleDonnees(), m_pclDescription->vnNbNullables());
    const bool bCoupe = (nDrapeaux & kRecompteCoupeFin) != 0;
    bool bEnUsageVu = false;
    int64_t nGarde = nSlots;
    // From the last record down, so that the rebuilt list runs upward.
    for (int64_t n = nSlots; n >= 1; --n) {
      r.m_llNumero = n;
      LierRecord(r);
      if (bCoupe && !bEnUsageVu) {
        EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
                 [&] { r.LitDepuisFichier(r.m_llPosition, true); });
        // Unused slots at the end are dropped (cut below), never linked.
        if (r.vbSupprime()) {
          nGarde = n - 1;
          continue;
        }
        bEnUsageVu = true;
      }
      int64_t llTete = st.llTeteSupprimes;
      EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement, [&] {
        llTete = st.llTeteSupprimes;
        r.RepareEtat(r.m_llPosition, &llTete, true, true, m_pclDescription->vbAutoriseNull());
      });
      if (r.vbMarque20()) nDrapeaux &= ~kRecompteSansEcritureEnCours;
      st.llTeteSupprimes = llTete;
      if (r.vbSupprime()) {
        ++st.llSupprimes;
        continue;
      }
      if (r.vbRaye()) {
        ++st.llRayes;
      } else {
        ++st.llActifs;
      }
      if (pclIdentifiant != nullptr) {
        const int64_t ll = nIdentifiantDe(*pclIdentifiant, r);
        if (ll > st.llDernierIdentifiant && ll >= llPremier && ll <= llDernier) st.llDernierIdentifiant = ll;
      }
      if (fVersTable) fVersTable(r);
    }
    if (nGarde < nSlots) vbSetTaille(nPositionEnregistrement(nGarde + 1), 0);
    m_stCompteurs = st;
    m_bCompteursModifies = true;
    EcritCompteurs();
    vbSynchronise();
  });
}

void CFileFic::VerifieListeSupprimes() {
  const int64_t nSlots = nNbEmplacements();
  CRecordKQ& r = EnregistrementTravail();
  // A list longer than the file has slots loops back on itself.
  int64_t nPas = 0;
  for (int64_t n = m_stCompteurs.llTeteSupprimes; n != -1; ++nPas) {
    if (n < 1 || n > nSlots || nPas > nSlots) {
      vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 12, 70413, m_pclDescription->vpszNom1());
    }
    r.m_llNumero = n;
    LierRecord(r);
    EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
             [&] { r.LitDepuisFichier(r.m_llPosition, true); });
    n = r.llGetLien();
  }
}

void CFileFic::SupprimeRayes() {
  if (m_stCompteurs.llRayes == 0) return;
  SousVerrouEntete([&] {
    CRecordKQ& r = EnregistrementTravail();
    const int64_t nFin = std::min(nNbEmplacements(), m_stCompteurs.llActifs + m_stCompteurs.llRayes +
                                                         m_stCompteurs.llSupprimes);
    for (int64_t n = 1; n <= nFin && m_stCompteurs.llRayes > 0; ++n) {
      r.m_llNumero = n;
      LierRecord(r);
      EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
               [&] { r.LitDepuisFichier(r.m_llPosition, true); });
      if (!r.vbRaye() || r.vbSupprime()) continue;
      r.vRAZMarque20();
      r.SetLien(m_stCompteurs.llTeteSupprimes);
      r.EcritSupprime();
      m_stCompteurs.llTeteSupprimes = n;
      ++m_stCompteurs.llSupprimes;
      --m_stCompteurs.llRayes;
      m_bCompteursModifies = true;
    }
    EcritCompteurs();
  });
}

int64_t CFileFic::nEnregistrementActifProche(int64_t n) {
  const int64_t N = nNbEmplacements();
  if (N == 0) return -1;
  CRecordKQ r(m_pclDescription->vnTailleDonnees(), m_pclDescription->vnNbNullables());
  auto bActif = [&](int64_t m) {
    r.m_llNumero = m;
    LierRecord(r);
    EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
             [&] { r.LitEnteteDepuisFichier(r.m_llPosition, true); });
    return r.vbActif();
  };
  const int64_t nDepart = std::clamp<int64_t>(n, 1, N);
  for (int64_t m = nDepart; m <= N; ++m) {
    if (bActif(m)) return m;
  }
  for (int64_t m = nDepart - 1; m >= 1; --m) {
    if (bActif(m)) return m;
  }
  return -1;
}
