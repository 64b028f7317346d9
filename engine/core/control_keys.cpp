#include "engine/core/control_keys.h"

#include <string>
#include <unordered_map>

#include "engine/base/sjis_text.h"

namespace kakikomi {

std::vector<ListedControl> ListedControls(HtmlDocument& document) {
  std::vector<ListedControl> listed;
  std::unordered_map<std::string, int> seen_names;
  // Every form's controls in form order, then those no form owns as one
  // more group (form -1), as the engine walks them.
  auto list = [&](HtmlForm* form, int form_number) {
    const int length = form ? form->Length() : 0;
    for (int e = 0; e < length; ++e) {
      ListedControl entry;
      entry.control = form->Item(e);
      entry.form = form_number;
      entry.element = e;
      entry.place = static_cast<int>(listed.size());
      const std::string name = entry.control ? entry.control->Name() : std::string();
      // A named box is found by its name even when the page adds boxes
      // before it; only unnamed ones depend on their place.
      if (name.empty()) {
        entry.key.place = entry.place;
      } else {
        entry.key.name = SjisToUtf8(name);
        entry.key.nth = seen_names[name]++;
      }
      listed.push_back(std::move(entry));
    }
  };
  const int forms = document.FormCount();
  for (int f = 0; f < forms; ++f) list(document.Form(f), f);
  list(document.UnownedControls(), -1);
  return listed;
}

}  // namespace kakikomi
