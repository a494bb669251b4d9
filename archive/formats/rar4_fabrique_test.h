// Test helper: RAR archives of the fourth generation written byte by byte
// from the block layout (docs/rar_format.md), with stored content only (no
// tool here makes compressed ones): marker, archive block, one file block
// per entry or entry part, end block; volumes and split entries; protected
// entries (their flag and salt over bytes that are not enciphered).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rar_test {

struct stFichier {
  std::string sNom;  // 8-bit name, "\" or "/" between folders
  std::string sContenu;
  bool bRepertoire = false;
  bool bChiffre = false;
  uint32_t nDateDos = 0x5A8C5C20;  // 2025-04-12 11:33:00
};

inline void vAjoute16(std::string& s, uint32_t n) {
  s += static_cast<char>(n & 0xFF);
  s += static_cast<char>(n >> 8 & 0xFF);
}
inline void vAjoute32(std::string& s, uint32_t n) {
  vAjoute16(s, n & 0xFFFF);
  vAjoute16(s, n >> 16);
}

// A block: its header's CRC (low half of the CRC-32 of what follows it),
// then the rest given (kind, flags, size, fields).
inline std::string sBloc(const std::string& sApresCrc) {
  std::string s;
  vAjoute16(s,
            crc32(0, reinterpret_cast<const Bytef*>(sApresCrc.data()), static_cast<uInt>(sApresCrc.size())) & 0xFFFF);
  return s + sApresCrc;
}

inline std::string sEnteteBloc(uint8_t nType, uint16_t nDrapeaux, size_t nTaille) {
  std::string s(1, static_cast<char>(nType));
  vAjoute16(s, nDrapeaux);
  vAjoute16(s, static_cast<uint32_t>(nTaille));
  return s;
}

inline const std::string& sMarqueur() {
  static const std::string s("Rar!\x1A\x07\x00", 7);
  return s;
}

inline std::string sBlocArchive(uint16_t nDrapeaux) {
  std::string s = sEnteteBloc(0x73, nDrapeaux, 13);
  s.append(6, '\0');
  return sBloc(s);
}

inline std::string sBlocFin(bool bSuivant) { return sBloc(sEnteteBloc(0x7B, 0x4000 | (bSuivant ? 1 : 0), 7)); }

// One part of an entry: its header and its bytes.
inline std::string sPartie(const stFichier& f, const std::string& sDonnees, uint16_t nSuite, uint32_t nCrc) {
  uint16_t nDrapeaux = 0x8000 | nSuite;
  if (f.bRepertoire) nDrapeaux |= 0x00E0;
  if (f.bChiffre) nDrapeaux |= 0x0004 | 0x0400;
  const size_t nTaille = 7 + 25 + f.sNom.size() + (f.bChiffre ? 8 : 0);
  std::string s = sEnteteBloc(0x74, nDrapeaux, nTaille);
  vAjoute32(s, static_cast<uint32_t>(sDonnees.size()));
  vAjoute32(s, static_cast<uint32_t>(f.sContenu.size()));
  s += '\x03';  // written on a Unix system
  vAjoute32(s, nCrc);
  vAjoute32(s, f.nDateDos);
  s += static_cast<char>(29);    // version needed
  s += static_cast<char>(0x30);  // stored
  vAjoute16(s, static_cast<uint32_t>(f.sNom.size()));
  vAjoute32(s, f.bRepertoire ? 0x41ED : 0x81A4);
  s += f.sNom;
  if (f.bChiffre) s += "saltsalt";
  return sBloc(s) + sDonnees;
}

inline uint32_t nCrc(const std::string& s) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// The volumes of an archive of these entries, each volume holding at most
// nOctetsParVolume bytes of content (0: one volume). An entry cut between
// volumes goes on in the next; each part but the last carries its own
// bytes' CRC, the last one the whole content's.
inline std::vector<std::string> Volumes(const std::vector<stFichier>& fichiers, size_t nOctetsParVolume = 0,
                                        bool bNumerote = false) {
  std::vector<std::string> parties;  // the content of each volume after its archive block
  std::string sCourant;
  size_t nPlace = nOctetsParVolume;
  for (const stFichier& f : fichiers) {
    size_t nFait = 0;
    bool bSuite = false;
    do {
      size_t n = f.sContenu.size() - nFait;
      if (nOctetsParVolume != 0 && n > nPlace) n = nPlace;
      const bool bSuivant = nFait + n < f.sContenu.size();
      const std::string sDonnees = f.sContenu.substr(nFait, n);
      sCourant += sPartie(f, sDonnees, static_cast<uint16_t>((bSuite ? 1 : 0) | (bSuivant ? 2 : 0)),
                          bSuivant ? nCrc(sDonnees) : nCrc(f.sContenu));
      nFait += n;
      if (nOctetsParVolume != 0) nPlace -= n;
      if (bSuivant || (nOctetsParVolume != 0 && nPlace == 0)) {
        parties.push_back(sCourant);
        sCourant.clear();
        nPlace = nOctetsParVolume;
      }
      bSuite = true;
    } while (nFait < f.sContenu.size());
  }
  if (!sCourant.empty() || parties.empty()) parties.push_back(sCourant);
  const bool bMulti = parties.size() > 1;
  std::vector<std::string> volumes;
  for (size_t i = 0; i < parties.size(); ++i) {
    uint16_t nDrapeaux = bMulti ? 0x0001 : 0;
    if (bMulti && bNumerote) nDrapeaux |= 0x0010;
    if (bMulti && i == 0) nDrapeaux |= 0x0100;
    volumes.push_back(sMarqueur() + sBlocArchive(nDrapeaux) + parties[i] + sBlocFin(i + 1 < parties.size()));
  }
  return volumes;
}

}  // namespace rar_test
