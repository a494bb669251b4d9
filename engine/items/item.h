// The description of one item (field) of a table: storage kind, language
// type, size, option word, name, the components of a composite key, the
// collators of text items and the converter of converted kinds. Item
// descriptions are built once and then only read, from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Compares two texts of UTF-16 units by a language's collation.
class ICollateur {
 public:
  virtual ~ICollateur() = default;
  // Negative, 0 or positive; both texts hold at least nUnites units.
  virtual int32_t vnCompare(const void* pA, const void* pB, uint32_t nUnites) const = 0;
};

class CItem;
class IConvertisseurRubrique;

struct stCOMPOSANTE {
  const CItem* pRubrique;
  uint16_t nOptions;
};

class CItem {
 public:
  static constexpr uint32_t kOptionDecroissant = 0x400;
  static constexpr uint32_t kOptionComposite = 0x10;
  static constexpr uint32_t kOptionNullMode2 = 0x200000;
  static constexpr uint32_t kOptionNullMode1 = 0x800000;

  int32_t nGenre = 0;       // storage kind, 1 to 24
  int32_t nTypeLangage = 0;  // the language type code of its values
  uint32_t nTaille = 0;
  uint32_t nOptions = 0;
  std::vector<stCOMPOSANTE> vComposantes;
  const ICollateur* pCollateur = nullptr;
  // What values written to the item need: its name for messages, and the
  // converter of storage kinds 23 and 24.
  std::wstring sNom;
  const IConvertisseurRubrique* pConvertisseur = nullptr;
  // Whether its storage kind takes the one-character texts that stand for
  // the smallest and the largest value.
  bool bAccepteBornes() const;

  bool bDecroissant() const { return (nOptions & kOptionDecroissant) != 0; }
  bool bComposite() const { return (nOptions & kOptionComposite) != 0; }
  // 2, 1 or 0.
  int32_t nModeNull() const;
  bool bAvecMasqueNull() const { return (nOptions & (kOptionNullMode2 | kOptionNullMode1)) != 0; }
  // Bytes of the key's null mask: one bit per component (one for a simple key).
  uint32_t nTailleMasqueNullCle() const;
  // A text item compared by collation.
  bool bTexteNormalise() const { return bTexteCollationne(nGenre, nOptions) && pCollateur != nullptr; }
  bool bComposanteNormalisee(size_t i) const;
  // The item is a collated text item or has a collated text component.
  bool bCompositeAvecTexteNormalise() const;
  // Bytes that component i takes in the key, null or not.
  uint32_t nTailleComposante(size_t i) const;

  static bool bTexteCollationne(int32_t nGenre, uint32_t nOptions) {
    return (nGenre == 20 || nGenre == 21) && (nOptions & 3) == 0;
  }

  // Construction for the engine utility object: brings a new description
  // to its empty state (defined in item_init.cpp).
  void Initialise();
};
