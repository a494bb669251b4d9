// The interfaces through which the component's own code, and other
// components through the service "GestionnaireXML", work on the XML model:
// documents, nodes, attributes, namespaces and the visitor that walks them.
// Their slot order is a contract between components: operations are only
// ever appended. Every object handed out by them carries one reference for
// the caller; UTF-8 texts returned without copy point into the libxml2 tree
// and stay valid while the node is not changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/string/xystring.h"

class CAny;
class CXError;
class IXStream;
class INoeudXML;
class IAttributXML;
class INamespaceXML;

// Answers of the visitor: 1 and 2 go on (for a node, 2 enters it), 3 stops;
// anything else is a failure. The walks answer 1 (all visited), 3 (stopped)
// or 0 (a failure answer).
class IVisiteurXML {
 public:
  virtual int32_t vnGetVersionXML() = 0;                                     // 0
  virtual int32_t vnVisiteNamespace(INamespaceXML* piNamespace) = 0;         // 1
  virtual int32_t vnVisiteDefinitionNamespace(INamespaceXML* piNamespace) = 0;  // 2
  virtual int32_t vnVisiteAttribut(IAttributXML* piAttribut) = 0;            // 3
  virtual int32_t vnVisiteNoeud(INoeudXML* piNoeud) = 0;                     // 4

 protected:
  ~IVisiteurXML() = default;
};

class INamespaceXML {
 public:
  virtual int32_t vnGetVersionXML() = 0;  // 0: 1
  virtual void vAjouteReference() = 0;     // 1
  virtual void vLibere() = 0;              // 2
  virtual const char* vpszGetPrefixe() = 0;  // 3: UTF-8, null without record or prefix
  virtual const char* vpszGetURI() = 0;      // 4

 protected:
  ~INamespaceXML() = default;
};

class IAttributXML {
 public:
  virtual int32_t vnGetVersionXML() = 0;  // 0: 3
  virtual void vAjouteReference() = 0;     // 1
  virtual void vLibere() = 0;              // 2
  virtual const char* vpszGetNomA() = 0;                         // 3
  virtual void vGetNom(CXYString<wchar_t>& sNom) = 0;            // 4
  virtual void vGetValeur(CXYString<wchar_t>& sValeur) = 0;      // 5
  virtual const char* vpszGetValeurA() = 0;                      // 6
  virtual void vSetValeur(const wchar_t* pszValeur) = 0;         // 7
  virtual void vSetValeurA(const char* pszValeur) = 0;           // 8
  virtual INamespaceXML* vpclGetNamespace() = 0;                 // 9

 protected:
  ~IAttributXML() = default;
};

