#include "archive/binding/composante_zip.h"

#include <cerrno>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "archive/base/progression_zip.h"
#include "archive/base/question_volume.h"
#include "archive/base/zvzip_base.h"
#include "archive/binding/ajouts_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "archive/binding/volumes_zip.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/formats/zv_rar.h"
#include "archive/formats/zv_tar.h"
#include "archive/formats/zv_zip.h"
#include "archive/objets/zip_parametre_exe.h"
#include "archive/outils/chemins.h"
#include "archive/services/services_zip.h"
#include "archive/zip/pages_code.h"
#include "base/array/simple_buffer.h"
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/resource/resource_strings.h"
#include "base/string/text_helpers.h"
#include "base/value/any.h"

namespace {

COstrlZip* g_pclOstrl = nullptr;
int32_t g_nInitialises = 0;
bool g_bPrete = false;

// At unload the shared object still held by the globals goes.
struct stLiberationOstrl {
  ~stLiberationOstrl() {
    if (g_pclOstrl != nullptr) g_pclOstrl->vnRelease();
    g_pclOstrl = nullptr;
  }
} g_stLiberationOstrl;

constexpr uint32_t kErreurNonOuverte = 420141;
constexpr uint32_t kErreurLotOuvert = 420170;
constexpr uint32_t kErreurNomVide = 420123;
constexpr uint32_t kErreurOptionMemoire = 420155;
constexpr uint32_t kTexteCodeInconnu = 28617;
// Added, with the entry's name, when a folder of its destination could not
// be created.
constexpr uint32_t kMessageDossierNonCree = 10984;
// An archive opened under this name never gives the hint of the
// repeated single operations.
constexpr wchar_t kNomSansConseil[] = L"_DVK_ZipFlag_";

// Error numbers of the archive result codes 1 to 42 and 100 to 111.
constexpr uint32_t kaErreursCodes1a42[42] = {
    420101, 420102, 420103, 420104, 420105, 420106, 420107, 420108, 420109, 420110,  //
    420111, 420112, 420129, 420130, 420149, 420148, 420147, 420131, 420132, 420137,  //
    420133, 420134, 420135, 420136, 420146, 420145, 420144, 420143, 0,      420154,  //
    420156, 420161, 420162, 420163, 420165, 420166, 420167, 420168, 420169, 420170,  //
    420171, 420172};
constexpr uint32_t kaErreursCodes100a111[12] = {420113, 420114, 420115, 420116, 420142, 420141,
                                                420140, 420139, 420151, 420152, 420153, 420155};

// Message texts of the codes 1 to 42 and 100 to 110 (0: the empty text).
constexpr uint32_t kaTextesCodes1a42[42] = {
    28598, 28594, 28595, 28610, 28604, 28618, 28609, 28619, 28616, 28599,  //
    28596, 28600, 26058, 26059, 3718,  3719,  3724,  3725,  3737,  0,      //
    4196,  4210,  4352,  26060, 5050,  5058,  5089,  5088,  5172,  5387,   //
    5767,  7417,  7453,  8287,  25960, 25961, 26061, 26062, 10815, 11928,  //
    28622, 28623};
constexpr uint32_t kaTextesCodes100a110[11] = {28614, 28615, 28613, 28620, 28607, 28608,
                                               3723,  26063, kTexteCodeInconnu, kTexteCodeInconnu, 5231};

constexpr int32_t kProcedureQuestionAbsente = 0;
// Volumes of 4 GiB or more cannot be described by the zip records.
constexpr int64_t kTailleVolumeLimite = int64_t{1} << 32;
constexpr int32_t kCodeTailleVolumeLimite = 108;
// An archive rebuilt over its own file is opened again writable, created
// when missing.
constexpr int32_t kOptionsReouverture = 3;
// Options of creation and opening.
constexpr int32_t kOptionSansCompression = 1;
// Passwords hold fewer characters than this, each of a positive code.
constexpr size_t kLongueurMotDePasseMax = 255;
constexpr int32_t kCodeMotDePasseRefuse = 21;
constexpr int32_t kOptionZip64Toujours = 4;
// Extraction flags a program gives to one entry: path kept, folders kept,
// replace.
constexpr uint32_t kMasqueDrapeauxExtraction = 0x43;

bool bTexteVide(const wchar_t* psz) { return psz == nullptr || *psz == 0; }

// Self-extracting programs: archives from this size on are refused (109),
// and so are the kinds that cannot be made into one.
constexpr int64_t kTailleExecutableMax = 0xFAFE7000;
constexpr int32_t kCodeExecutableTropGrand = 109;
constexpr int32_t kTypeSansExecutable = 2;
constexpr int32_t kCodeTypeSansExecutable = 15;
constexpr int32_t kTypeSansVolumes = 4;
constexpr int32_t kCodeTypeSansVolumes = 32;
// The text a self-extracting program shows while it extracts.
constexpr uint32_t kMessageExecutable = 4494;
constexpr size_t kCheminExecutableMax = 260;

// What the archive's self-extractor builder is given.
struct stPARAMETRESEXECUTABLE {
  uint32_t nTaille = sizeof(stPARAMETRESEXECUTABLE);
  int32_t nOption = 0;
  wchar_t szChemin1[kCheminExecutableMax + 1] = {};
  int32_t nOption2 = 0;
  wchar_t szChemin2[kCheminExecutableMax + 1] = {};
};

// At most 260 characters of the path, always terminated.
void CopieChemin(wchar_t (&szCible)[kCheminExecutableMax + 1], const wchar_t* pszSource) {
  size_t n = 0;
  for (; pszSource != nullptr && pszSource[n] != 0 && n < kCheminExecutableMax; ++n) szCible[n] = pszSource[n];
  szCible[n] = 0;
}

// A procedure of the program held for one call.
struct stLibereProcedure {
  void operator()(IProcedureVM* pcl) const { pcl->vnRelease(); }
};
using ProcedureTenue = std::unique_ptr<IProcedureVM, stLibereProcedure>;

// The question asked for a missing volume: the program's procedure of that
// name when it has one, else the language's own question.
class QuestionVolume {
 public:
  QuestionVolume(const CYJLibrary* pclLibrairie, const wchar_t* pszNom)
      : m_pclProcedure(pclChercheProcedure(pclLibrairie, pszNom)) {}
  pfnQUESTIONVOLUME pfn() const { return m_pclProcedure ? &nQuestionVolumeProcedure : &nQuestionVolumeLangage; }
  void* pDonnees() const { return m_pclProcedure.get(); }

