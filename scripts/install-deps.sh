#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages.
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev
  python3 openssl
  zlib1g-dev zip unzip libarchive-tools
  libxml2-dev libxml2-utils python3-lxml
  libarchive-dev libdeflate-dev python3-rarfile
  apache2-utils
  nlohmann-json3-dev libsimdjson-dev
  python3-numpy python3-scipy libreoffice-calc-nogui
  libreoffice-writer-nogui unrtf python3-docx poppler-utils html2text
  flex bison sqlite3 libsqlite3-dev
  libcurl4-openssl-dev libssl-dev
  libicu-dev
  libyaml-cpp-dev python3-yaml
  json-schema-test-suite python3-jsonschema
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