class INoeudXML {
 public:
  virtual int32_t vnGetVersionXML() = 0;  // 0: 26
  virtual void vAjouteReference() = 0;     // 1
  virtual void vLibere() = 0;              // 2
  virtual int32_t nGetGenre() const = 0;   // 3: 0, 1, 2 or 4
  virtual const char* pszGetNomUTF8() = 0;                                   // 4
  virtual void GetNom(CXYString<wchar_t>& sNom) = 0;                         // 5
  virtual void GetTexteContenu(CXYString<wchar_t>& sTexte) = 0;              // 6
  virtual const char* pszGetTexteUTF8() = 0;                                 // 7
  virtual const char* pszGetTexteAttribut(const char* pszNom) = 0;           // 8
  virtual INoeudXML* pclGetFilsIndice(int32_t nIndice) = 0;                  // 9
  virtual IAttributXML* pclGetAttributIndice(int32_t nIndice) = 0;           // 10
  virtual INoeudXML* pclGetFilsIndiceGenre(int32_t nIndice, int32_t nFiltre) = 0;  // 11
  virtual bool bSetAttribut(const char* pszNom, const char* pszValeur) = 0;  // 12
  virtual bool bAjouteElement(const char* pszNom, const wchar_t* pszTexte, INoeudXML** ppiNouveau) = 0;  // 13
  virtual bool bAjouteCopieNoeud(INoeudXML* piAutre, INoeudXML** ppiNouveau) = 0;  // 14
  virtual INoeudXML* pclGetFilsNomme(const char* pszNom, int32_t nOccurrence) = 0;  // 15
  virtual void GetTexteAttribut(const char* pszNom, CXYString<wchar_t>& sTexte) = 0;  // 16
  virtual INamespaceXML* pclGetNamespaceHref(const char* pszURI) = 0;        // 17
  virtual INamespaceXML* pclGetNamespacePrefixe(const char* pszPrefixe) = 0;  // 18
  virtual INamespaceXML* pclGetNamespace() = 0;                              // 19
  virtual bool SetNamespace(INamespaceXML* piNamespace) = 0;                 // 20
  virtual bool bDeclareNamespace(const char* pszPrefixe, const char* pszURI, INamespaceXML** ppiNamespace) = 0;  // 21
  virtual bool SetTexte(const wchar_t* pszTexte) = 0;                        // 22
  virtual void GetSource(CXYString<wchar_t>& sSource) = 0;                   // 23
  virtual bool Renomme(const char* pszNom) = 0;                              // 24
  virtual bool SetNom(const wchar_t* pszNom) = 0;                            // 25
  virtual bool bSupprimeFilsNomme(const char* pszNom, int32_t nOccurrence) = 0;  // 26
  virtual bool bSupprimeFilsIndice(int32_t nIndice) = 0;                     // 27
  virtual bool bInsereElement(const char* pszNom, const wchar_t* pszTexte, int32_t nPosition,
                              INoeudXML** ppiNouveau) = 0;                   // 28
  virtual const char* pszGetCommentaire(int32_t nIndice) = 0;                // 29
  virtual bool bAjouteCommentaire(const char* pszTexte) = 0;                 // 30
  virtual bool bAjouteCommentaire(const wchar_t* pszTexte) = 0;              // 31
  virtual bool bSupprimeAttribut(const char* pszNom) = 0;                    // 32
  virtual bool bAjouteElement(const char* pszNom, INoeudXML** ppiNouveau) = 0;  // 33
  virtual bool bSupprimeNoeud() = 0;                                         // 34
  virtual INoeudXML* pclCopieDansDocument(class IDocumentXML* piDocument, CXError* pclErreur) = 0;  // 35
  virtual bool bDeplaceSuivant(int32_t nFiltre, bool bSupprime) = 0;         // 36
  virtual void DetacheNoeud() = 0;                                           // 37
  virtual bool bAjouteElement(const char* pszNom, const char* pszTexte, INoeudXML** ppiNouveau) = 0;  // 38
  virtual bool bSetAttribut(const char* pszNom, const wchar_t* pszValeur) = 0;  // 39
  virtual INoeudXML* pclGetFilsNomme(const wchar_t* pszNom, int32_t nOccurrence) = 0;  // 40
  virtual bool bSetAttribut(const wchar_t* pszNom, const wchar_t* pszValeur) = 0;  // 41
  virtual bool bAjouteElement(const wchar_t* pszNom, const wchar_t* pszTexte, INoeudXML** ppiNouveau) = 0;  // 42
  virtual void GetTexteContenu(bool bGardeBlancs, CXYString<wchar_t>& sTexte) = 0;  // 43
  virtual const char* pszGetPremierTexte() = 0;                              // 44
  virtual bool bAjouteNoeud(INoeudXML* piAutre, bool bDeplace, INoeudXML** ppiNouveau) = 0;  // 45
  virtual IAttributXML* pclGetAttribut(const wchar_t* pszNom) = 0;           // 46
  virtual void GetChemin(CXYString<wchar_t>& sChemin) = 0;                   // 47
  virtual INoeudXML* pclGetSuivant(int32_t nFiltre, const wchar_t* pszNom) = 0;    // 48
  virtual INoeudXML* pclGetPrecedent(int32_t nFiltre, const wchar_t* pszNom) = 0;  // 49
  virtual INoeudXML* pclGetDernierFils() = 0;                                // 50
  virtual INoeudXML* pclGetParent() = 0;                                     // 51
  virtual INoeudXML* pclGetFilsSouple(const wchar_t* pszNom) = 0;            // 52
  virtual void GenerePrefixeLibre(const char* pszFormat, CXYString<char>& sPrefixe) = 0;  // 53
  // Allocated by libxml2: the caller frees it with xmlFree.
  virtual char* pszGetValeurAttributNS(const char* pszNom, const char* pszURI) = 0;  // 54
  virtual IAttributXML* pclGetAttributNS(const char* pszNom, const char* pszURI) = 0;  // 55
  virtual void GetContenuOctets(CXYString<char>& sOctets) = 0;               // 56
  virtual IAttributXML* pclGetAttribut(const char* pszNom) = 0;              // 57
  virtual bool bInsereNoeudAvant(INoeudXML* piAutre, bool bDeplace, INoeudXML** ppiNouveau) = 0;  // 58
  virtual INoeudXML* pclGetFilsNommeNS(const char* pszLocal, const char* pszURI) = 0;  // 59
  virtual bool SetTexteCDATA(const wchar_t* pszTexte) = 0;                   // 60
  virtual int32_t nParcourtAttributs(IVisiteurXML* piVisiteur) = 0;          // 61
  virtual int32_t nParcourtNamespace(IVisiteurXML* piVisiteur) = 0;          // 62
  virtual int32_t nParcourtDefinitionsNamespace(IVisiteurXML* piVisiteur) = 0;  // 63
  virtual int32_t nParcourtFils(IVisiteurXML* piVisiteur) = 0;               // 64
  virtual int32_t nParcourtFilsGenre(IVisiteurXML* piVisiteur, int32_t nFiltre) = 0;  // 65
  virtual bool bADuTexte() = 0;                                              // 66
  virtual bool bEstVide() = 0;                                               // 67
  virtual bool bADesElementsFils() = 0;                                      // 68
  virtual bool bSetAttributValeur(const wchar_t* pszNom, const CAny& clValeur) = 0;  // 69