 private:
  ProcedureTenue m_pclProcedure;
};

bool bFichierExiste(const wchar_t* pszChemin) {
  CPosixFile clFichier;
  return clFichier.bOuvre(sVersUtf8(pszChemin), kAccesLecture);
}

// Options a new zip archive takes: stored without compression, zip64
// records always, names in UTF-8.
void AppliqueOptionsCreation(CZVZipBase& cl, int32_t nOptions) {
  if ((nOptions & kOptionSansCompression) != 0) cl.nChangeNiveauCompression(0);
  if ((nOptions & kOptionZip64Toujours) != 0) cl.nChangeOptionsArchive(1);
  if ((nOptions & kOptionNomsUTF8) != 0) cl.vChangeNomsUTF8(true);
}

// Creates (bCreation) or opens the archive file and puts its object in the
// table under the archive name: zip, own format, tar and (opened only) RAR.
int32_t nObjetArchive(const wchar_t* pszArchive, const wchar_t* pszChemin, bool bCreation, int32_t nOptions) {
  if (bTexteVide(pszChemin)) return kCodeCheminInvalide;
  if (g_pclOstrl == nullptr) return kCodeNonOuverte;
  if (g_pclOstrl->bEstOuverte(pszArchive)) return kCodeNomUtilise;
  const bool bExiste = bFichierExiste(pszChemin);
  if (!bCreation && !bExiste && (nOptions & kOptionCreeSiAbsente) == 0) return kCodeIndiceHorsCatalogue;
  const int32_t nType = nTypeArchiveFichier(pszChemin, nOptions, !bCreation);
  if (bCreation && nType == kArchiveRar) return kCodeCreationImpossible;
  std::unique_ptr<CZVZipBase> pclArchive;
  if (nType == kArchiveZip) {
    pclArchive = std::make_unique<CZVWinZip>();
  } else if (nType == kArchiveZVZip) {
    pclArchive = std::make_unique<CZVZip>();
  } else if (nType == kArchiveTar || nType == kArchiveTarGz) {
    pclArchive = std::make_unique<CZVTar>(nType == kArchiveTarGz);
  } else if (nType == kArchiveRar) {
    // Read only: creating one answers 31.
    pclArchive = std::make_unique<CZVRar>();
  } else {
    return kCodeNonSupporte;
  }
  int32_t nCode = 0;
  if (bCreation || !bExiste) {
    nCode = pclArchive->nCree(pszChemin);
    if (nCode == 0) nCode = pclArchive->nOuvre(pszChemin, nOptions | 1, 0);
    // An open that creates the missing file takes only the names option:
    // its flags 1 and 4 mean other things to an open. The zip options mean
    // nothing to the own format.
    if (nCode == 0 && nType == kArchiveZip) {
      AppliqueOptionsCreation(*pclArchive, bCreation ? nOptions : nOptions & kOptionNomsUTF8);
    }
  } else {
    nCode = pclArchive->nOuvre(pszChemin, nOptions, 0);
  }
  if (nCode != 0) return nCode;
  if (pszArchive != nullptr && std::wcscmp(pszArchive, kNomSansConseil) == 0) pclArchive->SetConseilDonne(true);
  return g_pclOstrl->nAjouteArchive(pszArchive, std::move(pclArchive));
}

// The name a disk file takes in the archive: its name alone (mode 0), or
// with its directories (modes 1 and 2), or the text given (mode 18).
std::wstring sNomStocke(const wchar_t* pszFichier, const stMODESTOCKAGE& stMode, int32_t nTypeArchive) {
  if (stMode.nMode == kModeCheminExplicite && stMode.pszChemin != nullptr) return stMode.pszChemin;
  return sNomSelonOptions(pszFichier, stMode.nMode, nTypeArchive, nullptr);
}

// The bytes of a language value, as the value gives them (a text without
// its terminator); false when it gives none.
bool bDonneesValeur(void* pValeur, const void*& pDonnees, size_t& nTaille) {
  if (pValeur == nullptr) return false;
  CAny_Intern& clNoyau = static_cast<CAny*>(pValeur)->Noyau();
  if (clNoyau.vnGetAdresseDonnee(pDonnees) > 99 || clNoyau.vnGetTailleDonneeSansZero(nTaille) > 99) return false;
  return pDonnees != nullptr || nTaille == 0;
}

// The calling context an archive reports its hint to during one call: the
// virtual machine, when the component runs under a host.
class CContexteConseil final : public IContexteAppelZip {
 public:
  explicit CContexteConseil(const CComposanteZip& clComposante) : m_clComposante(clComposante) {}
  bool vbAccepteConseil() override { return m_clComposante.pstGetContexte() != nullptr; }
  void vSignaleConseil(uint32_t nErreur, int32_t nNombre, const wchar_t* pszArchive) override {
    CXError clErreur(&gstInfoModule);
    clErreur.nSetErreur(&gstInfoModule, nErreur, nNombre, pszArchive != nullptr ? pszArchive : L"");
    clErreur.SignaleVM();
  }

 private:
  const CComposanteZip& m_clComposante;
};

// The file patterns of a filter text: what lies between the first "(" and
// the following ")".
std::wstring sMotifs(const wchar_t* pszTexte) {
  const wchar_t* pszDebut = std::wcschr(pszTexte, L'(');
  if (pszDebut == nullptr) return {};
  const wchar_t* pszFin = std::wcschr(pszDebut + 1, L')');
  if (pszFin == nullptr) return {};
  return std::wstring(pszDebut + 1, static_cast<size_t>(pszFin - pszDebut - 1));
}

}  // namespace

uint32_t nErreurDeCode(int32_t nCode) {
  if (nCode >= 1 && nCode <= 42) return kaErreursCodes1a42[nCode - 1];
  if (nCode >= 100 && nCode <= 111) return kaErreursCodes100a111[nCode - 100];
  if (nCode == 1000) return 420119;
  if (nCode == 1001) return 420138;
  return 0;
}

