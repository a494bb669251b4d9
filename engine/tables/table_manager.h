// The table manager of a session context: everything the context has open
// or declared. Open data accesses by name (and short name), the current and
// trigger accesses, the declared table descriptions, the analyses with
// their location maps, aliases, file-name substitutions, parameters per
// file name (with the defaults of "*"), open connections, the journal-table
// passwords, the accesses running background work, and the links it has
// met (its link cache base).
//
// Each context owns exactly one manager. The context's operations reach it
// under the context's operation mutex; the manager lock (recursive for one
// thread, the mutex held once whatever the nesting) guards the registries,
// because data accesses and background work reach the manager from other
// threads. It is dropped around a data access's last release and calls
// into other components (AppelSansVerrou).
//
// The operations are split by concern: names and descriptions
// (manager_names.cpp), analyses (manager_analyses.cpp), connections
// (manager_connections.cpp), parameters, declarations and passwords
// (manager_parameters.cpp), file locations (manager_locations.cpp), shared
// tables (manager_shared.cpp), opening (manager_opening.cpp) and freeing
// and closing (table_manager.cpp).
//
// Ownership: the manager holds one reference on every access entry, every
// declared description entry, every parameters object, every connection
// and every analysis. Shared tables belong to the engine's registry; the
// manager holds a user on a table for each access it built over it, given
// back when that access is freed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/access/data_access.h"
#include "engine/analysis/analysis.h"
#include "engine/base/containers/alias_tables.h"
#include "engine/tables/link_cache.h"
#include "engine/tables/masked_password.h"

class CAny;
class CContext;
class CDataAccess;
class CNAKQConnection;
class CNAKQConnectionDescription;
class CParametresNom;
class CTableDesc;
class CTablePartagee;

// Work an access runs in the background (a snapshot filled by its own
// thread, an asynchronous query). The access registers it with the manager
// while it runs; the manager asks it to stop and waits for it before it
// closes what the work reads.
class ITravailFond {
 public:
  virtual ~ITravailFond() = default;
  // Asks the work to stop; true while it still runs.
  virtual bool vbArreteTravail() = 0;
  // The name of the connection the work uses ("" for local data).
  virtual const wchar_t* vpszConnexion() const { return L""; }
};

// Kinds of declared description entries.
inline constexpr int32_t kDescriptionOuverte = 1;
inline constexpr int32_t kDescriptionAnalyse = 2;
inline constexpr int32_t kDescriptionDeclaree = 3;

// Route codes of the opening path (the kind a connection gives a table).
inline constexpr int32_t kRouteLocale = 1;
inline constexpr int32_t kRoutePrivee = 4;
inline constexpr int32_t kRouteNative = 13;
inline constexpr int32_t kRouteServeur = 18;

class CTableManager : public CLinkCache, public IRemiseDataAccess {
 public:
  // Opens the data access of a name that the manager does not describe
  // (the opening of names given by the program's side); answers it with one
  // reference for the manager, or raises.
  using OuvreurAcces = std::function<CDataAccess*(const wchar_t* pszNom, int32_t nOuverture)>;

  explicit CTableManager(CContext* pclContexte = nullptr);
  ~CTableManager() override;
  CTableManager(const CTableManager&) = delete;
  CTableManager& operator=(const CTableManager&) = delete;

  // ---------------------------------------------------------------- lock
  void vEntreVerrou();
  void vSortVerrou();
  int32_t nGetProfondeurVerrou() const { return m_nProfondeurVerrou; }
  // Runs fAppel with the manager lock dropped when this thread holds it,
  // then retakes it at the same depth, also when fAppel throws.
  template <class F>
  decltype(auto) AppelSansVerrou(F&& fAppel) {
    struct stREPRISE {
      CTableManager& cl;
      int32_t nProfondeur;
      ~stREPRISE() { cl.RetablitVerrou(nProfondeur); }
    } stReprise{*this, LacheVerrou()};
    return fAppel();
  }
  CContext* vpGetContexte() const { return m_pclContexte; }
  CContext* pclGetContexte() const { return m_pclContexte; }
  std::recursive_mutex& mutexAppelsExternes() { return m_tabMutex[1]; }
  std::recursive_mutex& mutexComptesTables() { return m_tabMutex[2]; }
  // The context's number (0 without a context).
  int32_t nGetNumeroContexte() const;

