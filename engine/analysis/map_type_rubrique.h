// The map from item types to their type information, built once for the
// engine by its first initialisation.
#pragma once

class CMapTypeRubrique {
 public:
  CMapTypeRubrique() = default;
  CMapTypeRubrique(const CMapTypeRubrique&) = delete;
  CMapTypeRubrique& operator=(const CMapTypeRubrique&) = delete;

  // The engine's one map: built by Cree, destroyed (and the pointer
  // cleared) by Detruit.
  static void Cree();
  static void Detruit();
};

CMapTypeRubrique* pclGetMapTypeRubrique();
