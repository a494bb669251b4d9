#include "archive/base/question_volume.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "archive/base/zvzip_base.h"

namespace {

// The console answers for the question (no dialogue library is loaded in a
// test): the words of the input, then its end.
TEST(QuestionVolume, ConsoleAnswersAndAnEndedInputGivesUp) {
  char szFichier[] = "/tmp/zvquestionXXXXXX";
  const int nDescripteur = ::mkstemp(szFichier);
  ASSERT_GE(nDescripteur, 0);
  const std::string sReponses = "ok\ncancel\n";
  ASSERT_EQ(::write(nDescripteur, sReponses.data(), sReponses.size()), static_cast<ssize_t>(sReponses.size()));
  ::close(nDescripteur);
  ASSERT_NE(std::freopen(szFichier, "r", stdin), nullptr);
  stQUESTIONVOLUME stQuestion;
  stQuestion.nVolume = 2;
  stQuestion.pszChemin = L"/nulle/part.z01";
  EXPECT_EQ(nQuestionVolumeDefaut(0, &stQuestion), 1);
  EXPECT_EQ(nQuestionVolumeLangage(0, &stQuestion), 0);
  // Nothing more to read: asking again would loop on the missing volume.
  EXPECT_EQ(nQuestionVolumeDefaut(0, &stQuestion), 0);
  EXPECT_EQ(nQuestionVolumeDefaut(0, nullptr), 0);
  std::remove(szFichier);
}

}  // namespace
