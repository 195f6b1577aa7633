#include "ui/StaticLabel.h"

#include "platform/core/GameObject.h"
#include "platform/text/Text.h"

namespace rr {

void StaticLabel::OnCreate() {
  Ref<Text> t = gameObject().GetComponent<Text>();
  _binding.onStringChanged = [t](const std::string& s) {
    if (t) t->SetText(s);
  };
  _binding.Bind({"UI Text", key});
  for (const auto& [name, value] : variables) _binding.SetVariable(name, value);
  _binding.RefreshString();
}

}  // namespace rr
