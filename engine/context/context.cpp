#include "engine/context/context.h"

#include "engine/manager/kq_manager.h"

CContext::CContext(CKQManager& clManager, uint32_t nId) : m_clManager(clManager), m_nId(nId) {
  m_clManager.AjouteRefPoolThreads();
}

CContext::~CContext() { m_clManager.LiberePoolThreads(); }

void CContext::AjouteRef() { m_clManager.AjouteUtilisateurContexte(*this); }

int32_t CContext::nRelease(void* pValeur) { return m_clManager.nRetireUtilisateurContexte(*this, pValeur); }

void CContext::EnumereAccesDonnees(void*) {}

bool CContext::bLibereTablesNommees(const wchar_t*) { return true; }
