// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libcurl and libzip, opened the first time a download or a ZIP needs them. Linked at start,
// the two and the thirty-odd libraries they pull in cost every process of the programs about
// 5 ms of dynamic loading, four times what a command on the archive needs for itself; most
// commands never download nor unzip.

#include <curl/curl.h>
#include <zip.h>

namespace quirenza::acquisizione {

struct ApiCurl {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_header) easy_header;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

struct ApiZip {
    decltype(&zip_error_init) error_init;
    decltype(&zip_error_fini) error_fini;
    decltype(&zip_error_strerror) error_strerror;
    decltype(&zip_source_buffer_create) source_buffer_create;
    decltype(&zip_source_free) source_free;
    decltype(&zip_open_from_source) open_from_source;
    decltype(&zip_discard) discard;
    decltype(&zip_get_num_entries) get_num_entries;
    decltype(&zip_get_name) get_name;
    decltype(&zip_stat_index) stat_index;
    decltype(&zip_fopen_index) fopen_index;
    decltype(&zip_fread) fread;
    decltype(&zip_fclose) fclose;
    decltype(&zip_strerror) strerror;
    decltype(&zip_file_strerror) file_strerror;
};

// libcurl, loaded and globally initialised once per process (any thread may be first).
// Throws std::runtime_error with an Italian message when it cannot be loaded or started.
const ApiCurl& libcurl();

// libzip, loaded once per process; throws as libcurl() does.
const ApiZip& libzip();

}  // namespace quirenza::acquisizione