  // ------------------------------------------- names and descriptions
  // The open access of a name (trigger access, current access, registry),
  // no reference added; null when not open.
  CDataAccess* pChercheDataAccess(const wchar_t* pszNom);
  // The name at the end of the alias chain, or the name itself.
  const wchar_t* pChercheAlias(const wchar_t* pszNom) const;
  // Records an alias (and its short name) of a target; false when the name
  // is too long or the alias would close a cycle.
  bool bDeclareAlias(const wchar_t* pszAlias, const wchar_t* pszNomCourt, const wchar_t* pszCible);
  // The description declared in the context (out: its kind), else that of
  // an open query or snapshot of the name; one reference, or null.
  CTableDesc* pChercheTableDesc(const wchar_t* pszNom, int32_t* pnGenre = nullptr);
  // pChercheTableDesc, else the first analysis that knows the name (kind
  // word 2, out: its index); 70114 without analysis, the analysis's error
  // when none knows it.
  CTableDesc* pGetTableDescAnalyse(const wchar_t* pszNom, int32_t* pnGenre = nullptr, int32_t* pnAnalyse = nullptr);
  CTableDesc* pGetTableDesc(const wchar_t* pszNom, int32_t* pnGenre = nullptr);
  // The description of the shared table open for the file, else that of
  // the analyses; 70114 when neither.
  CTableDesc* pGetTableDescObligatoire(const wchar_t* pszNom);
  // Raises when the name may not be taken: 72121, 70113, 70103, 70112.
  void vVerifieNomLibre(const wchar_t* pszNom);
  // Cancels a declaration: 70110 for a name of an analysis.
  bool vAnnuleDeclaration(const wchar_t* pszNom);
  // Removes the declared entry of a name not in use; answers the count.
  int32_t nSupprimeDescriptionDeclaree(const wchar_t* pszNom, int32_t nOption);
  // Query parameter values are not kept yet: nothing to forget.
  bool bOublieParametresRequete(const wchar_t*) { return false; }
  // True when the access is current or registered (null counts as open).
  bool bDataAccessOuvert(const CDataAccess* pclAcces);
  // Enters a description under its name (one reference); an existing entry
  // of the name gains one use instead.
  void AjouteTableDesc(const wchar_t* pszNom, CTableDesc* pclDescription, int32_t nGenre);
  // Removes the entry of a name (all its uses); false when absent.
  bool bRetireTableDesc(const wchar_t* pszNom);
  size_t nGetNbTableDesc();

  // ------------------------------------------------------------ analyses
  // Adds an analysis (the manager takes a reference). With bRemplace, or
  // for the first analysis, everything is closed first. A later analysis
  // that contradicts an earlier one is removed again, with its location
  // map, before the error (72145, 72146, 72147) is raised.
  void nAjouteAnalyse(CAnalysis* pclAnalyse, bool bRemplace);
  // The same for an analysis file read by the installed loader.
  void nAjouteAnalyse(const wchar_t* pszChemin, const wchar_t* pszMotDePasse, bool bRemplace);
  void vVerifieAnalyses();
  bool bChercheGroupe(const wchar_t* pszNom, std::vector<std::wstring>* pMembres);
  // A view served by local files: true, with its second text.
  bool vbChercheVue(const wchar_t* pszVue, std::wstring* psTexte);
  bool bEstVue(const wchar_t* pszNom);
  // The connection of a view (one reference), or null.
  CNAKQConnectionDescription* pDescriptionConnexionVue(const stVUEANALYSE& stVue);
  size_t nGetNbAnalyses() const { return m_tabAnalyse.size(); }
  CAnalysis* pGetAnalyse(size_t n) const { return n < m_tabAnalyse.size() ? m_tabAnalyse[n] : nullptr; }
  size_t nGetNbREP() const { return m_tabREP.size(); }
  CREP& GetREP(size_t n) { return m_tabREP[n]; }