uint32_t nTexteDeCode(int32_t nCode) {
  if (nCode >= 1 && nCode <= 42) return kaTextesCodes1a42[nCode - 1];
  if (nCode >= 100 && nCode <= 110) return kaTextesCodes100a110[nCode - 100];
  return kTexteCodeInconnu;
}

int32_t nOptionsNouvelleArchive(int32_t nOptions, int32_t nModeTexteHote) {
  if (nModeTexteHote == kModeTexteUnicode && (nOptions & kOptionSansUTF8Auto) == 0) nOptions |= kOptionNomsUTF8;
  return nOptions;
}

stMODESTOCKAGE::stMODESTOCKAGE(const wchar_t* psz) : nMode(kModeCheminExplicite), pszChemin(psz) {
  if (psz != nullptr && psz[0] >= L'0' && psz[0] <= L'2' && psz[1] == 0) {
    nMode = psz[0] - L'0';
    pszChemin = nullptr;
  }
}

CComposanteZip::CComposanteZip() : CYJLibrary(&gstInfoModule) {}

CComposanteZip::~CComposanteZip() {
  if (!m_bInitialise) return;
  if (--g_nInitialises == 0 && g_pclOstrl != nullptr) {
    g_pclOstrl->vnRelease();
    g_pclOstrl = nullptr;
  }
}

void* CComposanteZip::vpQueryInterface(int32_t nRequete) { return nRequete == 1 ? pclGetOstrl() : nullptr; }

bool CComposanteZip::vbInitialise() {
  if (!m_bInitialise) ++g_nInitialises;
  m_bInitialise = true;
  if (g_pclOstrl == nullptr) {
    g_pclOstrl = new COstrlZip;
    g_pclOstrl->vnAddRef();
  }
  g_bPrete = true;
  return true;
}

COstrlZip* CComposanteZip::pclGetOstrl() {
  if (g_pclOstrl != nullptr) g_pclOstrl->vnAddRef();
  return g_pclOstrl;
}

bool CComposanteZip::bComposantePrete() { return g_bPrete; }

int32_t CComposanteZip::nTermine(int32_t nCode, int32_t nNotification, const wchar_t* pszChemin) {
  const int nErrno = errno;
  if (nCode == 0 && nNotification != 0) Notifie(nNotification, pszChemin);
  const uint32_t nErreur = nErreurDeCode(nCode);
  if (nErreur != 0) {
    vpclGetErreur()->nAjouteErreur(&gstInfoModule, nErreur);
    vpclGetErreur()->SetErreurSysteme(nErrno);
  }
  return nCode;
}

void CComposanteZip::Notifie(int32_t nNotification, const wchar_t* pszChemin) {
  IServiceEvenement* pclNotifications = stGetServicesVM().pclEvenements;
  if (pstGetContexte() != nullptr && pclNotifications != nullptr) {
    pclNotifications->vSignale(nNotification, pszChemin != nullptr ? pszChemin : L"");
  }
}

void CComposanteZip::SignaleDossierNonCree(const wchar_t* pszNom) {
  vpclGetErreur()->AjouteMessageRessource(&gstInfoModule, kMessageDossierNonCree, pszNom != nullptr ? pszNom : L"");
}

void CComposanteZip::AjouteErreur(uint32_t nErreur) {
  const int nErrno = errno;
  vpclGetErreur()->nAjouteErreur(&gstInfoModule, nErreur);
  vpclGetErreur()->SetErreurSysteme(nErrno);
}

template <class F>
int32_t CComposanteZip::nSurArchive(const wchar_t* pszArchive, F f, eEnLot eLot) {
  if (g_pclOstrl == nullptr) return kCodeNonOuverte;
  return g_pclOstrl->nSurArchive(pszArchive, [&](CZVZipBase& cl) -> int32_t {
    static constexpr uint8_t kRefuseEnLot = 1;
    if (eLot != eEnLot::kPermis && cl.nVerifieHorsLot(&kRefuseEnLot) != 0) {
      return eLot == eEnLot::kRequete ? 0 : kCodeLotOuvert;
    }
    CContexteConseil clContexte(*this);
    cl.SetContexte(&clContexte);
    const int32_t nCode = f(cl);
    cl.SetContexte(nullptr);
    return nCode;
  });
}

void CComposanteZip::VerifieDernierCode(const wchar_t* pszArchive) {
  int32_t nDernier = 0;
  nSurArchive(pszArchive, [&](CZVZipBase& cl) { return nDernier = cl.nDerniereErreur(); }, eEnLot::kPermis);
  if (nDernier == kCodeLotOuvert) AjouteErreur(kErreurLotOuvert);
}

int32_t CComposanteZip::nAjouteFichier(const wchar_t* pszArchive, const wchar_t* pszFichier, stMODESTOCKAGE stMode,
                                       const wchar_t* pszProcedure, void* pJauge) {
  if (bTexteVide(pszFichier)) vpclGetErreur()->nSetErreur(&gstInfoModule, kErreurNomVide);
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, pszFichier);
  const int32_t nCode = nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    const std::wstring sNom = sNomStocke(pszFichier, stMode, cl.nTypeArchive());
    return cl.nAjouteFichierFiltre(pszFichier, sNom.c_str(), stMode.nMode, true, &clProgression);
  }, eEnLot::kPermis);
  return nTermine(nCode, kNotificationAjout, pszFichier);
}

int32_t CComposanteZip::nAjouteMemoire(const wchar_t* pszArchive, void* pValeur, int32_t nOptions,
                                       const wchar_t* pszNom, const wchar_t* pszProcedure, void* pJauge) {
  if (nOptions != kOptionMemoire) {
    vpclGetErreur()->nAjouteErreur(&gstInfoModule, kErreurOptionMemoire);
    return kCodeArgumentRefuse;
  }
  const void* pDonnees = nullptr;
  size_t nTaille = 0;
  if (!bDonneesValeur(pValeur, pDonnees, nTaille)) return nTermine(kCodeArgumentRefuse);
  return nAjouteOctets(pszArchive, pDonnees, nTaille, pszNom, pszProcedure, pJauge);
}

