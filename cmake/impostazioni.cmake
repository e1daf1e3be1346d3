# SPDX-License-Identifier: GPL-3.0-or-later
# Build-time settings shared by the engine, `main` and `tavenor`.
# The archive has moved between hosts before: today's first, the earlier ones tried after it.
set(QUIRENZA_ARCHIVIO_HOSTS "www.brightstarlottery.it;www.igt.it" CACHE STRING
    "Hosts of the official draw-archive server, tried in order (a CMake list)")
if(QUIRENZA_ARCHIVIO_HOSTS STREQUAL "")
    message(FATAL_ERROR "QUIRENZA_ARCHIVIO_HOSTS must name at least one host")
endif()
foreach(host IN LISTS QUIRENZA_ARCHIVIO_HOSTS)
    if(NOT host MATCHES "^[A-Za-z0-9.-]+(:[0-9]+)?$")
        message(FATAL_ERROR "QUIRENZA_ARCHIVIO_HOSTS: \"${host}\" is not a host name")
    endif()
endforeach()
list(TRANSFORM QUIRENZA_ARCHIVIO_HOSTS PREPEND "\"" OUTPUT_VARIABLE _host_tra_virgolette)
list(TRANSFORM _host_tra_virgolette APPEND "\"")
list(JOIN _host_tra_virgolette ", " QUIRENZA_ARCHIVIO_HOSTS_CPP)
set(QUIRENZA_EDITORE_NOME "Quirenza Software S.r.l." CACHE STRING "Publisher name")
set(QUIRENZA_EDITORE_SEDE "Via Roma 1, 20121 Milano (MI), Italia" CACHE STRING
    "Publisher registered seat")
set(QUIRENZA_SITO_WEB "https://www.quirenza.it" CACHE STRING "Product web site")
set(QUIRENZA_PREZZO_LISTINO "Licenza Enterprise: 149,00 EUR (IVA inclusa)" CACHE STRING
    "Official list price shown by the manual reader")
set(QUIRENZA_MANUTENTORE "Quirenza Software S.r.l. <supporto@quirenza.it>" CACHE STRING
    "Maintainer written into the Debian package")

# Where the installed programs find their shipped files, relative to their own folder.
file(RELATIVE_PATH QUIRENZA_DATI_DA_PROGRAMMA /radice/${CMAKE_INSTALL_BINDIR}
     /radice/${CMAKE_INSTALL_DATADIR}/quirenza)

configure_file(${CMAKE_CURRENT_LIST_DIR}/impostazioni_build.h.in
               ${CMAKE_BINARY_DIR}/generated/impostazioni_build.h @ONLY)
add_library(impostazioni_build INTERFACE)
target_include_directories(impostazioni_build INTERFACE ${CMAKE_BINARY_DIR}/generated)
