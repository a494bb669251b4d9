#include "engine/manager/object_with_id.h"

#include <gtest/gtest.h>

#include "base/error/xerror.h"

#include "engine/base/system/engine_entry.h"
#include "engine/base/io/engine_disk_file.h"
#include "engine/manager/kq_manager.h"

namespace {

class ObjetsAvecId : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bPremiereInitialisationMoteur()); }
  void TearDown() override { DerniereTerminaisonMoteur(); }
};

TEST_F(ObjetsAvecId, IdentifierTakenOnFirstUseAndGivenBack) {
  CKQManager* pclManager = pclGetKQManager();
  ASSERT_NE(pclManager, nullptr);
  uint32_t nId;
  {
    moteur::CDiskFileWithId fichier;
    nId = fichier.nGetId();
    EXPECT_NE(nId, 0u);
    EXPECT_EQ(fichier.nGetId(), nId);
    EXPECT_EQ(pclManager->pGetObjetAvecId(nId, moteur::CDiskFileWithId::kTypeId),
              static_cast<CObjectWithId*>(&fichier));
    EXPECT_THROW(pclManager->pGetObjetAvecId(nId, 3), CXError);
  }
  EXPECT_THROW(pclManager->pGetObjetAvecId(nId, moteur::CDiskFileWithId::kTypeId), CXError);
}

TEST(ObjetsAvecIdSansMoteur, NoIdentifierWithoutAnEngineManager) {
  CObjectWithId objet(1);
  EXPECT_EQ(objet.nGetId(), 0u);
}

}  // namespace
