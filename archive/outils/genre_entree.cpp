#include "archive/outils/genre_entree.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

EGenreEntree eGenreEntree(int nDescripteur, const char* pszNom) {
  if (std::strcmp(pszNom, ".") == 0 || std::strcmp(pszNom, "..") == 0) return EGenreEntree::Ignore;
  struct stat st {};
  if (::fstatat(nDescripteur, pszNom, &st, AT_SYMLINK_NOFOLLOW) != 0) return EGenreEntree::Ignore;
  const bool bLien = S_ISLNK(st.st_mode);
  if (bLien && ::fstatat(nDescripteur, pszNom, &st, 0) != 0) return EGenreEntree::Ignore;
  if (S_ISREG(st.st_mode)) return EGenreEntree::Fichier;
  if (S_ISDIR(st.st_mode) && !bLien) return EGenreEntree::Repertoire;
  return EGenreEntree::Ignore;
}
