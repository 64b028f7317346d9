// A profile form for the add dialog's tests: every required item filled,
// every optional one empty (texts CP932).
#pragma once

#include "app/main/user_profile_form.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::app::testing {

inline UserForm CompleteForm() {
  const char* texts[kProfileTextCount] = {
      "山田", "花子", "やまだ",   "はなこ", "YAMADA", "HANAKO", "はな", "hanako", "example.jp", "",
      "100",  "0001", "千代田区", "千代田", "1-1",    "",       "03",   "1234",   "5678",       "",
      "",     "",     "",         "",       "",       "",       "",     ""};
  UserForm form;
  for (int i = 0; i < kProfileTextCount; ++i) form.texts[i] = Sjis(texts[i]);
  form.choices = {2, 92, 4, 9, 0, 0, 0, 0, 0, 13, 0};
  return form;
}

}  // namespace kakikomi::app::testing
