#include "xml/json_schema/uri_schema.h"

namespace zvschema {

namespace {

struct CPartiesURI {
  std::string_view schema, autorite, chemin, requete, fragment;
  bool bSchema = false, bAutorite = false, bRequete = false, bFragment = false;
};

CPartiesURI Decoupe(std::string_view s) {
  CPartiesURI p;
  size_t n = s.find('#');
  if (n != std::string_view::npos) {
    p.fragment = s.substr(n + 1);
    p.bFragment = true;
    s = s.substr(0, n);
  }
  n = s.find('?');
  if (n != std::string_view::npos) {
    p.requete = s.substr(n + 1);
    p.bRequete = true;
    s = s.substr(0, n);
  }
  // A scheme: letters first, then letters, digits, + - ., before a colon
  // that comes before any slash.
  n = s.find(':');
  if (n != std::string_view::npos && n > 0 && s.substr(0, n).find('/') == std::string_view::npos) {
    bool bValide = isalpha(static_cast<unsigned char>(s[0])) != 0;
    for (size_t i = 1; i < n && bValide; ++i) {
      const char c = s[i];
      bValide = isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    }
    if (bValide) {
      p.schema = s.substr(0, n);
      p.bSchema = true;
      s = s.substr(n + 1);
    }
  }
  if (s.substr(0, 2) == "//") {
    s = s.substr(2);
    n = s.find('/');
    p.autorite = s.substr(0, n);
    p.bAutorite = true;
    s = n == std::string_view::npos ? std::string_view() : s.substr(n);
  }
  p.chemin = s;
  return p;
}

// RFC 3986, 5.2.4.
std::string RetireSegmentsPoint(std::string_view entree) {
  std::string sortie;
  while (!entree.empty()) {
    if (entree.substr(0, 3) == "../") {
      entree.remove_prefix(3);
    } else if (entree.substr(0, 2) == "./") {
      entree.remove_prefix(2);
    } else if (entree.substr(0, 3) == "/./") {
      entree.remove_prefix(2);
    } else if (entree == "/.") {
      entree = "/";
    } else if (entree.substr(0, 4) == "/../" || entree == "/..") {
      entree = entree.size() == 3 ? std::string_view("/") : entree.substr(3);
      const size_t n = sortie.rfind('/');
      sortie.resize(n == std::string::npos ? 0 : n);
    } else if (entree == "." || entree == "..") {
      entree = {};
    } else {
      size_t n = entree.find('/', entree[0] == '/' ? 1 : 0);
      if (n == std::string_view::npos) n = entree.size();
      sortie.append(entree.substr(0, n));
      entree.remove_prefix(n);
    }
  }
  return sortie;
}

std::string Recompose(const CPartiesURI& p, const std::string& chemin) {
  std::string s;
  if (p.bSchema) s.append(p.schema).push_back(':');
  if (p.bAutorite) s.append("//").append(p.autorite);
  s.append(chemin);
  if (p.bRequete) s.append("?").append(p.requete);
  if (p.bFragment) s.append("#").append(p.fragment);
  return s;
}

int nHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ResoutURI(std::string_view base, std::string_view reference) {
  const CPartiesURI r = Decoupe(reference);
  if (r.bSchema) return Recompose(r, RetireSegmentsPoint(r.chemin));
  CPartiesURI b = Decoupe(base);
  CPartiesURI t;
  t.schema = b.schema;
  t.bSchema = b.bSchema;
  std::string chemin;
  if (r.bAutorite) {
    t.autorite = r.autorite;
    t.bAutorite = true;
    chemin = RetireSegmentsPoint(r.chemin);
    t.requete = r.requete;
    t.bRequete = r.bRequete;
  } else {
    t.autorite = b.autorite;
    t.bAutorite = b.bAutorite;
    if (r.chemin.empty()) {
      chemin = b.chemin;
      t.requete = r.bRequete ? r.requete : b.requete;
      t.bRequete = r.bRequete || b.bRequete;
    } else {
      if (r.chemin[0] == '/') {
        chemin = RetireSegmentsPoint(r.chemin);
      } else {
        std::string fusion;
        if (b.bAutorite && b.chemin.empty()) {
          fusion = "/";
        } else {
          const size_t n = b.chemin.rfind('/');
          if (n != std::string_view::npos) fusion = b.chemin.substr(0, n + 1);
        }
        fusion.append(r.chemin);
        // A base without hierarchy (urn:...) keeps a relative path as it is.
        chemin = fusion[0] == '/' || b.bAutorite ? RetireSegmentsPoint(fusion) : fusion;
      }
      t.requete = r.requete;
      t.bRequete = r.bRequete;
    }
  }
  t.fragment = r.fragment;
  t.bFragment = r.bFragment;
  return Recompose(t, chemin);
}

std::string_view SansFragment(std::string_view uri) {
  const size_t n = uri.find('#');
  return n == std::string_view::npos ? uri : uri.substr(0, n);
}

std::string_view Fragment(std::string_view uri) {
  const size_t n = uri.find('#');
  return n == std::string_view::npos ? std::string_view() : uri.substr(n + 1);
}

bool bDecodePointeur(std::string_view fragment, std::vector<std::string>& jetons) {
  jetons.clear();
  std::string decode;
  for (size_t i = 0; i < fragment.size(); ++i) {
    if (fragment[i] == '%' && i + 2 < fragment.size()) {
      const int h = nHexa(fragment[i + 1]), l = nHexa(fragment[i + 2]);
      if (h >= 0 && l >= 0) {
        decode.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    decode.push_back(fragment[i]);
  }
  if (decode.empty()) return true;
  if (decode[0] != '/') return false;
  size_t n = 1;
  for (;;) {
    const size_t f = decode.find('/', n);
    std::string jeton = decode.substr(n, f == std::string::npos ? std::string::npos : f - n);
    std::string brut;
    for (size_t i = 0; i < jeton.size(); ++i) {
      if (jeton[i] == '~' && i + 1 < jeton.size() && (jeton[i + 1] == '0' || jeton[i + 1] == '1')) {
        brut.push_back(jeton[i + 1] == '0' ? '~' : '/');
        ++i;
      } else {
        brut.push_back(jeton[i]);
      }
    }
    jetons.push_back(std::move(brut));
    if (f == std::string::npos) break;
    n = f + 1;
  }
  return true;
}

void AjouteJetonPointeur(std::string& pointeur, std::string_view jeton) {
  pointeur.push_back('/');
  for (const char c : jeton) {
    if (c == '~') {
      pointeur.append("~0");
    } else if (c == '/') {
      pointeur.append("~1");
    } else {
      pointeur.push_back(c);
    }
  }
}

}  // namespace zvschema