int32_t CComposanteZip::nAjouteTampon(const wchar_t* pszArchive, const CSimpleBuffer* pclTampon,
                                      const wchar_t* pszNom, const wchar_t* pszProcedure, void* pJauge) {
  if (pclTampon == nullptr) return nTermine(kCodeArgumentRefuse);
  const CSimpleConstBufferBase& clOctets = *pclTampon;
  return nAjouteOctets(pszArchive, clOctets.pGetDonnees(), clOctets.nGetTaille(), pszNom, pszProcedure, pJauge);
}

int32_t CComposanteZip::nAjouteOctets(const wchar_t* pszArchive, const void* pDonnees, size_t nTaille,
                                      const wchar_t* pszNom, const wchar_t* pszProcedure, void* pJauge) {
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, pszNom);
  return nAjouteOctetsSuivis(pszArchive, pDonnees, nTaille, pszNom, &clProgression);
}

int32_t CComposanteZip::nAjouteOctetsSuivis(const wchar_t* pszArchive, const void* pDonnees, size_t nTaille,
                                            const wchar_t* pszNom, CJaugeZip* pclProgression) {
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    const int32_t nCode = cl.nAjouteBufferFiltre(pDonnees, nTaille, pszNom, 0, true, pclProgression);
    return nCode != 0 ? nCode : cl.nApresModificationHorsLot();
  }, eEnLot::kPermis));
}

int32_t CComposanteZip::nAjouteListeFichier(const wchar_t* pszArchive, const wchar_t* pszListe, int32_t nOptions,
                                            void* pJauge, const wchar_t* pszProcedure) {
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, nullptr);
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    return nAjouteListeFichiers(cl, pszListe, nOptions, &clProgression,
                                [&](const wchar_t* pszFichier) { Notifie(kNotificationAjout, pszFichier); });
  }));
}

int32_t CComposanteZip::nAjouteRepertoire(const wchar_t* pszArchive, const wchar_t* pszRepertoire, bool bRecursif,
                                          stMODESTOCKAGE stMode, const wchar_t* pszFiltre,
                                          const wchar_t* pszProcedure, void* pJauge) {
  // The root of path option 16: the text given for it, else the directory.
  const wchar_t* pszRacine = stMode.pszChemin != nullptr ? stMode.pszChemin : pszRepertoire;
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, nullptr);
  const ProcedureTenue pclFiltre(pclChercheProcedure(this, pszFiltre));
  CXError* pclErreur = vpclGetErreur();
  return nTermine(nSurArchive(pszArchive,
                              [&](CZVZipBase& cl) {
                                // A filter the program does not define takes nothing.
                                if (!bTexteVide(pszFiltre) && pclFiltre == nullptr) {
                                  return bRepertoireExiste(pszRepertoire) ? 0 : kCodeIndiceHorsCatalogue;
                                }
                                return nAjouteArborescence(
                                    cl, pszRepertoire, bRecursif, stMode.nMode, pszRacine, &clProgression,
                                    [&](const wchar_t* pszChemin) {
                                      return bAppelleFiltre(pclFiltre.get(), pszChemin, pclErreur);
                                    });
                              }),
                  kNotificationRepertoire, pszRepertoire);
}

int32_t CComposanteZip::nRenommeIndice(const wchar_t* pszArchive, int32_t nIndice, const wchar_t* pszNom) {
  return nTermine(
      nSurArchive(pszArchive, [&](CZVZipBase& cl) { return cl.nRenommeEntree(nIndice, pszNom, true); }));
}

int32_t CComposanteZip::nRenomme(const wchar_t* pszArchive, const wchar_t* pszAncien, const wchar_t* pszNouveau) {
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    const int32_t i = cl.nChercheEntree(pszAncien);
    return i < 0 ? kCodeIndiceHorsCatalogue : cl.nRenommeEntree(i + 1, pszNouveau, true);
  }));
}

int32_t CComposanteZip::nChercheFichier(const wchar_t* pszArchive, const wchar_t* pszNom, bool bExact,
                                        int32_t nDebut) {
  // Case ignored both ways; a first number of 0 starts at the first entry,
  // one past the count finds nothing, and finding nothing is no error.
  int32_t nTrouve = -1;
  const wchar_t* pszCherche = pszNom != nullptr ? pszNom : L"";
  const int32_t nCode = nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    const int32_t n = cl.nNombreEntrees();
    for (int32_t i = nDebut > 0 ? nDebut - 1 : 0; i < n && nTrouve < 0; ++i) {
      const wchar_t* pszEntree = cl.pszNomEntree(i);
      const bool bTrouve = bExact ? wcscasecmp(pszEntree, pszCherche) == 0
                                  : pszChercheTexteSansCasse(pszEntree, pszCherche) != nullptr;
      if (bTrouve) nTrouve = i + 1;
    }
    return 0;
  });
  nTermine(nCode);
  return nCode == 0 ? nTrouve : -1;
}

int32_t CComposanteZip::nCree(const wchar_t* pszArchive, const wchar_t* pszChemin, int32_t nOptions) {
  return nTermine(nObjetArchive(pszArchive, pszChemin, true, nOptionsNouvelleArchive(nOptions, vnModeTexteHote())),
                  kNotificationFichier, pszChemin);
}

