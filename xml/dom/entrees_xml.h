// libxml2's input callbacks of the component: while a load runs with an
// import bundle, every file the parser opens (a DTD, an imported or included
// schema) is first looked up in that bundle, so a bundle loads without
// touching the file system. The callbacks are registered once per process;
// the current bundle belongs to the thread that runs the load, so a plain
// load on another thread never sees it.
#pragma once

class CFichierImport;

// Registers the callbacks (after libxml2's own): once per process.
void EnregistreEntreesXML();

// Makes a bundle current on this thread for its lifetime (the former one
// comes back after).
class CBundleCourant {
 public:
  explicit CBundleCourant(const CFichierImport* pclBundle);
  ~CBundleCourant();
  CBundleCourant(const CBundleCourant&) = delete;
  CBundleCourant& operator=(const CBundleCourant&) = delete;

 private:
  const CFichierImport* m_pclAvant;
};

// The file of the current bundle for a name libxml2 gives (the bundle itself
// when the name is its own location); null when none.
CFichierImport* pclFichierBundle(const char* pszNom);
