// AgreementLinks: the addresses of the two agreement pages (the privacy-protection agreement
// and the user agreement) that the main menu's consent sentence and the pause screen link to.
// They are deployment settings: the stored settings "privacyPolicyUrl" and "userAgreementUrl"
// when the settings file has them (an empty value hides the link), else our project site's
// pages. Only http:// and https:// addresses are used; anything else in the settings is
// refused with one warning and its link hidden, since the address goes to the system's
// browser and into rich text.
#pragma once

#include <string>

namespace rr::AgreementLinks {

inline constexpr const char* PRIVACY_URL_KEY = "privacyPolicyUrl";    // setting: a web address
inline constexpr const char* AGREEMENT_URL_KEY = "userAgreementUrl";  // setting: a web address
inline constexpr const char* DEFAULT_PRIVACY_URL = "https://rimrider.org/privacy";
inline constexpr const char* DEFAULT_AGREEMENT_URL = "https://rimrider.org/user-agreement";

/// The address of the setting `key` (one of the two above), "" when its link is hidden.
std::string Address(const std::string& key);
/// An http:// or https:// address with no spaces, quotes or angle brackets.
bool IsWebAddress(const std::string& url);
/// Opens the address of `key` in the system's browser (nothing when it is hidden).
void Open(const std::string& key);

}  // namespace rr::AgreementLinks