int32_t CComposanteZip::nCreeExecutable(const wchar_t* pszArchive, const wchar_t* pszExecutable, int32_t nOption,
                                        const wchar_t* pszTexte1, const wchar_t* pszTexte2, const wchar_t* pszTexte3,
                                        const wchar_t* pszTexte4, int32_t nValeur) {
  return nTermine(nSurArchive(pszArchive,
                              [&](CZVZipBase& cl) -> int32_t {
                                if (cl.nTailleArchive() >= kTailleExecutableMax) return kCodeExecutableTropGrand;
                                if (cl.nTypeArchive() == kTypeSansExecutable) return kCodeTypeSansExecutable;
                                if (cl.nTypeArchive() == kTypeSansVolumes) return kCodeTypeSansVolumes;
                                stPARAMETRESEXECUTABLE st;
                                st.nOption = nOption;
                                st.nOption2 = nValeur;
                                CopieChemin(st.szChemin1, pszTexte1);
                                // Without a second path, the message the program shows while it
                                // extracts goes in a file of its own, removed afterwards.
                                std::wstring sMessage;
                                if (bTexteVide(pszTexte2)) {
                                  sMessage = sFichierTemporaire(L"TRZ");
                                  if (sMessage.empty()) return kCodeCheminInvalide;
                                  CXYString<wchar_t> sTexte;
                                  bChargeChaineRessourceXYDefaut(gstInfoModule, kMessageExecutable, sTexte, {0, 0});
                                  CPosixFile clMessage;
                                  const bool bEcrit =
                                      clMessage.bOuvre(sVersUtf8(sMessage), kAccesEcriture, kCreationVide) &&
                                      clMessage.bEcrit(sTexte.pszGet(),
                                                       sizeof(wchar_t) * static_cast<size_t>(sTexte.nLongueur()));
                                  clMessage.vFerme();
                                  if (!bEcrit) {
                                    bEffaceFichier(sMessage.c_str());
                                    return kCodeCheminInvalide;
                                  }
                                }
                                CopieChemin(st.szChemin2, sMessage.empty() ? pszTexte2 : sMessage.c_str());
                                const wchar_t* const apszTextes[] = {pszTexte1, st.szChemin2, pszTexte3, pszTexte4};
                                const int32_t nCode = cl.nCreeExecutable(pszExecutable, &st, apszTextes, nValeur);
                                if (!sMessage.empty()) bEffaceFichier(sMessage.c_str());
                                return nCode;
                              }),
                  kNotificationFichier, pszExecutable);
}

int32_t CComposanteZip::nCreeExecutableParametres(const wchar_t* pszArchive, IObjetComposante* pclParametres) {
  const CZipParametreCreationExe* pcl = CZipParametreCreationExe::pclDe(pclParametres);
  if (pcl == nullptr) return kCodeArgumentRefuse;
  // Its second text goes into the block's first path, its third into the
  // second (the message file when empty); the first and fourth go to the
  // builder.
  constexpr int32_t kExecutable = 139, kTexte1 = 141, kTexte2 = 142, kTexte3 = 143, kTexte4 = 144;
  return nCreeExecutable(pszArchive, pcl->sTexte(kExecutable).c_str(), pcl->nOptionConstruction(),
                         pcl->sTexte(kTexte2).c_str(), pcl->sTexte(kTexte3).c_str(), pcl->sTexte(kTexte1).c_str(),
                         pcl->sTexte(kTexte4).c_str(), 0);
}

int32_t CComposanteZip::nDecoupeVolumes(const wchar_t* pszArchive, const wchar_t* pszCible, int64_t llTaille,
                                        const wchar_t* pszProcedure, bool bFerme, int32_t nValeur, void* pJauge) {
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, pszCible);
  bool bEcrit = false;
  const int32_t nCode = nSurArchive(pszArchive, [&](CZVZipBase& cl) -> int32_t {
    if (llTaille >= kTailleVolumeLimite) return kCodeTailleVolumeLimite;
    if (bTexteVide(pszCible)) return kCodeIndiceHorsCatalogue;
    std::wstring sCible = pszCible;
    if (cl.nTypeArchive() == kArchiveZip && stDecoupeChemin(pszCible).sExtension.empty()) sCible += L".ZIP";
    const std::wstring sDernier = sSansExtension(sCible) + sExtensionFichierVolume(cl, 0);
    bEcrit = true;
    if (!cl.bEstFichierArchive(sCible.c_str()) && !cl.bEstFichierArchive(sDernier.c_str())) {
      return cl.nEcritVolumes(sCible.c_str(), sCible.c_str(), llTaille, false, nValeur, &nQuestionVolumeLangage,
                              nullptr, &clProgression);
    }
    // Over the archive's own file: the volumes are written elsewhere first,
    // then moved into place.
    if (cl.bLectureSeule()) return kCodeCheminInvalide;
    const std::wstring sTemporaire = sFichierTemporaire(L"ZVZ");
    if (sTemporaire.empty()) return kCodeCheminInvalide;
    int32_t n = cl.nEcritVolumes(sTemporaire.c_str(), sCible.c_str(), llTaille, false, nValeur,
                                 &nQuestionVolumeLangage, nullptr, &clProgression);
    if (n == 0) n = nDeplaceVolumes(cl, sTemporaire, sCible);
    bEffaceFichier(sTemporaire.c_str());
    // The archive's file is the last volume now: the object reads it again
    // rather than write into it with what it knew of the single file.
    if (n == 0 && !bFerme) n = cl.nOuvre(cl.sGetChemin().c_str(), 1, 0);
    return n;
  });
  if (bFerme && bEcrit) g_pclOstrl->nFerme(pszArchive);
  return nTermine(nCode, kNotificationFichier, pszCible);
}

bool CComposanteZip::bEstMultiVolume(const wchar_t* pszArchive) {
  bool b = false;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    b = cl.bMultiVolume();
    return 0;
  }, eEnLot::kRequete));
  VerifieDernierCode(pszArchive);
  return b;
}

CXYString<wchar_t> CComposanteZip::sNomEntree(const wchar_t* pszArchive, int32_t nIndice, int32_t) {
  CXYString<wchar_t> s;
  const int32_t nCode = nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    if (nIndice < 1 || nIndice > cl.nNombreEntrees()) return kCodeIndiceHorsCatalogue;
    s.nAffecte(cl.pszNomEntree(nIndice - 1));
    return cl.nDerniereErreur() == kCodeLotOuvert ? kCodeLotOuvert : 0;
  });
  if (nCode == kCodeLotOuvert || nCode == kCodeNonOuverte) AjouteErreur(nErreurDeCode(nCode));
  return s;
}

stVALEURZIP CComposanteZip::vExtraitFichier(const wchar_t* pszArchive, const wchar_t* pszNom,
                                            const wchar_t* pszDestination, const wchar_t* pszProcedure,
                                            void* pJauge) {
  stVALEURZIP st;
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, pszNom);
  bool bDossier = false;
  st.nCode = nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    const int32_t nCode = cl.nExtraitDansRepertoire(pszNom, pszDestination, 0, &nQuestionVolumeLangage, nullptr, &clProgression);
    bDossier = nCode != 0 && cl.bDossierNonCree();
    return nCode;
  }));
  if (bDossier) SignaleDossierNonCree(pszNom);
  return st;
}

