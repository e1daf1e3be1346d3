# SPDX-License-Identifier: GPL-3.0-or-later
# White-box tests reach the engine through its public headers. One that needs a private unit of
# the engine names it here, header by header, by the name the engine's own sources use
# ("db/database.h"): the target gets a folder holding only those names, each forwarding to the
# real header, and nothing else of engine_lotto/src. A named header that includes another private
# one needs that one named too.
function(usa_unita_private bersaglio)
    set(cartella ${CMAKE_BINARY_DIR}/unita_private/${bersaglio})
    foreach(intestazione ${ARGN})
        set(reale ${PROJECT_SOURCE_DIR}/engine_lotto/src/${intestazione})
        if(NOT EXISTS ${reale})
            message(FATAL_ERROR "${bersaglio}: no private engine header ${intestazione}")
        endif()
        file(GENERATE OUTPUT ${cartella}/${intestazione}
             CONTENT "#pragma once\n#include \"${reale}\"\n")
    endforeach()
    target_include_directories(${bersaglio} PRIVATE ${cartella})
endfunction()
