#include "models/binding/execution_model.h"

namespace {

void* g_pTypeCadre = nullptr;
void* g_pTypeCouleur = nullptr;
void* g_pTypePosition = nullptr;

}  // namespace

bool CDLLExecutionModel::vbSurEvenement4963(void* pArgument, void*, void*, void*) {
  IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
  if (pclRegistre == nullptr) return false;
  g_pTypeCadre = pclRegistre->vpChercheType("+:000:0:VM:Cadre", pArgument);
  g_pTypeCouleur = pclRegistre->vpChercheType("+:061:1:PNT:Couleur", pArgument);
  g_pTypePosition = pclRegistre->vpChercheType("+:010:13:COM:géoPosition", pArgument);
  return g_pTypeCadre != nullptr && g_pTypeCouleur != nullptr && g_pTypePosition != nullptr;
}

void* CDLLExecutionModel::pGetTypeCadre() { return g_pTypeCadre; }
void* CDLLExecutionModel::pGetTypeCouleur() { return g_pTypeCouleur; }
void* CDLLExecutionModel::pGetTypePosition() { return g_pTypePosition; }