stVALEURZIP CComposanteZip::vExtraitFichierOption(const wchar_t* pszArchive, const wchar_t* pszNom, int32_t nOptions,
                                                  const wchar_t* pszProcedure, void* pJauge) {
  stVALEURZIP st;
  CSimpleBuffer clTampon;
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, pszNom);
  bool bDossier = false;
  st.nCode = nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    if (nOptions == kOptionMemoire) {
      return cl.nExtraitFichierMemoireFiltre(pszNom, clTampon, &nQuestionVolumeLangage, nullptr, &clProgression);
    }
    const int32_t nCode = cl.nExtraitSelonDrapeaux(pszNom, static_cast<uint32_t>(nOptions) & kMasqueDrapeauxExtraction,
                                                   &nQuestionVolumeLangage, nullptr, &clProgression);
    bDossier = nCode != 0 && cl.bDossierNonCree();
    return nCode;
  }));
  if (bDossier) SignaleDossierNonCree(pszNom);
  if (nOptions == kOptionMemoire) {
    st.bTampon = true;
    st.sTampon.nAffecte(static_cast<const char*>(clTampon.pGetDonnees()), static_cast<int32_t>(clTampon.nGetTaille()));
  }
  return st;
}

stVALEURZIP CComposanteZip::vExtraitFichierIndice(const wchar_t* pszArchive, int32_t nIndice,
                                                  const wchar_t* pszDestination, const wchar_t* pszProcedure,
                                                  void* pJauge) {
  return vExtraitFichier(pszArchive, sNomEntree(pszArchive, nIndice, 15).pszGet(), pszDestination, pszProcedure,
                         pJauge);
}

stVALEURZIP CComposanteZip::vExtraitFichierIndiceOption(const wchar_t* pszArchive, int32_t nIndice, int32_t nOptions,
                                                        const wchar_t* pszProcedure, void* pJauge) {
  return vExtraitFichierOption(pszArchive, sNomEntree(pszArchive, nIndice, 15).pszGet(), nOptions, pszProcedure,
                               pJauge);
}

int32_t CComposanteZip::nExtraitToutOption(const wchar_t* pszArchive, int32_t nOptions, const wchar_t*,
                                           const wchar_t* pszProcedure, const wchar_t* pszProcedure2, void* pJauge) {
  stRappelsExtraction rappels(this, pszProcedure, pszProcedure2, static_cast<IJaugeExec*>(pJauge));
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    return cl.nExtraitToutSelonOptionsFiltre(static_cast<uint32_t>(nOptions), &nQuestionVolumeLangage,
                                             kProcedureQuestionAbsente, rappels.pclRappel(), &rappels.clProgression);
  }));
}

int32_t CComposanteZip::nExtraitTout(const wchar_t* pszArchive, const wchar_t* pszDestination,
                                     const wchar_t* pszQuestion, int32_t nOptions, const wchar_t* pszProcedure,
                                     const wchar_t* pszProcedure2, void* pJauge) {
  stRappelsExtraction rappels(this, pszProcedure, pszProcedure2, static_cast<IJaugeExec*>(pJauge));
  const QuestionVolume question(this, pszQuestion);
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    return cl.nExtraitToutFiltre(pszDestination, question.pfn(), question.pDonnees(), 0, nullptr,
                                 static_cast<uint32_t>(nOptions), rappels.pclRappel(), &rappels.clProgression);
  }));
}

int32_t CComposanteZip::nFerme(const wchar_t* pszArchive, void* pJauge) {
  CJaugeZip clProgression;
  PrepareProgression(this, nullptr, static_cast<IJaugeExec*>(pJauge), &clProgression, pszArchive);
  return nTermine(g_pclOstrl != nullptr ? g_pclOstrl->nFerme(pszArchive, &clProgression) : kCodeNonOuverte);
}

CXYString<wchar_t> CComposanteZip::sFichierErreur(const wchar_t* pszArchive) {
  CXYString<wchar_t> s;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    s.nAffecte(cl.pszFichierErreur());
    return 0;
  }, eEnLot::kRequete));
  VerifieDernierCode(pszArchive);
  return s;
}

CXYString<wchar_t> CComposanteZip::sLigneEntree(const wchar_t* pszArchive, int32_t nIndice) {
  CXYString<wchar_t> s;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    std::wstring sLigne;
    const int32_t nCode = cl.nLigneEntree(nIndice, sLigne);
    if (nCode == 0) s.nAffecte(sLigne.c_str(), static_cast<int32_t>(sLigne.size()));
    return nCode;
  }));
  return s;
}

CXYString<wchar_t> CComposanteZip::sInfoFichier(const wchar_t* pszArchive, const wchar_t* pszNom) {
  int32_t nIndice = -1;
  nSurArchive(pszArchive, [&](CZVZipBase& cl) { return nIndice = cl.nChercheEntree(pszNom); });
  return sLigneEntree(pszArchive, nIndice);
}

CXYString<wchar_t> CComposanteZip::sInfoFichierIndice(const wchar_t* pszArchive, int32_t nIndice) {
  return sLigneEntree(pszArchive, nIndice - 1);
}

CXYString<wchar_t> CComposanteZip::sListeFichier(const wchar_t* pszArchive) {
  CXYString<wchar_t> s;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    std::wstring sListe;
    const int32_t n = cl.nNombreEntrees();
    for (int32_t i = 0; i < n; ++i) {
      if (i > 0) sListe += L"\r\n";
      sListe += cl.pszNomEntree(i);
    }
    s.nAffecte(sListe.c_str(), static_cast<int32_t>(sListe.size()));
    return 0;
  }));
  return s;
}

CXYString<wchar_t> CComposanteZip::sMessageCode(int32_t nCode) {
  CXYString<wchar_t> s;
  const uint32_t nTexte = nTexteDeCode(nCode);
  if (nTexte != 0) bChargeChaineRessourceXYDefaut(gstInfoModule, nTexte, s, {0, 0});
  return s;
}

