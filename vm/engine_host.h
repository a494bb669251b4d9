// The stand-in's side of what the database engine asks of a running
// program (base/component/vm_engine_host.h): the program's engine context,
// where it stands (information item 13), its windows and the library's
// default windows, answered by a script that tests write, and a journal of
// what the engine did with them.
//
// One object per hosted program, attached to its CHoteProgramme. Its
// settings are made before the program runs; the engine may call it from
// the program's thread and from its client-action thread (a lock keeps the
// journal and the scripts whole).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/component/vm_engine_host.h"
#include "vm/zvvm.h"

class IReponseProcedureVM;

namespace zvvm {

// The typed value of a procedure's answer.
ZVVM_API stVALEURVM stValeurReponse(IReponseProcedureVM* pclReponse);

class ZVVM_API CHoteMoteur final : public IHoteMoteurVM {
 public:
  // One window opening as the engine asked it.
  struct stOUVERTURE {
    std::wstring sNom;
    bool bBibliotheque;         // a window of the engine's library
    std::wstring sRessource;    // its resource type and number, "ZVL/6816"
    std::thread::id idThread;
    void* pContexte;
  };

  explicit CHoteMoteur(CHoteProgramme& clProgramme);
  ~CHoteMoteur();
  CHoteMoteur(const CHoteMoteur&) = delete;
  CHoteMoteur& operator=(const CHoteMoteur&) = delete;

  // Settings of the program.
  void SetContexteMoteur(void* pContexte) { m_pContexte = pContexte; }
  void SetPosition(const std::wstring& sElement, int32_t nLigne);
  void DefinitElement(const std::wstring& sNom, int32_t nType);
  void SetFenetresPermises(bool bPermises) { m_bFenetresPermises = bPermises; }
  // The answers the window of that name gives, one an opening, in order;
  // a window without an answer left fails to open.
  void ScriptFenetre(const std::wstring& sNom, std::vector<stVALEURVM> reponses);
  // What the window does while it is open (its own calls into the engine),
  // run on the thread that opened it before it answers.
  void SetPendantFenetre(std::function<void()> fPendant) { m_fPendantFenetre = std::move(fPendant); }

  // The journal.
  std::vector<stOUVERTURE> ouvertures() const;
  // The notices received, as (code, argument) pairs.
  std::vector<std::pair<int32_t, int64_t>> notifications() const;
  void* pGetContexteCourant() const { return m_pContexteCourant; }

  void* vpGetContexteMoteur(CXError* pclErreur) override;
  bool vbInformation(int32_t nItem, int32_t nSelecteur, void* pValeur) override;
  int32_t vnTypeElement(const wchar_t* pszNom) override;
  IProcedureVM* vpChercheProcedure(const wchar_t* pszNom, CXError* pclErreur) override;
  bool vbPeutOuvrirFenetre() override { return m_bFenetresPermises; }
  int32_t vnOuvreFenetre(const wchar_t* pszNom, const stBIBLIOTHEQUEFENETRES* pstBibliotheque, void* pDonnees,
                         void* pContexte, CXError* pclErreur, stVALEURVM* pstRetour) override;
  bool vbAppelleProcedure(IProcedureVM* pclProcedure, void* pContexte, CXError* pclErreur,
                          stVALEURVM* pstRetour) override;
  void vSetContexteCourant(void* pContexte) override { m_pContexteCourant = pContexte; }
  void vNotifie(int32_t nCode, int64_t nArgument) override;

 private:
  CHoteProgramme& m_clProgramme;
  mutable std::mutex m_mutex;
  void* m_pContexte = nullptr;
  void* m_pContexteCourant = nullptr;
  std::wstring m_sElement;
  int32_t m_nLigne = 0;
  bool m_bFenetresPermises = true;
  std::function<void()> m_fPendantFenetre;
  std::map<std::wstring, int32_t> m_elements;
  std::map<std::wstring, std::deque<stVALEURVM>> m_scripts;
  std::vector<stOUVERTURE> m_ouvertures;
  std::vector<std::pair<int32_t, int64_t>> m_notifications;
};

}  // namespace zvvm
