// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libcurl and libzip, opened the first time a download or a ZIP needs them. Linked at start,
// the two and the thirty-odd libraries they pull in cost every process of the programs about
// 5 ms of dynamic loading, four times what a command on the archive needs for itself; most
// commands never download nor unzip.

#include <curl/curl.h>
#include <zip.h>

namespace quirenza::acquisizione {

// The entries used, each named by its function without the library's prefix; one list makes
// both the table's fields and their loading.
#define QUIRENZA_FUNZIONI_CURL(X) \
    X(curl_, easy_init)           \
    X(curl_, easy_setopt)         \
    X(curl_, easy_perform)        \
    X(curl_, easy_getinfo)        \
    X(curl_, easy_header)         \
    X(curl_, easy_cleanup)        \
    X(curl_, easy_strerror)       \
    X(curl_, slist_append)        \
    X(curl_, slist_free_all)

#define QUIRENZA_FUNZIONI_ZIP(X)  \
    X(zip_, error_init)           \
    X(zip_, error_fini)           \
    X(zip_, error_strerror)       \
    X(zip_, source_buffer_create) \
    X(zip_, source_free)          \
    X(zip_, open_from_source)     \
    X(zip_, discard)              \
    X(zip_, get_num_entries)      \
    X(zip_, get_name)             \
    X(zip_, stat_index)           \
    X(zip_, fopen_index)          \
    X(zip_, fread)                \
    X(zip_, fclose)               \
    X(zip_, strerror)             \
    X(zip_, file_strerror)

// NOLINTNEXTLINE(bugprone-macro-parentheses): `nome` names a field, which takes no brackets
#define QUIRENZA_CAMPO_API(prefisso, nome) decltype(&prefisso##nome) nome;

struct ApiCurl {
    QUIRENZA_FUNZIONI_CURL(QUIRENZA_CAMPO_API)
};

struct ApiZip {
    QUIRENZA_FUNZIONI_ZIP(QUIRENZA_CAMPO_API)
};

#undef QUIRENZA_CAMPO_API

// libcurl, loaded and globally initialised once per process (any thread may be first).
// Throws std::runtime_error with an Italian message when it cannot be loaded or started.
const ApiCurl& libcurl();

// libzip, loaded once per process; throws as libcurl() does.
const ApiZip& libzip();

}  // namespace quirenza::acquisizione
