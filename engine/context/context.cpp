#include "engine/context/context.h"

#include "engine/manager/kq_manager.h"

void CContext::AjouteRef() { m_clManager.AjouteUtilisateurContexte(*this); }

int32_t CContext::nRelease(void* pValeur) { return m_clManager.nRetireUtilisateurContexte(*this, pValeur); }

void CContext::EnumereAccesDonnees(void*) {}

bool CContext::bLibereTablesNommees(const wchar_t*) { return true; }
