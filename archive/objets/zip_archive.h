// zipArchive: an archive held in a program's variable, and a keyed
// collection of its entries (zipFichierArchivé elements, zip_fichier.h).
//
// A zipArchive keeps its archive in the component's shared table of open
// archives under a name of its own that no program gives (a control
// character first): its methods then run the very operations of the zip
// functions, and every operation, whatever the thread, takes the archive's
// own lock as the functions do. Elements read their entry live, under that
// lock too, and refuse every change.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "base/object/objet_collection.h"
#include "base/object/objet_composante.h"

class COstrlZip;
class CXError;
class CZVZipBase;
class IYJTableau;

inline constexpr int32_t kTypeArchiveZip = 0;

class CZipArchive final : public CObjetComposante {
 public:
  CZipArchive();

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  // Copies are refused by the type's copy function; nothing to take here.
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante*) override {}
  int32_t vnGetClasse() override { return kTypeArchiveZip; }

  // The name the archive has in the shared table.
  const wchar_t* pszNom() const { return m_sNom.c_str(); }
  bool bOuverte() const;
  // Runs f(archive) under the archive's lock after the batch check: 105
  // without archive, 40 while a batch is open.
  int32_t nSurArchive(const std::function<int32_t(CZVZipBase&)>& f);

  // Closes the archive (what it holds is written); 0 without one, 40 when
  // a batch was still open (closed all the same).
  int32_t nFerme();
  // The reset of the type: the archive goes without any check and the
  // pending password is forgotten.
  void Reinitialise();

  // Properties. Without archive they answer 0 (the password: the pending
  // one); a refusal of the guard is reported to the error object.
  std::wstring sMotDePasse(CXError* pclErreur);
  void SetMotDePasse(const wchar_t* pszMotDePasse, CXError* pclErreur);
  // After a creation: the pending password goes to the new archive (when
  // there is one) and is forgotten.
  void AppliqueMotDePasseEnAttente(CXError* pclErreur);
  int64_t llPropriete(int32_t nMembre, CXError* pclErreur);
  void SetNiveauCompression(int32_t nNiveau, CXError* pclErreur);

  // The collection: a new reference-counted view on this object.
  IObjetCollection* pclCollection();
  int32_t nNombre(CXError* pclErreur);
  // A new element attached at a 0-based position, or null with code 1
  // (105 without archive) reported.
  IObjetComposante* pclElement(int32_t nPosition, CXError* pclErreur);
  // The position of an entry name; -1 when there is none.
  int32_t nPositionNom(const wchar_t* pszNom);

  // Runs f on the archive for the entry at a 0-based position, after the
  // guard (105 without archive, 40 during a batch) and the position check
  // (1 when not below the file count); a failing code, f's included, is
  // reported and answered.
  int32_t nSurEntree(int32_t nPosition, CXError* pclErreur, const std::function<int32_t(CZVZipBase&)>& f);

  // The methods that take language objects. Each reports its failing code
  // and answers it: 105 without archive, 111 for a missing argument.
  // Adds an entry's name and content (nothing for an entry of this object).
  int32_t nAjouteElement(IObjetComposante* pclElement, const wchar_t* pszProcedure, void* pJauge,
                         CXError* pclErreur);
  // Adds each zipFichierArchivé of an array in turn (other elements are
  // passed over); the first failure ends the walk.
  int32_t nAjouteTableau(IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge, CXError* pclErreur);
  // Deletes the entries of an array of this object's elements. Every
  // element is resolved to its position first (105 for an element of
  // another zipArchive or a detached one), then the entries go from the
  // highest position down, so that no deletion moves the next one.
  int32_t nSupprimeTableau(IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge, CXError* pclErreur);
  // The password as given (none: the empty one), without the checks of
  // the zip function.
  int32_t nChangeMotDePasse(const wchar_t* pszMotDePasse, CXError* pclErreur);

 private:
  ~CZipArchive() override;

  COstrlZip* m_pclOstrl;  // one reference, null before the component started
  std::wstring m_sNom;
  // The pending password, which property writes from any thread change.
  std::mutex m_mutexMotDePasse;
  std::wstring m_sMotDePasse;
};