 protected:
  ~INoeudXML() = default;
};

// Where a document's save delivers its bytes, in one call.
class IContenuXMLSortie {
 public:
  virtual bool vbEcritContenu(const void* pOctets, size_t nOctets, CXError* pclErreur) = 0;
  // A target in memory may offer its buffer, which the save then fills
  // directly instead of handing it a copy.
  virtual std::string* vpGetTampon() { return nullptr; }

 protected:
  ~IContenuXMLSortie() = default;
};

class IDocumentXML {
 public:
  virtual int32_t vnGetVersionXML() = 0;  // 0: 9
  virtual void vAjouteReference() = 0;     // 1
  virtual void vLibere() = 0;              // 2
  virtual INoeudXML* vpGetFils(int32_t nIndice) = 0;                        // 3
  virtual const char* vpszGetEncodage() = 0;                                // 4
  // The holder's first field is the stream.
  virtual bool vbSauveVersSupport(void* pSupport, uint32_t nDrapeaux, CXError* pclErreur) = 0;  // 5
  virtual bool vbCreeRacineA(const char* pszNom, INoeudXML** ppiNoeud) = 0;  // 6
  virtual bool vbSetEncodage(const char* pszEncodage) = 0;                  // 7
  virtual bool vbSetVersion(const char* pszVersion) = 0;                    // 8
  virtual bool vbSauveVers(IContenuXMLSortie& clCible, uint32_t nDrapeaux, CXError* pclErreur) = 0;  // 9
  virtual bool vbSauveVersFlux(IXStream* pclFlux, uint32_t nDrapeaux, CXError* pclErreur) = 0;  // 10
  virtual IDocumentXML* vpDuplique() = 0;                                   // 11
  virtual bool vbImporteNoeud(INoeudXML* piNoeud, INoeudXML** ppiCopie) = 0;  // 12
  virtual void vAjouteInstruction(const wchar_t* pszCible, const wchar_t* pszContenu) = 0;  // 13
  virtual void* vpSetAutonome(int32_t nAutonome) = 0;                       // 14
  virtual bool vbCreeRacine(const wchar_t* pszNom, INoeudXML** ppiNoeud) = 0;  // 15
  virtual int32_t vnParcours(IVisiteurXML* piVisiteur) = 0;                 // 16
  virtual bool vbSetSchema(void* piSchema) = 0;                             // 17

 protected:
  ~IDocumentXML() = default;
};
