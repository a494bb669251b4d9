// Error numbers of module 4 that the document model raises, and the one
// call through which it raises them into a caller's error object.
#pragma once

#include <cstdint>

class CXError;

inline constexpr uint32_t kErreurXPathVide = 40010;
inline constexpr uint32_t kErreurSansArbre = 40024;
inline constexpr uint32_t kErreurIndice = 40025;
inline constexpr uint32_t kErreurNomAbsent = 40026;
inline constexpr uint32_t kErreurGenreInconnu = 40028;
inline constexpr uint32_t kErreurAutreGenre = 40029;
inline constexpr uint32_t kErreurInsertion = 40030;
inline constexpr uint32_t kErreurSansNoeud = 40031;
inline constexpr uint32_t kErreurAttributAbsent = 40032;
inline constexpr uint32_t kErreurFilsDeTexte = 40033;
inline constexpr uint32_t kErreurAttributExiste = 40034;
inline constexpr uint32_t kErreurNamespaceTexte = 40035;
inline constexpr uint32_t kErreurNamespaceHorsPortee = 40036;
inline constexpr uint32_t kErreurNamespaceAbsent = 40037;
inline constexpr uint32_t kErreurNamespaceAttribut = 40038;
inline constexpr uint32_t kErreurPrefixeDeclare = 40039;
inline constexpr uint32_t kErreurEcriture = 40040;
inline constexpr uint32_t kErreurRacineAbsente = 40041;
inline constexpr uint32_t kErreurChargement = 40057;
inline constexpr uint32_t kErreurSansFichier = 40059;
inline constexpr uint32_t kErreurAttributInvalide = 40060;
inline constexpr uint32_t kErreurNoeudInvalide = 40061;
inline constexpr uint32_t kErreurSansNomAttribut = 40063;
inline constexpr uint32_t kErreurCle = 40064;
inline constexpr uint32_t kErreurPlusieursRacines = 40074;
inline constexpr uint32_t kErreurPrefixeInconnu = 40075;
inline constexpr uint32_t kErreurSansNoeudXML = 40095;
inline constexpr uint32_t kErreurAttributInconnu = 40098;
inline constexpr uint32_t kErreurCompilationXPath = 40108;
inline constexpr uint32_t kErreurEvaluationXPath = 40109;
inline constexpr uint32_t kErreurSourceInterne = 40137;

// Messages of the module's table used in texts.
inline constexpr uint32_t kMessagePosition = 6592;
inline constexpr uint32_t kMessageEncodageInconnu = 9938;

// Sets the error with its wide-text arguments (%1, %2 ...); nothing without
// an error object.
void LeveErreurXML(CXError* pclErreur, uint32_t nErreur, ...);
