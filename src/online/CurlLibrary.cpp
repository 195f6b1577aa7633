#include "online/CurlLibrary.h"

#include <mutex>

#include "platform/base/SharedLibrary.h"

namespace rr {

namespace {
struct Opened {
  CurlLibrary table{};
  bool ok = false;
  std::string error;
};

// Fills `slot` with the function `name` of the library; false (and the error) when it is missing.
template <class F>
bool Bind(SharedLibrary& library, const char* name, F& slot, std::string& error) {
  slot = reinterpret_cast<F>(library.Symbol(name));
  if (!slot) error = std::string(library.soname()) + " has no " + name;
  return slot != nullptr;
}

Opened Open() {
  static SharedLibrary h("libcurl.so.4");  // the runtime library of Debian's libcurl4
  Opened o;
  if (!h.Open(&o.error)) return o;
  CurlLibrary& t = o.table;
  auto* globalInit = static_cast<CURLcode (*)(long)>(nullptr);
  o.ok = Bind(h, "curl_global_init", globalInit, o.error) && Bind(h, "curl_easy_init", t.easy_init, o.error) &&
         Bind(h, "curl_easy_cleanup", t.easy_cleanup, o.error) && Bind(h, "curl_easy_setopt", t.easy_setopt, o.error) &&
         Bind(h, "curl_easy_getinfo", t.easy_getinfo, o.error) && Bind(h, "curl_easy_strerror", t.easy_strerror, o.error) &&
         Bind(h, "curl_multi_init", t.multi_init, o.error) && Bind(h, "curl_multi_cleanup", t.multi_cleanup, o.error) &&
         Bind(h, "curl_multi_setopt", t.multi_setopt, o.error) &&
         Bind(h, "curl_multi_add_handle", t.multi_add_handle, o.error) &&
         Bind(h, "curl_multi_remove_handle", t.multi_remove_handle, o.error) &&
         Bind(h, "curl_multi_perform", t.multi_perform, o.error) && Bind(h, "curl_multi_poll", t.multi_poll, o.error) &&
         Bind(h, "curl_multi_info_read", t.multi_info_read, o.error) &&
         Bind(h, "curl_slist_append", t.slist_append, o.error) && Bind(h, "curl_slist_free_all", t.slist_free_all, o.error);
  if (o.ok) globalInit(CURL_GLOBAL_DEFAULT);
  // The library stays open for the whole run either way (a half-bound one is simply unused).
  return o;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
  static std::once_flag once;
  static Opened* opened = nullptr;  // never freed: transfers may outlive static destruction
  std::call_once(once, [] { opened = new Opened(Open()); });
  if (!opened->ok && error) *error = opened->error;
  return opened->ok ? &opened->table : nullptr;
}

}  // namespace rr
