/*
 * Fills a table of libcurl function pointers from a library opened at run time and initialises
 * libcurl before handing the table out. Load leaves the opening and keeping to LoadLibraryTable,
 * which is given Resolve to build the table. A caller gets either a complete, started table or one
 * with nothing but an error text.
 */
#include "Platform/Net/Curl.h"

#include "Platform/Core/SharedLibrary.h"

namespace Platform::Net {
namespace {

Curl Resolve(SharedLibrary& library) {
  Curl table;
  const bool found = library.IsLoaded() && library.Resolve(table.globalInit, "curl_global_init") &&
                     library.Resolve(table.easyInit, "curl_easy_init") &&
                     library.Resolve(table.easySetopt, "curl_easy_setopt") &&
                     library.Resolve(table.easyGetinfo, "curl_easy_getinfo") &&
                     library.Resolve(table.easyStrerror, "curl_easy_strerror") &&
                     library.Resolve(table.easyCleanup, "curl_easy_cleanup") &&
                     library.Resolve(table.multiInit, "curl_multi_init") &&
                     library.Resolve(table.multiAddHandle, "curl_multi_add_handle") &&
                     library.Resolve(table.multiRemoveHandle, "curl_multi_remove_handle") &&
                     library.Resolve(table.multiPerform, "curl_multi_perform") &&
                     library.Resolve(table.multiInfoRead, "curl_multi_info_read") &&
                     library.Resolve(table.multiCleanup, "curl_multi_cleanup");
  if (!found) {
    // A fresh table is returned because the chain stops at the first name not found, with the
    // pointers before it already set.
    Curl missing;
    missing.error = library.Error();
    return missing;
  }
  // Once per process, before any handle is made and while no other thread
  // uses the library: being built once, under a lock, sees to both.
  if (const CURLcode code = table.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    Curl failed;
    // easyStrerror is usable here, being resolved before globalInit is called.
    failed.error = library.Name() + " could not start: " + table.easyStrerror(code);
    return failed;
  }
  return table;
}

}  // namespace

const Curl& Curl::Load(const std::string& library) { return LoadLibraryTable(library, &Resolve); }

}  // namespace Platform::Net
