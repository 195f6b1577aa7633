// CurlLibrary: libcurl, opened when the first request is sent instead of linked into the game.
// Linked, its chain of TLS, LDAP, SSH and Kerberos libraries is loaded and relocated at every
// start of the game, requests or not: several milliseconds of a headless fight that sends
// nothing. Opened, it is the same library (libcurl.so.4, the Debian package libcurl4) with the
// same calls, through the table below; the headers still come from the development package.
//
// It owns nothing but the table, kept for the whole run once opened; curl_global_init runs
// right after the opening. HttpService is its one user.
#pragma once

#include <curl/curl.h>

#include <string>

namespace rr {

struct CurlLibrary {
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);

  /// The library, opened on the first call; nullptr when it cannot be (and `error` says why,
  /// the same every time).
  static const CurlLibrary* Get(std::string* error = nullptr);
};

}  // namespace rr
