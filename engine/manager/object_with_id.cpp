#include "engine/manager/object_with_id.h"

#include "engine/manager/kq_manager.h"

CObjectWithId::~CObjectWithId() {
  if (m_nId == 0) return;
  if (CKQManager* pcl = pclGetKQManager(); pcl != nullptr) pcl->RetireObjetAvecId(m_nId);
}

uint32_t CObjectWithId::nGetId() {
  if (m_nId == 0) {
    if (CKQManager* pcl = pclGetKQManager(); pcl != nullptr) m_nId = pcl->nEnregistreObjetAvecId(this, m_nType);
  }
  return m_nId;
}
