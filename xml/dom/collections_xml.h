// The collections that the XML types hand to the language: the top-level
// nodes of a document, the children and the attributes of a node, and the
// nodes and attributes of an XPath result, the homonyms of a node (reading
// past the last one appends a new, provisional homonym) and the namespace
// declarations of a node. A collection holds one reference
// to its owner, so that a collection kept by the program keeps the owner
// alive; it has its own count otherwise.
#pragma once

#include <cstdint>

#include "base/object/objet_collection.h"

class CObjetComposante;
class CXMLNoeudRido;
class CXPathResultatRido;

class CCollectionXML final : public IObjetCollection {
 public:
  enum class EGenre { FilsDocument, FilsNoeud, AttributsNoeud, Homonymes, Declarations, NoeudsXPath, AttributsXPath };

  // One more reference to the owner, for the collection's life.
  CCollectionXML(EGenre eGenre, CObjetComposante* pclProprietaire);

  void vAjouteReference() override { __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  void vLibere() override;
  IInterfaceObjetBase* vpGetInterface() override {
    vAjouteReference();
    return this;
  }
  int32_t vnGetGenreCollection() override;
  int32_t vnNombre(int32_t* pnNombre, CXError* pclErreur) override;
  int32_t vnElement(int32_t nIndice, IObjetComposante** ppclElement, CXError* pclErreur) override;
  int32_t vnElementCle(const wchar_t* pszCle, bool bSansCreation, IObjetComposante** ppclElement,
                       CXError* pclErreur) override;
  int32_t vnAjoute(IObjetComposante* pclElement, CXError* pclErreur) override;
  int32_t vnSupprime(int32_t nIndice, CXError* pclErreur) override;
  int32_t vnSupprimeTout(CXError* pclErreur) override;

 private:
  ~CCollectionXML();
  // The owner, for the kinds that have such an owner.
  CXMLNoeudRido& Noeud() const;
  CXPathResultatRido& Resultat() const;

  EGenre m_eGenre;
  CObjetComposante* m_pclProprietaire;
  int32_t m_nRef = 1;
};
