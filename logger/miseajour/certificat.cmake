# Turns the update signer's PEM certificate into a C++ header.
# cmake -DPEM=<certificate> -DOUT=<header> -P certificat.cmake
file(READ ${PEM} texte)
string(FIND "${texte}" "-----BEGIN CERTIFICATE-----" debut)
if(debut LESS 0)
  message(FATAL_ERROR "${PEM} holds no PEM certificate")
endif()
file(WRITE ${OUT}.tmp "// Generated from ${PEM}: the certificate that signs update packages.\n#pragma once\n\ninline constexpr const char kszCertificatMiseAJour[] = R\"PEM(${texte})PEM\";\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
