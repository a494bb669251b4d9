// The gauge of a long archive operation: a position inside a range moved by
// steps, forwarded to the program's gauge when one is attached, and shared
// among the items of a directory walk (the files of a directory take one
// share, each subdirectory another).
//
// Used by the thread of the operation that owns it; nothing is locked.
#pragma once

#include <cstdint>

class IJaugeExec;

class CJaugeParcoursRepertoire {
 public:
  // Range 0 to 100, step 1; the parent gauge (or none) receives the range.
  explicit CJaugeParcoursRepertoire(IJaugeExec* pParent = nullptr);
  CJaugeParcoursRepertoire(const CJaugeParcoursRepertoire&) = delete;
  CJaugeParcoursRepertoire& operator=(const CJaugeParcoursRepertoire&) = delete;

  // Attaches the program's gauge and gives it the range.
  void Rattache(IJaugeExec* pParent, int32_t nMinimum, int32_t nMaximum);
  // Tells the program's gauge that the operation is over and lets it go.
  void Ferme();
  IJaugeExec* pParent() const { return m_pParent; }

  int32_t nGetMinimum() const { return m_nMinimum; }
  int32_t nGetMaximum() const { return m_nMaximum; }
  double dGetPas() const { return m_dPas; }
  void vSetPas(double dPas) { m_dPas = dPas; }
  double dGetPosition() const { return m_dPosition; }
  // Moves to a position, kept inside the range.
  void vSetPosition(double dPosition);
  void vAvance() { vSetPosition(m_dPosition + m_dPas); }
  // Shows the position again on the program's gauge.
  void vRafraichit();

  // What sharing a directory gave: the number of parts and their step.
  struct stRepartition {
    int32_t nParties;
    double dPas;
  };
  // Shares the span among the directory's files (one share) and, when
  // recursive, its subdirectories (one share each); an empty directory
  // moves the gauge on by one step.
  stRepartition vRepartitRepertoire(const wchar_t* pszRepertoire, bool bRecursif);
  void vMemorisePosition() { m_dDebut = m_dPosition; }
  // The step becomes that of one subdirectory.
  void vPasRepertoire() { m_dPas = m_dPasRepertoire; }
  void vChangePas(double dPas);
  // The step becomes the span divided by the count (below 2 counts as 1).
  double vRepartitElements(int32_t nNombre);
  // The span to share: the current step once a span was shared, else the
  // range's maximum.
  double rEtendue() const { return m_bEstime ? m_dPas : m_nMaximum; }
  // The remembered position plus that percentage of the span.
  double vPositionPourcentage(double dPourcentage);

 private:
  IJaugeExec* m_pParent;
  int32_t m_nMinimum = 0;
  int32_t m_nMaximum = 100;
  double m_dPas = 1.0;
  double m_dPosition = 0;
  // The last position shown on the program's gauge.
  int32_t m_nAffiche = -1;
  bool m_bEstime = false;
  double m_dPasRepertoire = 1.0;
  double m_dDebut = 0;
};
