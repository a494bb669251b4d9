// Fuzz entry of the JSON reader. Beyond "no crash", the tree parse and the
// checking-only parse must agree on every input, errors must point inside
// the text, and every string and key of a tree must decode within its slice.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/json/json_reader.h"
#include "engine/base/json/pool_blocs.h"

namespace {

void Require(bool bCondition, const char* pszWhat) {
  if (!bCondition) {
    fprintf(stderr, "json reader fuzz: %s\n", pszWhat);
    abort();
  }
}

void DecodeSlice(const char* p, uint32_t n) {
  std::vector<wchar_t> decoded(n + 1);
  Require(DecodeChaineJSON(p, n, decoded.data()) <= n, "decoded text longer than its slice");
}

void Walk(const uint8_t* pNoeud) {
  uint32_t n;
  switch (JsonKind(pNoeud)) {
    case kJsonObject:
      for (const uint8_t* p = JsonFirstChild(pNoeud); p != nullptr; p = JsonNext(p)) {
        const char* pCle = JsonMemberKey(p, n);
        DecodeSlice(pCle, n);
        // Keys without escapes compare equal to themselves.
        const std::string sCle(pCle, n);
        if (sCle.find_first_of(std::string("\\\0", 2)) == std::string::npos) {
          Require(pMembreJSON(pNoeud, sCle.c_str()) != nullptr, "a plain key is not found");
        }
        Walk(p);
      }
      break;
    case kJsonArray: {
      uint64_t nElements = 0;
      for (const uint8_t* p = JsonFirstChild(pNoeud); p != nullptr; p = JsonNext(p), ++nElements) Walk(p);
      Require(nElements == JsonArrayCount(pNoeud), "array count differs from its elements");
      break;
    }
    case kJsonString: {
      const char* p = JsonText(pNoeud, n);
      DecodeSlice(p, n);
      break;
    }
    default:
      Require(JsonKind(pNoeud) <= kJsonReal, "unknown node kind");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
  const std::string sTexte(reinterpret_cast<const char*>(pData), nTaille);
  CPoolBlocs pool;
  JsonSyntaxError error;
  const uint8_t* pRacine = pAnalyseJSON(sTexte.c_str(), error, pool);
  JsonSyntaxError check;
  Require(bCheckJsonText(sTexte.c_str(), check) == (pRacine != nullptr), "the two parses disagree");
  Require(check.nKind == error.nKind && check.nLine == error.nLine && check.nColumn == error.nColumn,
          "the two parses report different errors");
  if (pRacine != nullptr) {
    Require(error.nKind == -1, "an accepted text has an error");
    Walk(pRacine);
  } else {
    Require(error.nMessage != 0 && error.nLine >= 1 && error.nColumn >= 1 && error.nColumn <= nTaille + 1,
            "an error without message or outside the text");
  }
  return 0;
}