int32_t CComposanteZip::nNbFichier(const wchar_t* pszArchive) {
  if (!bEstOuverte(pszArchive)) {
    AjouteErreur(kErreurNonOuverte);
    return 0;
  }
  int32_t n = 0;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    n = cl.nNombreFichiers();
    return 0;
  }, eEnLot::kRequete));
  VerifieDernierCode(pszArchive);
  return n;
}

int32_t CComposanteZip::nNbVolumeArchive(const wchar_t* pszArchive) {
  int32_t n = 0;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    n = cl.nNombreVolumesArchive();
    return 0;
  }, eEnLot::kRequete));
  VerifieDernierCode(pszArchive);
  return n;
}

int32_t CComposanteZip::nNbVolumeTaille(const wchar_t* pszArchive, int64_t llTaille) {
  int32_t n = 0;
  const int32_t nCode = nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    if (llTaille >= kTailleVolumeLimite) return kCodeTailleVolumeLimite;
    n = cl.nNombreVolumes(llTaille, 0);
    return n < 0 ? cl.nDerniereErreur() : 0;
  }));
  return nCode == 0 ? n : 0;
}

int32_t CComposanteZip::nOuvre(const wchar_t* pszArchive, const wchar_t* pszChemin, int32_t nOptions) {
  const bool bNouvelle = (nOptions & kOptionCreeSiAbsente) != 0 && !bTexteVide(pszChemin) && !bFichierExiste(pszChemin);
  if (bNouvelle) nOptions = nOptionsNouvelleArchive(nOptions, vnModeTexteHote());
  return nTermine(nObjetArchive(pszArchive, pszChemin, false, nOptions), kNotificationFichier, pszChemin);
}

int32_t CComposanteZip::nRegroupeVolumes(const wchar_t* pszArchive, const wchar_t* pszChemin,
                                         const wchar_t* pszQuestion, void* pJauge) {
  CJaugeZip clProgression;
  PrepareProgression(this, nullptr, static_cast<IJaugeExec*>(pJauge), &clProgression, pszChemin);
  const QuestionVolume question(this, pszQuestion);
  // Over the archive's own file: joined under a temporary name, then the
  // archive is closed, the joined file takes its place, the other volumes
  // go and the archive is opened again under the same name.
  std::wstring sTemporaire;
  std::wstring sArchive;
  std::vector<std::wstring> volumes;
  int32_t nCode = nSurArchive(pszArchive, [&](CZVZipBase& cl) -> int32_t {
    if (!cl.bMultiVolume() || bTexteVide(pszChemin) || !cl.bEstFichierArchive(pszChemin)) {
      return cl.nRegroupeVolumes(pszChemin, question.pfn(), question.pDonnees(), &clProgression);
    }
    if (cl.bLectureSeule()) return kCodeLectureSeule;
    std::wstring sPrefixe = cl.pszExtensionVolume(0);
    if (!sPrefixe.empty() && sPrefixe[0] == L'.') sPrefixe.erase(0, 1);
    sTemporaire = sFichierTemporaire(sPrefixe.c_str());
    if (sTemporaire.empty()) return kCodeCheminInvalide;
    const int32_t n = cl.nRegroupeVolumes(sTemporaire.c_str(), question.pfn(), question.pDonnees(), &clProgression);
    if (n != 0) {
      bEffaceFichier(sTemporaire.c_str());
      sTemporaire.clear();
      return n;
    }
    sArchive = cl.sGetChemin();
    for (int32_t i = 1; i < cl.nNombreVolumesArchive(); ++i) {
      volumes.push_back(sSansExtension(sArchive) + sExtensionFichierVolume(cl, i));
    }
    return 0;
  });
  if (nCode == 0 && !sTemporaire.empty()) {
    g_pclOstrl->nFerme(pszArchive);
    // The joined file replaces the archive's before any volume goes, so
    // that a failure never leaves neither.
    if (!bDeplaceFichier(sTemporaire, sArchive)) {
      bEffaceFichier(sTemporaire.c_str());
      nCode = kCodeCheminInvalide;
    }
    for (const std::wstring& sVolume : volumes) {
      if (nCode == 0 && !bEffaceFichier(sVolume.c_str())) nCode = kCodeCheminInvalide;
    }
    const int32_t nOuverture = nObjetArchive(pszArchive, sArchive.c_str(), false, kOptionsReouverture);
    if (nCode == 0) nCode = nOuverture;
  }
  return nTermine(nCode, kNotificationFichier, pszChemin);
}

int32_t CComposanteZip::nSupprimeFichier(const wchar_t* pszArchive, const wchar_t* pszNom) {
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) { return cl.nSupprimeFichierFiltre(pszNom); }));
}

int32_t CComposanteZip::nSupprimeFichierIndice(const wchar_t* pszArchive, int32_t nIndice) {
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    if (nIndice < 1 || nIndice > cl.nNombreEntrees()) return kCodeIndiceHorsCatalogue;
    const std::wstring sNom = cl.pszNomEntree(nIndice - 1);
    return cl.nSupprimeFichier(sNom.c_str());
  }));
}

int32_t CComposanteZip::nSupprimeListe(const wchar_t* pszArchive, const wchar_t* pszListe,
                                       const wchar_t* pszProcedure, void* pJauge) {
  CJaugeZip clProgression;
  PrepareProgression(this, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, nullptr);
  return nTermine(
      nSurArchive(pszArchive, [&](CZVZipBase& cl) { return cl.nSupprimeListeFiltre(pszListe, &clProgression); }));
}

int32_t CComposanteZip::nSupprimeTout(const wchar_t* pszArchive) {
  return nTermine(nSurArchive(pszArchive, [](CZVZipBase& cl) { return cl.nSupprimeToutFiltre(); }));
}

int64_t CComposanteZip::llTailleTotale(const wchar_t* pszArchive, bool bStockee) {
  int64_t ll = 0;
  const int32_t nCode = nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    ll = bStockee ? cl.nTailleArchive() : static_cast<int64_t>(cl.nTailleTotale());
    return 0;
  }));
  return nCode == 0 ? ll : 0;
}

