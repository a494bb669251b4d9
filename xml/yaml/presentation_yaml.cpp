#include "xml/yaml/presentation_yaml.h"

namespace {

bool bBlanc(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<stEVENEMENTPRESENTATION> ScanPresentations(std::string_view s) {
  std::vector<stEVENEMENTPRESENTATION> a;
  const size_t n = s.size();
  char cGuillemet = 0;       // inside a quoted scalar spanning lines
  int64_t nIndentBloc = -1;  // inside a block scalar: the indentation of its header line
  size_t i = 0;
  for (size_t nLigne = 0; i < n; ++nLigne) {
    const size_t nDebut = i;
    size_t nFin = s.find('\n', i);
    const bool bSaut = nFin != std::string_view::npos;
    if (!bSaut) nFin = n;
    i = bSaut ? nFin + 1 : n;
    size_t k = nDebut;
    while (k < nFin && bBlanc(s[k])) ++k;
    const int64_t nIndent = static_cast<int64_t>(k - nDebut);
    if (k == nFin) {
      if (cGuillemet == 0 && nLigne > 0 && bSaut) a.push_back({nDebut, false, false, {}});
      continue;
    }
    if (nIndentBloc >= 0) {
      if (nIndent > nIndentBloc) continue;
      nIndentBloc = -1;
    }
    char cPrecedent = ' ';
    for (; k < nFin; ++k) {
      const char c = s[k];
      if (cGuillemet != 0) {
        if (c == '\\' && cGuillemet == '"') {
          ++k;
        } else if (c == cGuillemet) {
          if (c == '\'' && k + 1 < nFin && s[k + 1] == '\'') {
            ++k;
          } else {
            cGuillemet = 0;
          }
        }
        cPrecedent = c;
        continue;
      }
      const bool bDebutJeton = bBlanc(cPrecedent) || cPrecedent == '[' || cPrecedent == '{' || cPrecedent == ',';
      if (c == '#' && bBlanc(cPrecedent)) {
        size_t j = k + 1;
        if (j < nFin && (s[j] == ' ' || s[j] == '\t')) ++j;
        size_t nFinTexte = nFin;
        if (nFinTexte > j && s[nFinTexte - 1] == '\r') --nFinTexte;
        const bool bDebut = nLigne > 0 && static_cast<int64_t>(k - nDebut) == nIndent;
        a.push_back({k, true, bDebut, s.substr(j, nFinTexte - j)});
        break;
      }
      if ((c == '"' || c == '\'') && bDebutJeton) {
        cGuillemet = c;
      } else if ((c == '|' || c == '>') && bDebutJeton) {
        // A block header: indicators, then blanks or a comment to the end.
        size_t j = k + 1;
        while (j < nFin && (s[j] == '+' || s[j] == '-' || (s[j] >= '1' && s[j] <= '9'))) ++j;
        size_t m = j;
        while (m < nFin && bBlanc(s[m])) ++m;
        if (m == nFin || (s[m] == '#' && m > j)) nIndentBloc = nIndent;
      }
      cPrecedent = c;
    }
  }
  return a;
}

void JoinsPresentation(tPresentation& cl, std::vector<stENTREEPRESENTATION>&& a) {
  if (!cl) {
    cl = std::move(a);
  } else if (cl->empty()) {
    cl->swap(a);
  } else {
    cl->push_back({kSautLigne, {}});
    for (auto& st : a) cl->push_back(std::move(st));
  }
}

void AttachePresentations(const std::vector<stEVENEMENTPRESENTATION>& aEvenements,
                          const std::vector<size_t>& anScalaires, CAttachePresentations& clCible) {
  tPresentation clEnAttente;
  bool bDernier = false;  // a last scalar that no trailing comment took yet
  size_t nDernier = 0;
  size_t iScalaire = 0;
  auto Scalaires = [&](size_t nJusque) {
    for (; iScalaire < anScalaires.size() && anScalaires[iScalaire] < nJusque; ++iScalaire) {
      if (clEnAttente) {
        clCible.Avant(iScalaire) = std::move(clEnAttente);
        clEnAttente.reset();
      }
      bDernier = true;
      nDernier = iScalaire;
    }
  };
  for (const auto& st : aEvenements) {
    Scalaires(st.nPosition);
    if (!st.bCommentaire) {
      if (!clEnAttente) clEnAttente.emplace();
      clEnAttente->push_back({kSautLigne, {}});
      continue;
    }
    if (!st.bDebutLigne && bDernier) {
      clCible.Apres(nDernier) = std::vector<stENTREEPRESENTATION>{{kTexte, std::string(st.sTexte)}};
      bDernier = false;
      continue;
    }
    if (!clEnAttente) {
      clEnAttente.emplace();
    } else if (st.bDebutLigne) {
      clEnAttente->push_back({kSautLigne, {}});
    }
    clEnAttente->push_back({kTexte, std::string(st.sTexte)});
  }
  Scalaires(static_cast<size_t>(-1));
  if (clEnAttente) {
    if (tPresentation* p = clCible.pApresRacine()) JoinsPresentation(*p, std::move(*clEnAttente));
  }
}
