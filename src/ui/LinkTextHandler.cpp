#include "ui/LinkTextHandler.h"

#include "online/AuthManager.h"
#include "platform/base/UrlOpener.h"
#include "platform/core/GameObject.h"
#include "platform/text/Text.h"

namespace rr {

void LinkTextHandler::OnCreate() {
  _text = gameObject().GetComponent<Text>();
  if (!_text) return;
  Ref<LinkTextHandler> self = this;
  _listener = _text->onLinkClick.AddListener([self](const std::string& id) {
    if (self) self->OpenLink(id);
  });
}

void LinkTextHandler::OnDestroy() {
  if (_text) _text->onLinkClick.RemoveListener(_listener);
}

void LinkTextHandler::OpenLink(const std::string& id) {
  if (id.rfind("http://", 0) == 0 || id.rfind("https://", 0) == 0) {
    UrlOpener::Open(id);
  } else if (id == AD_HELP_LINK) {
    if (auto* auth = Find<AuthManager>()) auth->OpenAdHelp();
  }
}

}  // namespace rr