int64_t CComposanteZip::llTailleFichierIndice(const wchar_t* pszArchive, int32_t nIndice, bool bStockee) {
  int64_t ll = -1;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    if (nIndice < 1 || nIndice > cl.nNombreEntrees()) return kCodeIndiceHorsCatalogue;
    ll = static_cast<int64_t>(bStockee ? cl.nTailleStockeeEntree(nIndice - 1) : cl.nTailleEntree(nIndice - 1));
    return 0;
  }));
  return ll;
}

int64_t CComposanteZip::llTailleFichier(const wchar_t* pszArchive, const wchar_t* pszNom, bool bStockee) {
  int32_t nIndice = -1;
  const int32_t nCode = nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    nIndice = cl.nChercheEntree(pszNom);
    return nIndice < 0 ? kCodeIndiceHorsCatalogue : 0;
  });
  if (nCode != 0) {
    nTermine(nCode);
    return -1;
  }
  return llTailleFichierIndice(pszArchive, nIndice + 1, bStockee);
}

int32_t CComposanteZip::nChangeMotDePasse(const wchar_t* pszArchive, const wchar_t* pszMotDePasse) {
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    // Refused before the archive sees it, which keeps the password it had.
    const wchar_t* psz = pszMotDePasse != nullptr ? pszMotDePasse : L"";
    size_t n = 0;
    for (; psz[n] != 0; ++n) {
      if (n >= kLongueurMotDePasseMax || static_cast<int32_t>(psz[n]) <= 0) return kCodeMotDePasseRefuse;
    }
    return cl.nChangeMotDePasse(psz);
  }));
}

int32_t CComposanteZip::nChangeNiveauCompression(const wchar_t* pszArchive, int32_t nNiveau) {
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) { return cl.nChangeNiveauCompression(nNiveau); }));
}

bool CComposanteZip::bEstOuverte(const wchar_t* pszArchive) {
  return g_pclOstrl != nullptr && g_pclOstrl->bEstOuverte(pszArchive);
}

int32_t CComposanteZip::nExtraitListe(const wchar_t* pszArchive, const wchar_t* pszListe, int32_t nOptions,
                                      const wchar_t* pszProcedure, const wchar_t* pszProcedure2, void* pJauge) {
  stRappelsExtraction rappels(this, pszProcedure, pszProcedure2, static_cast<IJaugeExec*>(pJauge));
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    return cl.nExtraitListeSelonOptions(static_cast<uint32_t>(nOptions), pszListe, &nQuestionVolumeLangage, 0, rappels.pclRappel(),
                                        &rappels.clProgression);
  }));
}

int32_t CComposanteZip::nExtraitListeVers(const wchar_t* pszArchive, const wchar_t* pszListe,
                                          const wchar_t* pszDestination, int32_t nOptions,
                                          const wchar_t* pszProcedure, const wchar_t* pszProcedure2, void* pJauge) {
  stRappelsExtraction rappels(this, pszProcedure, pszProcedure2, static_cast<IJaugeExec*>(pJauge));
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    return cl.nExtraitListe(pszDestination, pszListe, &nQuestionVolumeLangage, nullptr, 0, nullptr, static_cast<uint32_t>(nOptions),
                            rappels.pclRappel(), &rappels.clProgression);
  }));
}

int32_t CComposanteZip::nExtraitSelection(const wchar_t* pszArchive, const wchar_t* pszRepertoireArchive,
                                          const wchar_t* pszDestination, int32_t nOptions, const wchar_t* pszErreur,
                                          const wchar_t* pszProcedure, void* pJauge) {
  stRappelsExtraction rappels(this, pszErreur, pszProcedure, static_cast<IJaugeExec*>(pJauge));
  // Without a destination the options place each entry (flag mode).
  return nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    return cl.nExtraitSelection(pszRepertoireArchive, pszDestination, &nQuestionVolumeLangage, nullptr, 0, nullptr,
                                static_cast<uint32_t>(nOptions), rappels.pclRappel(), &rappels.clProgression,
                                pszDestination == nullptr);
  }));
}

CXYString<wchar_t> CComposanteZip::sChangeFiltre(const wchar_t* pszArchive, const wchar_t* pszFiltre) {
  CXYString<wchar_t> s;
  nTermine(nSurArchive(pszArchive, [&](CZVZipBase& cl) {
    std::wstring sAncien;
    s.nAffecte(cl.pszChangeFiltre(sAncien, pszFiltre));
    return 0;
  }));
  return s;
}

CXYString<wchar_t> CComposanteZip::sFiltresFichiers() {
  static constexpr uint32_t kaTextes[] = {10819, 10820, 10822, 10824, 10825};
  constexpr uint32_t kTexteTous = 10827;
  std::wstring sLignes;
  std::wstring sTousMotifs;
  for (uint32_t nTexte : kaTextes) {
    CXYString<wchar_t> sTexte;
    bChargeChaineRessourceXYDefaut(gstInfoModule, nTexte, sTexte, {0, 0});
    const std::wstring sM = sMotifs(sTexte.pszGet());
    sLignes += L"\r\n";
    sLignes += sTexte.pszGet();
    sLignes += L'\t';
    sLignes += sM;
    if (!sTousMotifs.empty()) sTousMotifs += L';';
    sTousMotifs += sM;
  }
  CXYString<wchar_t> sTous;
  bChargeChaineRessourceXYDefaut(gstInfoModule, kTexteTous, sTous, {0, 0});
  std::wstring s = std::wstring(sTous.pszGet()) + L" (" + sTousMotifs + L")\t" + sTousMotifs + sLignes;
  return CXYString<wchar_t>(s.c_str(), static_cast<int32_t>(s.size()));
}

int32_t CComposanteZip::nDebutLot(const wchar_t* pszArchive) {
  return nTermine(nSurArchive(pszArchive, [](CZVZipBase& cl) { return cl.nDebutLot(); }));
}

int32_t CComposanteZip::nFinLot(const wchar_t* pszArchive) {
  return nTermine(nSurArchive(pszArchive, [](CZVZipBase& cl) { return cl.nFinLot(); }, eEnLot::kPermis));
}
