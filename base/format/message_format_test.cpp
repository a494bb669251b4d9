#include "base/format/message_format.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int nMessage(uint32_t nOptions, const wchar_t* pszFormat, void* pBuffer, uint32_t nTaille, ...) {
  va_list args;
  va_start(args, nTaille);
  const int n = nFormateMessageSysteme(nOptions, pszFormat, 0, 0, pBuffer, nTaille, args);
  va_end(args);
  return n;
}

TEST(FormateMessage, InsertsTakeTheArgumentsByNumber) {
  wchar_t sz[128];
  EXPECT_EQ(nMessage(kFormateMessageTexte, L"%2 puis %1, 100%%", sz, 128, L"un", L"deux"), 18);
  EXPECT_STREQ(sz, L"deux puis un, 100%");
  // Conversions between "!" marks; mixed classes are read in order.
  EXPECT_GT(nMessage(kFormateMessageTexte, L"<%1!04d!|%3!.1f!|%2!-4S!|%4!llx!>", sz, 128, 7, "ab", 2.25,
                     0x1234567890LL),
            0);
  EXPECT_STREQ(sz, L"<0007|2.2|ab  |1234567890>");
  // A "%" that starts no insert stays as it is.
  EXPECT_GT(nMessage(kFormateMessageTexte, L"%x %", sz, 128), 0);
  EXPECT_STREQ(sz, L"%x %");
}

TEST(FormateMessage, AllocatesWhenAsked) {
  wchar_t* psz = nullptr;
  const std::wstring texte(5000, L'z');
  EXPECT_EQ(nMessage(kFormateMessageTexte | kFormateMessageAlloue, L"[%1]", &psz, 0, texte.c_str()), 5002);
  ASSERT_NE(psz, nullptr);
  EXPECT_EQ(std::wstring(psz), L"[" + texte + L"]");
  std::free(psz);
  // The allocation holds at least the size asked for.
  EXPECT_EQ(nMessage(kFormateMessageTexte | kFormateMessageAlloue, L"a", &psz, 4096), 1);
  ASSERT_NE(psz, nullptr);
  psz[4095] = 0;
  std::free(psz);
}

TEST(FormateMessage, ErrorsAnswerZero) {
  wchar_t sz[8];
  errno = 0;
  EXPECT_EQ(nMessage(kFormateMessageTexte, L"0123456789", sz, 8), 0);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(nMessage(kFormateMessageTexte, L"%1!*d!", sz, 8, 1, 2), 0);
  EXPECT_EQ(nMessage(kFormateMessageTexte, L"%1!d", sz, 8, 1), 0);
  EXPECT_EQ(nMessage(kFormateMessageTexte, L"%1!d! %1!s!", sz, 8, 1), 0);
  EXPECT_EQ(nMessage(0, L"x", sz, 8), 0);
  wchar_t* psz = reinterpret_cast<wchar_t*>(1);
  EXPECT_EQ(nMessage(kFormateMessageTexte | kFormateMessageAlloue, L"", &psz, 0), 0);
  EXPECT_EQ(psz, nullptr);
}

TEST(FormateMessage, ErrnoText) {
  wchar_t sz[256];
  errno = ENOENT;
  const int n = nMessage(kFormateMessageErrno, nullptr, sz, 256);
  ASSERT_GT(n, 0);
  char szAttendu[256];
  const char* pszAttendu = strerror_r(ENOENT, szAttendu, sizeof szAttendu);
  EXPECT_EQ(static_cast<size_t>(n), std::strlen(pszAttendu));
  EXPECT_EQ(sz[0], static_cast<wchar_t>(pszAttendu[0]));
}

}  // namespace
