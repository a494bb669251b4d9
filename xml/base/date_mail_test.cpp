#include "xml/base/date_mail.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring sLu(const wchar_t* psz) {
  CDateTime dt;
  if (nSetDepuisDateMail(dt, psz) != 0) return L"<invalid>";
  CXYString<wchar_t> s;
  EXPECT_EQ(nFormateDateMail(dt, s), 0);
  return s.pszGet();
}

TEST(XmlDateMail, ReadAndWrittenBack) {
  struct stCAS {
    const wchar_t* pszTexte;
    const wchar_t* pszAttendu;
  };
  const stCAS astCas[] = {
      {L"Tue, 10 Jun 2003 04:00:00 +0200", L"10 Jun 2003 02:00:00 Z"},
      {L"10 Jun 2003 04:00 EST", L"10 Jun 2003 09:00:00 Z"},
      {L"10 Jun 2003 04:00 XYZ", L"10 Jun 2003 04:00:00 Z"},
      {L"10 Jun 2003 04:00:37", L"10 Jun 2003 04:00:37 Z"},
      {L"10 June 2003 04:00:37 GMT", L"10 Jun 2003 04:00:37 Z"},
      {L"1 jan 2003 00:30 +0100", L"31 Dec 2002 23:30:00 Z"},
      {L"1 Dec 99 10:00 -0130", L"1 Dec 1999 11:30:00 Z"},
      {L"1 Dec 03 10:00 Z", L"1 Dec 2003 10:00:00 Z"},
      {L"1 Dec 103 10:00 Z", L"1 Dec 2003 10:00:00 Z"},
      {L"1 Foo 2003 10:00 Z", L"<invalid>"},
      {L"1 Dec 2003", L"<invalid>"},
      {L"1 Dec 2003 10h00", L"<invalid>"},
      {L"", L"<invalid>"},
  };
  for (const stCAS& st : astCas) EXPECT_EQ(sLu(st.pszTexte), st.pszAttendu) << st.pszTexte;
}

}  // namespace
