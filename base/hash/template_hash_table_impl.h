// Member definitions of CTemplateHashTable (included by its header).
#pragma once

template <class K, class V, class C, class KA, class VA>
void CTemplateHashTable<K, V, C, KA, VA>::Deplace(stEntree& destination, stEntree& source) {
  if constexpr (kRelogeableParOctets) {
    std::memcpy(&destination, &source, sizeof(stEntree));
  } else {
    destination.nPrecedent = source.nPrecedent;
    destination.nSuivant = source.nSuivant;
    ::new (static_cast<void*>(destination.cle)) K(std::move(Cle(source)));
    ::new (static_cast<void*>(destination.valeur)) V(std::move(Valeur(source)));
    Detruit(source);
  }
  source.nPrecedent = -1;
}

template <class K, class V, class C, class KA, class VA>
uint32_t CTemplateHashTable<K, V, C, KA, VA>::nTrouve(KA cle) const {
  if (m_nNombre == 0) return 0;
  for (uint32_t n = m_pSeaux[C::dwHash(cle) % m_nNbSeaux]; n != 0;) {
    const stEntree& e = m_pEntrees[n - 1];
    if (C::bEgal(Cle(e), cle)) return n;
    n = e.nSuivant;
  }
  return 0;
}

template <class K, class V, class C, class KA, class VA>
void CTemplateHashTable<K, V, C, KA, VA>::ChaineLibres(uint32_t nDebut, uint32_t nFin, uint32_t nSuite) {
  for (uint32_t i = nDebut; i < nFin; ++i) {
    m_pEntrees[i].nPrecedent = -1;
    m_pEntrees[i].nSuivant = i + 1 < nFin ? i + 2 : nSuite;
  }
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::bReloge(uint32_t n) {
  const size_t nOctets = size_t{n} * sizeof(stEntree);
  if constexpr (kRelogeableParOctets) {
    void* p = std::realloc(m_pEntrees, nOctets);
    if (p == nullptr) return false;
    m_pEntrees = static_cast<stEntree*>(p);
  } else {
    auto* p = static_cast<stEntree*>(std::malloc(nOctets));
    if (p == nullptr) return false;
    const uint32_t nGardees = n < m_nCapacite ? n : m_nCapacite;
    for (uint32_t i = 0; i < nGardees; ++i) {
      if (bLibre(m_pEntrees[i])) {
        p[i].nPrecedent = m_pEntrees[i].nPrecedent;
        p[i].nSuivant = m_pEntrees[i].nSuivant;
      } else {
        Deplace(p[i], m_pEntrees[i]);
      }
    }
    std::free(m_pEntrees);
    m_pEntrees = p;
  }
  return true;
}

template <class K, class V, class C, class KA, class VA>
void CTemplateHashTable<K, V, C, KA, VA>::DetruitEntrees() {
  if constexpr (!std::is_trivially_destructible_v<K> || !std::is_trivially_destructible_v<V>) {
    for (uint32_t i = 0; i < m_nCapacite; ++i) {
      if (!bLibre(m_pEntrees[i])) Detruit(m_pEntrees[i]);
    }
  }
  std::free(m_pEntrees);
  std::free(m_pSeaux);
  m_pEntrees = nullptr;
  m_pSeaux = nullptr;
  m_nCapacite = 0;
  m_nTeteLibre = 0;
  m_nNbSeaux = 0;
  m_nNombre = 0;
}

template <class K, class V, class C, class KA, class VA>
void CTemplateHashTable<K, V, C, KA, VA>::LibereTout() {
  DetruitEntrees();
  m_nIndiceTaille = -1;
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::Initialise(uint32_t nAttendu, bool bLibereAvant) {
  if (bLibereAvant) {
    LibereTout();
  } else {
    DetruitEntrees();
  }
  if (nAttendu == 0) {
    m_nIndiceTaille = -1;
    return true;
  }
  int32_t nIndice = m_nIndiceTaille < 0 ? 0 : m_nIndiceTaille;
  while (nIndice < kIndiceTailleMax && kTaillesHachage[nIndice] / 2 < nAttendu) ++nIndice;
  const uint32_t nNbSeaux = kTaillesHachage[nIndice];
  m_pEntrees = static_cast<stEntree*>(std::malloc(size_t{nNbSeaux / 2} * sizeof(stEntree)));
  m_pSeaux = static_cast<uint32_t*>(std::calloc(nNbSeaux, sizeof(uint32_t)));
  if (m_pEntrees == nullptr || m_pSeaux == nullptr) {
    LibereTout();
    return false;
  }
  m_nIndiceTaille = nIndice;
  m_nNbSeaux = nNbSeaux;
  m_nCapacite = nNbSeaux / 2;
  ChaineLibres(0, m_nCapacite, 0);
  m_nTeteLibre = 1;
  return true;
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::bAgrandit() {
  if (m_nIndiceTaille >= kIndiceTailleMax) return false;
  const int32_t nIndice = m_nIndiceTaille + 1;
  const uint32_t nNbSeaux = kTaillesHachage[nIndice];
  const uint32_t nCapacite = nNbSeaux / 2;
  // A grown entry array kept without its buckets only holds unused places.
  if (!bReloge(nCapacite)) return bManqueMemoire();
  auto* pSeaux = static_cast<uint32_t*>(std::malloc(size_t{nNbSeaux} * sizeof(uint32_t)));
  if (pSeaux == nullptr) return bManqueMemoire();
  ChaineLibres(m_nCapacite, nCapacite, m_nTeteLibre);
  m_nTeteLibre = m_nCapacite + 1;
  AdopteTaille(nIndice, pSeaux);
  return true;
}

template <class K, class V, class C, class KA, class VA>
void CTemplateHashTable<K, V, C, KA, VA>::AdopteTaille(int32_t nIndice, uint32_t* pSeaux) {
  std::free(m_pSeaux);
  m_pSeaux = pSeaux;
  m_nIndiceTaille = nIndice;
  m_nNbSeaux = kTaillesHachage[nIndice];
  m_nCapacite = m_nNbSeaux / 2;
  vnRecalculeHachage();
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::bReduit() {
  // The smallest size that keeps one entry free after the current count.
  int32_t nIndice = m_nIndiceTaille;
  while (nIndice > 0 && kTaillesHachage[nIndice - 1] / 2 > m_nNombre) --nIndice;
  if (nIndice == m_nIndiceTaille) return true;
  const uint32_t nNbSeaux = kTaillesHachage[nIndice];
  auto* pSeaux = static_cast<uint32_t*>(std::malloc(size_t{nNbSeaux} * sizeof(uint32_t)));
  if (pSeaux == nullptr) return bManqueMemoire();
  const uint32_t nCapacite = nNbSeaux / 2;
  CompacteEntrees(nCapacite);
  // Failing to shrink the array only keeps places that are no longer used.
  bReloge(nCapacite);
  AdopteTaille(nIndice, pSeaux);
  return true;
}

template <class K, class V, class C, class KA, class VA>
void CTemplateHashTable<K, V, C, KA, VA>::CompacteEntrees(uint32_t n) {
  if (n < m_nNombre || n > m_nCapacite) return;
  uint32_t nBas = 0;
  for (uint32_t nHaut = m_nCapacite; nHaut-- > n;) {
    if (bLibre(m_pEntrees[nHaut])) continue;
    while (!bLibre(m_pEntrees[nBas])) ++nBas;
    Deplace(m_pEntrees[nBas], m_pEntrees[nHaut]);
    m_pEntrees[nBas].nPrecedent = 0;
    ++nBas;
  }
  m_nTeteLibre = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (!bLibre(m_pEntrees[i])) continue;
    m_pEntrees[i].nSuivant = m_nTeteLibre;
    m_nTeteLibre = i + 1;
  }
}

template <class K, class V, class C, class KA, class VA>
uint32_t CTemplateHashTable<K, V, C, KA, VA>::vnRecalculeHachage() {
  if (m_nNbSeaux == 0) return m_nNombre;
  std::memset(m_pSeaux, 0, size_t{m_nNbSeaux} * sizeof(uint32_t));
  for (uint32_t i = 0; i < m_nCapacite; ++i) {
    stEntree& e = m_pEntrees[i];
    if (bLibre(e)) continue;
    uint32_t& nTete = m_pSeaux[nSeau(Cle(e))];
    e.nPrecedent = 0;
    e.nSuivant = nTete;
    if (nTete != 0) m_pEntrees[nTete - 1].nPrecedent = static_cast<int32_t>(i + 1);
    nTete = i + 1;
  }
  return m_nNombre;
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::bAjoute(KA cle, VA valeur) {
  if (m_nTeteLibre == 0 && !bAgrandit()) return false;
  const uint32_t n = m_nTeteLibre;
  stEntree& e = m_pEntrees[n - 1];
  ::new (static_cast<void*>(e.cle)) K(cle);
  if constexpr (std::is_nothrow_constructible_v<V, VA>) {
    ::new (static_cast<void*>(e.valeur)) V(valeur);
  } else {
    try {
      ::new (static_cast<void*>(e.valeur)) V(valeur);
    } catch (...) {
      Cle(e).~K();
      throw;
    }
  }
  m_nTeteLibre = e.nSuivant;
  uint32_t& nTete = m_pSeaux[nSeau(Cle(e))];
  e.nPrecedent = 0;
  e.nSuivant = nTete;
  if (nTete != 0) m_pEntrees[nTete - 1].nPrecedent = static_cast<int32_t>(n);
  nTete = n;
  ++m_nNombre;
  return true;
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::bCherche(KA cle, V* pValeur) const {
  const uint32_t n = nTrouve(cle);
  if (n == 0) return false;
  if (pValeur != nullptr) *pValeur = *std::launder(reinterpret_cast<const V*>(m_pEntrees[n - 1].valeur));
  return true;
}

template <class K, class V, class C, class KA, class VA>
V* CTemplateHashTable<K, V, C, KA, VA>::pCherche(KA cle) {
  const uint32_t n = nTrouve(cle);
  return n == 0 ? nullptr : &Valeur(m_pEntrees[n - 1]);
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::bSupprime(KA cle) {
  const uint32_t n = nTrouve(cle);
  if (n == 0) return false;
  stEntree& e = m_pEntrees[n - 1];
  if (e.nPrecedent > 0) {
    m_pEntrees[e.nPrecedent - 1].nSuivant = e.nSuivant;
  } else {
    m_pSeaux[nSeau(Cle(e))] = e.nSuivant;
  }
  if (e.nSuivant != 0) m_pEntrees[e.nSuivant - 1].nPrecedent = e.nPrecedent;
  Detruit(e);
  e.nPrecedent = -1;
  e.nSuivant = m_nTeteLibre;
  m_nTeteLibre = n;
  --m_nNombre;
  if (__atomic_load_n(&m_nParcours, __ATOMIC_ACQUIRE) == 0 && m_nIndiceTaille > 0 &&
      m_nNombre < kTaillesHachage[m_nIndiceTaille - 1] / 4) {
    bReduit();
  }
  return true;
}

template <class K, class V, class C, class KA, class VA>
bool CTemplateHashTable<K, V, C, KA, VA>::bEnumere(uint32_t& nPosition, K* pCle, V* pValeur) {
  if (nPosition == kFinEnumeration) return false;
  if (nPosition == 0) __atomic_add_fetch(&m_nParcours, 1, __ATOMIC_ACQ_REL);
  for (uint32_t i = nPosition; i < m_nCapacite; ++i) {
    stEntree& e = m_pEntrees[i];
    if (bLibre(e)) continue;
    if (pCle != nullptr) *pCle = Cle(e);
    if (pValeur != nullptr) *pValeur = Valeur(e);
    nPosition = i + 1;
    return true;
  }
  __atomic_sub_fetch(&m_nParcours, 1, __ATOMIC_ACQ_REL);
  nPosition = kFinEnumeration;
  return false;
}

template <class K, class V, class C, class KA, class VA>
void CTemplateHashTable<K, V, C, KA, VA>::FinEnumeration(uint32_t& nPosition) {
  if (nPosition != 0 && nPosition != kFinEnumeration) __atomic_sub_fetch(&m_nParcours, 1, __ATOMIC_ACQ_REL);
  nPosition = kFinEnumeration;
}
