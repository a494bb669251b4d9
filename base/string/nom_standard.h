// Names with their standard form (mapped through the locale without case
// and without accents), used to look members up by name.
#pragma once

#include "base/string/xystring.h"

class CNomStandard {
 public:
  CNomStandard() = default;
  explicit CNomStandard(const wchar_t* pszNom) : m_pszNom(pszNom) {}
  CNomStandard(const CNomStandard&) = delete;
  CNomStandard& operator=(const CNomStandard&) = delete;
  virtual ~CNomStandard() = default;

  // Computes the standard form into storage of the subclass and points the
  // standard name at it (at the empty text when there is nothing).
  virtual void vPrepareNomStandard() = 0;

  const wchar_t* pszGetNom() const { return m_pszNom; }
  const wchar_t* pszGetNomStandard() const { return m_pszNomStandard; }

 protected:
  const wchar_t* m_pszNom = nullptr;
  const wchar_t* m_pszNomStandard = nullptr;
};

// A static text already in standard form: both pointers designate it.
class CNomStandardStatique final : public CNomStandard {
 public:
  explicit CNomStandardStatique(const wchar_t* pszNom) : CNomStandard(pszNom) { m_pszNomStandard = pszNom; }
  void vPrepareNomStandard() override {}
};

// Keeps the name in N and its computed standard form in S (strings).
template <class N, class S>
class CTNomStandard : public CNomStandard {
 public:
  CTNomStandard() = default;
  explicit CTNomStandard(const wchar_t* pszNom) : m_sNom(pszNom) { m_pszNom = m_sNom.pszGet(); }

  void SetNom(const wchar_t* pszNom) {
    m_sNom = pszNom;
    m_pszNom = m_sNom.pszGet();
    m_pszNomStandard = nullptr;
  }
  void vPrepareNomStandard() override;

 private:
  N m_sNom;
  S m_sNomStandard;
};

// Maps a name without case and accents into a wide string; answers false
// when the string could not be made.
bool bCalculeNomStandard(const wchar_t* pszNom, CXYString<wchar_t>& sNomStandard);

template <class N, class S>
void CTNomStandard<N, S>::vPrepareNomStandard() {
  bCalculeNomStandard(m_sNom.pszGet(), m_sNomStandard);
  m_pszNomStandard = m_sNomStandard.pszGet();
}
