#include "xml/dom/proxy_libxml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include "xml/dom/test_xml.h"

namespace {

class ProxyLibXML : public CTestXML {};

TEST_F(ProxyLibXML, OneProxyThatParsesWithTheComponentsLibrary) {
  IProxyLibXML* pi = pclGetProxyLibXML();
  IProxyLibXML* piAutre = pclGetProxyLibXML();
  ASSERT_EQ(pi, piAutre);
  EXPECT_EQ(pi->vnGetVersion(), 1);
  piAutre->Release();
  // A caller's document: parsed by chunks, freed through the proxy.
  xmlSAXHandler stSAX{};
  xmlSAXVersion(&stSAX, 2);
  void* pContexte = pi->vpCreePushParser(&stSAX, nullptr, "<a>", 3, nullptr);
  ASSERT_NE(pContexte, nullptr);
  EXPECT_EQ(pi->vnAnalyseMorceau(pContexte, "<b/></a>", 8, 1), 0);
  auto* pContexteXML = static_cast<xmlParserCtxtPtr>(pContexte);
  ASSERT_NE(pContexteXML->myDoc, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(pContexteXML->myDoc)->name), "a");
  EXPECT_GT(pi->vnOctetsConsommes(pContexte), 0);
  pi->vLibereDocument(pContexteXML->myDoc);
  pContexteXML->myDoc = nullptr;
  pi->vLibereContexte(pContexte);
  EXPECT_EQ(*static_cast<xmlFreeFunc*>(pi->vppLiberation()), xmlFree);
  unsigned char* psz = pi->vpStrndup(reinterpret_cast<const unsigned char*>("abcdef"), 3);
  EXPECT_STREQ(reinterpret_cast<char*>(psz), "abc");
  (*static_cast<xmlFreeFunc*>(pi->vppLiberation()))(psz);
  // The service's reference stays: the proxy outlives its callers.
  EXPECT_GE(pi->Release(), 1);
}

}  // namespace
