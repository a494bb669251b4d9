// The language objects of the archive component: zipArchive, an archive held
// in a program's variable, and zipFichierArchivé, one of its entries as the
// archive's keyed collection hands it out.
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
#include <string>

#include "base/object/objet_collection.h"
#include "base/object/objet_composante.h"

class COstrlZip;
class CXError;
class CZVZipBase;

inline constexpr int32_t kTypeArchiveZip = 0;
inline constexpr int32_t kTypeFichierZip = 1;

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

 private:
  ~CZipArchive() override;

  COstrlZip* m_pclOstrl;  // one reference, null before the component started
  std::wstring m_sNom;
  std::wstring m_sMotDePasse;
};

// An entry of a zipArchive: reads its values from the archive at its
// position; every change is refused (420158).
class CZipFichier final : public CObjetComposante {
 public:
  // One more reference to the archive, for the element's life.
  CZipFichier(CZipArchive* pclArchive, int32_t nPosition);

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante*) override {}
  int32_t vnGetClasse() override { return kTypeFichierZip; }

  CZipArchive* pclArchive() const { return m_pclArchive; }
  int32_t nPosition() const { return m_nPosition; }

 private:
  ~CZipFichier() override;

  CZipArchive* m_pclArchive;
  int32_t m_nPosition;
};