  // --------------------------------------------------------- connections
  // The connection of a description, made and registered on first use;
  // with bOuvre opened (checked for validity unless bSansReconnexion).
  CNAKQConnection* pGetConnexion(CNAKQConnectionDescription* pclDescription, bool bOuvre, bool bSansReconnexion);
  void vFermeConnexion(CNAKQConnection* pclConnexion, bool bOublier, bool bFlag);
  int32_t nFermeToutesConnexions();
  // Connection descriptions, one reference each, or null.
  CNAKQConnectionDescription* pGetDescriptionConnexionNom(const wchar_t* pszNom);
  CNAKQConnectionDescription* pDescriptionConnexionDeNom(const wchar_t* pszNom);
  CNAKQConnectionDescription* pDescriptionConnexionDeTable(const wchar_t* pszNom, const CTableDesc* pclDescription);
  // No reference added.
  CNAKQConnectionDescription* pDescriptionConnexionParametres(const wchar_t* pszNom);
  // The declared connection of a name (no reference); 72901 with bLeve.
  CNAKQConnectionDescription* pDescriptionConnexionNommee(const wchar_t* pszNom, bool bLeve);
  void vAssureConnexion(CNAKQConnectionDescription* pclDescription, bool bRemplace, int32_t nMode);
  // 72902 when a connection of the name is open.
  void vDeclareEtOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                                const wchar_t* pszSource, const wchar_t* pszBase, const wchar_t* pszFournisseur,
                                uint32_t dwOptions, const wchar_t* pszInfoEtendue);
  void vEnregistreConnexionOuverte(CNAKQConnectionDescription* pclDescription);
  void vDecritConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                        const wchar_t* pszSource, const wchar_t* pszBase, const wchar_t* pszFournisseur,
                        uint32_t dwOptions, const wchar_t* pszInfoEtendue);
  void vPropageDescriptionConnexion(const wchar_t* pszNom, CNAKQConnectionDescription* pclDescription);
  void vOuvreConnexion(const wchar_t* pszNom, int32_t nMode);
  void vFermeConnexionNom(const wchar_t* pszNom);
  void vRetireEtFermeConnexion(const CNAKQConnectionDescription* pclDescription);
  void vOublieConnexion(const CNAKQConnectionDescription* pclDescription);
  // 1 start, 2 validate, 3 cancel.
  void vTransactionConnexionNom(int32_t nOperation, const wchar_t* pszNom);
  void vTransactionConnexion(int32_t nOperation, CNAKQConnectionDescription* pclDescription);
  CNAKQConnection* pGetConnexionDeFichier(const wchar_t* pszNom, int32_t nMode);
  CNAKQConnection* pChercheConnexion(const wchar_t* pszNom);
  size_t nGetNbConnexions();
  // The description one file opens with (out: its table kind; one
  // reference, or null for the local route).
  void pDescriptionConnexionFichier(int32_t& nGenreTable, CNAKQConnectionDescription*& pclDescription,
                                    const wchar_t* pszNom, const CTableDesc& clTable,
                                    const CMotDePasseMasque* pclMotDePasse, int32_t nMode);
  void vAdapteDescriptionConnexion(const wchar_t* pszNom, const CTableDesc* pclTable,
                                   CNAKQConnectionDescription& clDescription, const wchar_t* pszUtilisateur,
                                   const wchar_t* pszMotDePasse, const wchar_t* pszSource,
                                   const wchar_t* pszFournisseur, int32_t nMode, const wchar_t* pszInfoEtendue);
  // A new description whose extended information is the list joined with ";".
  CNAKQConnectionDescription* pCreeDescriptionConnexion(const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                                                        const wchar_t* pszSource, const wchar_t* pszBase,
                                                        const wchar_t* pszFournisseur, uint32_t dwOptions,
                                                        const std::vector<std::wstring>& infos);
  // The file's connection adapted with the parts given (a new one when the
  // file has none).
  void vChangeConnexionFichier(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                               const wchar_t* pszSource, const wchar_t* pszFournisseur, uint32_t dwOptions,
                               const std::vector<std::wstring>& infos);
  // The same for a name or "*"; without any part the file (or every file)
  // goes back to no connection.
  void vChangeConnexionDecrite(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                               const wchar_t* pszSource, const wchar_t* pszFournisseur, uint32_t dwOptions,
                               const std::vector<std::wstring>& infos);
  void vChangeConnexionNommee(const wchar_t* pszNom, const wchar_t* pszConnexion);
  // True when the file goes through a native-access driver.
  bool bAccesParPilote(const wchar_t* pszNom, bool bXBase, bool bLocal);

  // ----------------------------------- parameters, declarations, passwords
  // Parameters of a name (empty: the current access's). bCree makes them
  // when missing, bEnregistre keeps them in the manager; without
  // bEnregistre a new unregistered object is answered (one reference for
  // the caller), else the stored one (no reference).
  CParametresNom* pGetDataAccessParameters(const wchar_t* pszNom, const wchar_t* pszNomCourt, bool bCree,
                                           bool bEnregistre);
  CParametresNom& GetParametresDefaut() { return *m_pclParametresDefaut; }
  const wchar_t* pszGetRepertoire(const wchar_t* pszNom, const wchar_t* pszDefaut);
  // The full path of the file of a name; errors into the error object.
  bool vbGetCheminFichier(const wchar_t* pszNom, std::wstring& sChemin, CXError* pclErreur);
  // Declares a file of an analysis file under its name or an alias.
  void nDeclareFichier(const wchar_t* pszFichier, const wchar_t* pszAnalyse, const CMotDePasseMasque* pclMotDePasse,
                       const wchar_t* pszAlias, int32_t nOption);
  CTableDesc* pDescriptionDeclaree(const wchar_t* pszFichier, const wchar_t* pszAnalyse,
                                   const CMotDePasseMasque* pclMotDePasse, const wchar_t* pszAlias, bool bConnecte);
  // The connection of a name, or of "*" for every file (null: none).
  void vChangeConnexion(const wchar_t* pszNom, CNAKQConnectionDescription* pclDescription);
  // Not empty, no blank or tab at either end.
  static bool bNomSansBlancs(const wchar_t* pszNom);
  // The password of a file, of "*", or of a journal table; answers the
  // password's flag.
  bool vSetMotDePasseFichier(const wchar_t* pszNom, const CMotDePasseMasque& clMotDePasse);
  void vSetModeValeursFichier(const wchar_t* pszNom, int32_t nMode, const std::wstring& sValeurs);
  const CMotDePasseMasque& GetMotDePasseJournalOperation() const { return m_sMotDePasseJournalOperation; }
  const CMotDePasseMasque& GetMotDePasseJournalIdentification() const { return m_sMotDePasseJournalIdentification; }
  // The password an open access was given (null when none).
  const CMotDePasseMasque* pGetMotDePasseAcces(const CDataAccess* pclAcces);

  // ------------------------------------------------------ file locations
  // The full, absolute path of a file's data file; 28131 when it cannot be
  // made absolute.
  std::wstring pszConstruitNomComplet(const wchar_t* pszNom, const wchar_t* pszRepertoirePrincipal,
                                      const wchar_t* pszRepertoireDefaut, const wchar_t* pszNomDefaut,
                                      const wchar_t* pszExtension);
  // The directory of a file as sent to servers ("." or "./…").
  std::wstring vRepertoireFichier(const wchar_t* pszNom, const CTableDesc* pclDescription);
  std::wstring vCheminFichierNom(const wchar_t* pszNom);
  std::wstring pszNomFichierServeur(const wchar_t* pszNom, const CTableDesc& clDescription);
  std::wstring vNomLogiqueDeChemin(const wchar_t* pszChemin);
  void vDefinitCheminFichier(const wchar_t* pszChemin, const wchar_t* pszNom, CTableDesc* pclDescription);
  void vSetRepertoireFichier(const wchar_t* pszNom, const wchar_t* pszRepertoire);
  void vSetNomPhysiqueFichier(const wchar_t* pszNom, const wchar_t* pszNomPhysique);
  void vSubstitueNomFichier(const wchar_t* pszNom, const wchar_t* pszRemplacement);
  const wchar_t* pszGetSubstitution(const wchar_t* pszNom) const;
  // Known to the analyses (through the aliases), declared, or open.
  bool bNomConnu(const wchar_t* pszNom, bool bOption = false);
  bool bNomConnuAnalyses(const wchar_t* pszNom);
  CTableDesc* pTrouveTableDesc(const wchar_t* pszNom);
  bool bOublieNom(const wchar_t* pszNom);
  // "<MAIN_KQ_DIR>" replaced by the main directory.
  static std::wstring vResoutRepertoire(const std::wstring& sRepertoire, const wchar_t* pszPrincipal);
  // The physical file name of a name (for route 4: the context's private key).
  std::wstring pszCheminPhysique(const wchar_t* pszNom, const CTableDesc& clDescription, const wchar_t* pszExtension,
                                 int32_t nFournisseur);

  // ------------------------------------------------------- shared tables
  CTablePartagee* pCreeTablePartagee(const wchar_t* pszNom, CTableDesc* pclDescription, const std::wstring& sCle,
                                     CNAKQConnectionDescription* pclConnexion, uint32_t nOptions);
  void vControleDescriptionPartagee(CTablePartagee& clTable, const wchar_t* pszNom, const CTableDesc& clDescription);
  void vReprendLiaisonsDescription(CTableDesc& clNouvelle, const CTableDesc& clTrouvee);
  CTableDesc* pGetDescriptionTableOuverte(const CTableDesc& clDescription, const wchar_t* pszNom);
  bool nIndiceAnalyseProprietaire(const CTableDesc* pclDescription, int32_t& nIndice);
  // Declares the file at a path under a logical name and opens it.
  CDataAccess* pDeclareFichierExterne(const wchar_t* pszChemin, const wchar_t* pszNom,
                                      const CMotDePasseMasque& clMotDePasse, bool bControle, bool* pbProtege);
  // The description stored in a data file (one reference); 70407 for a
  // wrong password.
  CTableDesc* pLitDescriptionFichier(CParametresNom* pclParametres, const wchar_t* pszChemin,
                                     const CMotDePasseMasque* pclMotDePasse, bool bControle, bool* pbProtege);
  // The description of a file or alias read through its connection (from
  // its data file for local files), one reference; errors into the error
  // object and null.
  CTableDesc* vpGetDescriptionFichier(const wchar_t* pszNom, CXError* pclErreur);
  // The table key of a file by route code.
  std::wstring sCleTable(int32_t nRoute, const wchar_t* pszNom, const CTableDesc& clDescription,
                         const std::wstring& sCheminPhysique);
  CTablePartagee* pGetOuCreeTable(const wchar_t* pszNom, bool bControle, bool& bCree, CTableDesc*& pclDescription,
                                  int32_t nGenreDescription, const wchar_t* pszNomPhysique,
                                  const CMotDePasseMasque* pclMotDePasse, bool bLitDescription);
  CTablePartagee* pOuvreTable(const wchar_t* pszNom, bool bControle, const wchar_t* pszNomPhysique,
                              const CMotDePasseMasque* pclMotDePasse, bool bLitDescription);
  // Gives a table hold back and keeps the declared description in step.
  void vRendTable(CTablePartagee* pclTable, const wchar_t* pszNom, bool bGarde, uint32_t dwFlags);

  // -------------------------------------------------------------- opening
  // The access of a name kept open by the manager (no reference for the
  // caller): the open one, else a new one registered. 72121 for an empty
  // name. sNomReel receives the access's name.
  CDataAccess* pOuvreDataAccessGarde(const wchar_t* pszNom, int32_t nOuverture = 1, std::wstring* psNomReel = nullptr,
                                     uint32_t nOptions = 0, uint32_t nOptionsPlus = 0,
                                     const CMotDePasseMasque* pclMotDePasse = nullptr);
  // A new access of the name (one reference for the caller; not registered).
  CDataAccess* pGetOuOuvreDataAccess(const wchar_t* pszNom, bool bControle, const wchar_t* pszNomPhysique = nullptr,
                                     const CMotDePasseMasque* pclMotDePasse = nullptr, uint32_t nOptions = 0,
                                     uint32_t nOptionsPlus = 0);
  CDataAccess* pOuvreNouveauDataAccess(CDataAccess* pclExistant, bool bControle, const wchar_t* pszNom,
                                       const wchar_t* pszNomPhysique, const CMotDePasseMasque* pclMotDePasse,
                                       uint32_t nOptions, uint32_t nOptionsPlus);
  CDataAccess* pOuvreTableAccess(const wchar_t* pszNom, bool bControle, const wchar_t* pszNomPhysique,
                                 const CMotDePasseMasque* pclMotDePasse, uint32_t nOptions, uint32_t nOptionsPlus);
  // The factory: a new access of a kind (one reference).
  CDataAccess* pCreeDataAccess(const wchar_t* pszNom, CTablePartagee* pclTable, CTableDesc* pclDescription,
                               int32_t nGenre, uint32_t nOptionsA, uint32_t nOptionsB,
                               CNAKQConnectionDescription* pclConnexion);
  CDataAccess* pCreeDataAccessSurDescription(CTableDesc* pclDescription, const wchar_t* pszNom, bool bControle,
                                             bool bLitDescription, uint32_t nOptions);
  // The shared table of a description, held once; a different description
  // of the name (declared, or the table's own) replaces the caller's.
  CTablePartagee* pOuvreTableDescription(CTableDesc*& pclDescription, const wchar_t* pszNomPhysique,
                                         const CMotDePasseMasque* pclMotDePasse);
  // A new access of a kind over the table of a description (one reference).
  CDataAccess* pOuvreDataAccessDescription(CTableDesc*& pclDescription, const wchar_t* pszNomPhysique,
                                           const CMotDePasseMasque* pclMotDePasse, int32_t nGenre,
                                           const wchar_t* pszNomAcces);
  CDataAccess* pCopieDataAccess(CDataAccess* pclAcces);
  // Enters an access under its name and short name (one reference).
  void vEnregistreDataAccess(CDataAccess* pclAcces);
  // Enters an access whose reference the manager takes over (the opening
  // path of names given by the program's side).
  void AjouteDataAccess(CDataAccess* pclAcces);
  void SetOuvreur(OuvreurAcces fOuvreur) { m_fOuvreur = std::move(fOuvreur); }
  // The access kind and short name the manager knows of an access.
  int32_t nGetGenreAcces(const CDataAccess* pclAcces);
  std::wstring sGetNomCourtAcces(const CDataAccess* pclAcces);
  CTablePartagee* pGetTableAcces(const CDataAccess* pclAcces);

  // ------------------------------------------ current access and closing
  CDataAccess* pGetDataAccessCourant();
  CDataAccess* pGetDataAccessCourantSansErreur() const { return m_pclDataAccessCourant; }
  void vSetDataAccessCourant(CDataAccess* pclAcces);
  void vNoteAccesCourant(CDataAccess* pclAcces) { vSetDataAccessCourant(pclAcces); }
  CDataAccess* pGetDataAccessTrigger() const { return m_pclDataAccessTrigger; }
  void SetDataAccessTrigger(CDataAccess* pclAcces) { m_pclDataAccessTrigger = pclAcces; }
  void vSetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, const CAny& clValeur);
  void vGetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, CAny& clValeur);
  // Frees an access. Called to close it, the registry's references go (or
  // the caller's, for an access not registered); called by the access's
  // last use release, its table hold and description are given back and
  // the manager's life reference dropped.
  void vLibereDataAccess(CDataAccess* pclAcces) override;
  // Closes the access of a name; false when it is not open.
  bool bFermeDataAccess(const wchar_t* pszNom);
  void vLibereTousDataAccess();
  // Closes everything of the context.
  void vFermeTout();
  size_t nGetNbDataAccess();
  // Background work: registered while it runs.
  void vAjouteTableAccess(ITravailFond* pclTravail);
  void vRetireTableAccess(ITravailFond* pclTravail);
  // Waits for the background work to stop, at most the limit; 72323 after.
  void vAttendDataAccess();
  void vNotifieTableAccess();
  int32_t nAttendTableAccess(const wchar_t* pszConnexion);
  void SetDelaiAttente(std::chrono::milliseconds ms) { m_msDelaiAttente = ms; }
  void vArreteTache(bool bLibere);

 private:
  struct stINFOACCES {
    int32_t nGenre = -1;
    std::wstring sNomCourt;
    CTablePartagee* pclTable = nullptr;  // a user held for the access
    CTableDesc* pclDescription = nullptr;  // one reference
    CMotDePasseMasque clMotDePasse;
    bool bPrise = false;  // the manager holds its life reference and is handed it back
  };
  struct stENTREEDESC {
    int32_t nGenre = kDescriptionOuverte;
    int32_t nUtilisations = 0;
    CTableDesc* pclDescription = nullptr;
  };

  int32_t LacheVerrou();
  void RetablitVerrou(int32_t nProfondeur);
  CDataAccess* pAccesPropriete(const wchar_t* pszNom, std::wstring& sRubrique);
  // Gives a registry reference back, the manager lock dropped.
  void Relache(CDataAccess* pclAcces);
  // Removes every entry of the access; answers how many.
  int32_t nRetireEntrees(CDataAccess* pclAcces);
  void vLibereDataAccessNonVerrouille(CDataAccess* pclAcces, stINFOACCES& stInfo);
  stINFOACCES* pInfo(const CDataAccess* pclAcces);
  // The record of an access the manager looks after, made on first use:
  // the manager takes over the access's life reference and is handed the
  // access back at its last use release.
  stINFOACCES& PrendEnCharge(CDataAccess* pclAcces);
  CParametresNom* pChercheParametres(const wchar_t* pszNom) const;
  void EntreParametres(const std::wstring& sCle, CParametresNom* pclParametres);
  void VideParametres();
  void VideTableDesc();
  void VideAnalyses();
  // Waits with the growing pause of the waits, up to the limit.
  bool bPause(int32_t& nEssais, std::chrono::milliseconds& msPause, std::chrono::steady_clock::time_point tFin);
  CNAKQConnectionDescription* pNouvelleDescription(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                                   const wchar_t* pszMotDePasse, const wchar_t* pszSource,
                                                   const wchar_t* pszBase, const wchar_t* pszFournisseur,
                                                   uint32_t dwOptions, const wchar_t* pszInfoEtendue);
  static bool bEstRequeteOuSnapShot(int32_t nGenre);

  CContext* const m_pclContexte;
  CDataAccess* m_pclDataAccessCourant = nullptr;
  CDataAccess* m_pclDataAccessTrigger = nullptr;
  std::vector<CAnalysis*> m_tabAnalyse;
  // Keyed by the normalised name; each entry holds one reference.
  std::unordered_map<std::wstring, CDataAccess*> m_hDataAccess;
  std::unordered_map<const CDataAccess*, stINFOACCES> m_infoAcces;
  std::unordered_set<ITravailFond*> m_hTableAccess;
  std::recursive_mutex m_mtxTableAccess;
  std::unordered_map<std::wstring, CNAKQConnection*> m_hConnexion;
  CHashFileName m_hNomFichier{0};
  CHashAliasName m_hAlias{1};
  CMotDePasseMasque m_sMotDePasseJournalOperation;
  CMotDePasseMasque m_sMotDePasseJournalIdentification;
  std::unordered_map<std::wstring, stENTREEDESC> m_hTableDesc;
  std::vector<CREP> m_tabREP;
  CParametresNom* m_pclParametresDefaut;
  std::unordered_map<std::wstring, CParametresNom*> m_hParametres;
  OuvreurAcces m_fOuvreur;
  std::chrono::milliseconds m_msDelaiAttente{30000};
  // [0] the manager lock, [1] calls into other components, [2] table counts.
  std::array<std::recursive_mutex, 3> m_tabMutex;
  int32_t m_nProfondeurVerrou = 0;
  bool m_bMutexTache = false;
};

// Holds the manager lock for a scope.
class CVerrouGestionnaire {
 public:
  explicit CVerrouGestionnaire(CTableManager& cl) : m_cl(cl) { m_cl.vEntreVerrou(); }
  ~CVerrouGestionnaire() { m_cl.vSortVerrou(); }
  CVerrouGestionnaire(const CVerrouGestionnaire&) = delete;
  CVerrouGestionnaire& operator=(const CVerrouGestionnaire&) = delete;

 private:
  CTableManager& m_cl;
};
