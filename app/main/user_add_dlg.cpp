/*
 * Builds the profile dialog: one line edit per stored text and one combo per choice, laid out as a
 * labelled form. A validator on each edit keeps the box within its CP932 byte limit and splits a
 * whole mail address, postal code or phone number across its boxes. Values move between the
 * widgets and UserForm only through ReadForm (into CP932) and ShowForm (out of CP932); the postal
 * offer row and the address picker use the same pair. The constructor makes every edit and combo
 * before the connections, SplitWholeValues and the first ShowForm, because all of them index the
 * widgets. On OK the form is checked, stored into a CMainData slot, and the slot's fill values are
 * derived.
 */
#include "app/main/user_add_dlg.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include "app/main/help.h"
#include "app/main/pop_up_menu_dlg.h"
#include "app/main/postal_offer_row.h"
#include "app/main/profile_input_checks.h"
#include "engine/base/clock.h"
#include "engine/base/host.h"
#include "engine/base/sjis_text.h"
#include "engine/data/program_postal_table.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Keeps a box within its byte limit the way the stored files count: an
// insertion that does not fit is cut, never the text already there. It
// remembers the last text it let through, because the box already holds the
// new one when it asks. A box that takes a whole value apart (a mail
// address, a postal code or phone number pasted into one of its boxes) hands
// the new text to its splitter first, which fills the other boxes and
// returns this box's part.
class ByteLimitValidator : public QValidator {
 public:
  using Splitter = std::function<std::optional<QString>(const QString&)>;

  // `digits` makes the fit keep only digits, converting full-width ones to half-width.
  ByteLimitValidator(int limit, bool digits, QObject* parent)
      : QValidator(parent), limit_(limit), digits_(digits) {}

  void SetSplitter(Splitter split) { split_ = std::move(split); }

  // Never rejects anything: text that does not fit is cut to fit and reported Acceptable, so the
  // box always shows what can be stored.
  State validate(QString& input, int& position) const override {
    // Composed, as other programs write text: a kana and its voicing mark
    // pasted from a decomposed text are one CP932 character.
    if (QString composed = input.normalized(QString::NormalizationForm_C); composed != input) {
      input = std::move(composed);
      position = std::min(position, static_cast<int>(input.size()));
    }
    // Only a changed text is offered to the splitter, so revalidating the text this validator
    // already let through does not split it a second time.
    if (split_ && input != accepted_) {
      if (std::optional<QString> own = split_(input)) {
        input = *own;
        // The cursor goes to the end of this box's part.
        position = static_cast<int>(input.size());
      }
    }
    const std::string after = input.toStdString();
    // FitEdit compares against the last accepted text to find what was inserted. For example, with
    // limit 4, "ab" accepted and "abXYZ" typed, only "XY" fits, so the box gets "abXY" with the
    // cursor after it.
    const FittedText fitted = FitEdit(accepted_.toStdString(), after, limit_, digits_);
    if (fitted.text != after) {
      input = QString::fromStdString(fitted.text);
      // fitted.cursor is a byte offset into the UTF-8 text. Converting that prefix back to a
      // QString turns it into the UTF-16 position the box uses.
      position =
          static_cast<int>(QString::fromStdString(fitted.text.substr(0, fitted.cursor)).size());
    }
    accepted_ = input;
    return Acceptable;
  }

 private:
  int limit_;
  bool digits_;
  Splitter split_;
  // Mutable because validate is const. It serves as the before text of the next call.
  mutable QString accepted_;
};

// Text id of each box, in the stored text order.
constexpr std::array<int, kProfileTextCount> kEditIds = {
    1122, 1123, 1124, 1125, 1126, 1127, 1128, 1130, 1131, 1132, 1137, 1138, 1140, 1141,
    1142, 1143, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155, 1145, 1146, 1133,
};
// Index k is choice k. The id only forms the combo's object name, "combo<id>", as kEditIds does
// for "edit<id>".
constexpr std::array<int, kChoiceCount> kComboIds = {1129, 1134, 1135, 1136, 1160, 1161,
                                                     1157, 1158, 1159, 1139, 1156};

// Text positions the constructor needs by name. They index edits_ and kEditIds.
enum : int {
  kSeiKana = 2,
  kMeiKana = 3,
  kSeiRomaji = 4,
  kMeiRomaji = 5,
  kLoginPassword = 26,
};

}  // namespace

CUserAddDlg::CUserAddDlg(CMainData* main, CData* data, bool edit_mode, int8_t slot, QWidget* parent)
    : QDialog(parent), main_(main), data_(data), edit_mode_(edit_mode), slot_(slot) {
  setObjectName("useradd135");
  setWindowTitle(Text(edit_mode ? "ユーザーの編集" : "新しいユーザーの追加"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // All edits and combos are made first, because the layout, the connections and the splitters
  // below look them up by index.
  for (int i = 0; i < kProfileTextCount; ++i) AddEdit(i, kEditIds[i]);
  for (int k = 0; k < kChoiceCount; ++k) AddCombo(k, kComboIds[k]);
  edits_[kLoginPassword]->setEchoMode(QLineEdit::Password);
  // The romaji is generated from the kana, and looks it.
  for (int i : {kSeiRomaji, kMeiRomaji}) {
    QPalette colors = edits_[i]->palette();
    colors.setColor(QPalette::Base, QColor(230, 230, 230));
    edits_[i]->setPalette(colors);
  }
  // Each change to a kana box rewrites its romaji box, so romaji typed by hand does not survive a
  // later kana edit.
  connect(edits_[kSeiKana], &QLineEdit::textChanged, this,
          [this] { KanaChanged(kSeiKana, kSeiRomaji); });
  connect(edits_[kMeiKana], &QLineEdit::textChanged, this,
          [this] { KanaChanged(kMeiKana, kMeiRomaji); });

  address_link_ = new QLabel(Text("<a href=\"#\">住所を一覧から選ぶ</a>"), this);
  address_link_->setObjectName("static1144");
  address_link_->setTextFormat(Qt::RichText);
  address_link_->setCursor(Qt::PointingHandCursor);
  address_link_->setContentsMargins(10, 0, 0, 0);
  // The link is offered only when at least one profile is stored. UserNumber is the last slot's
  // index, and -1 when there is none.
  address_link_->setVisible(main_->UserNumber >= 0);
  connect(address_link_, &QLabel::linkActivated, this, &CUserAddDlg::ChooseAddress);

  // The form: a label column, then the boxes of each item side by side.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  int row = 0;
  // Each call adds one grid row: the label in column 0 and the widgets left-aligned in column 1.
  // It then advances `row`.
  auto line = [&](const char* label, std::initializer_list<QWidget*> widgets) {
    grid->addWidget(new QLabel(Text(label), this), row, 0);
    auto* boxes = new QHBoxLayout;
    for (QWidget* widget : widgets) boxes->addWidget(widget);
    boxes->addStretch(1);
    grid->addLayout(boxes, row++, 1);
  };
  auto label = [this](const char* text) { return new QLabel(Text(text), this); };
  // A label that starts a second item on the same line keeps apart from the first.
  auto second = [this](const char* text) {
    auto* item = new QLabel(Text(text), this);
    item->setContentsMargins(10, 0, 0, 0);
    return item;
  };
  auto widths = [this](std::initializer_list<int> texts, int characters) {
    // The width is the advance of QChar(0x3042) times `characters`, so the box fits that many such
    // characters in the dialog's font.
    const int width = fontMetrics().horizontalAdvance(QChar(0x3042)) * characters;
    for (int i : texts) edits_[i]->setFixedWidth(width);
  };
  // The groups follow the text positions: names and nickname, mail parts with login id and
  // password, city, town and block, building, postal parts, and phone parts.
  widths({0, 1, 2, 3, 4, 5, 6}, 9);
  widths({7, 8, 9, 27, 25, 26}, 10);
  widths({12, 13, 14}, 16);
  widths({15}, 24);
  widths({10, 11}, 3);
  widths({16, 17, 18, 19, 20, 21, 22, 23, 24}, 3);

  line("お名前(漢字)", {label("姓"), edits_[0], label("名"), edits_[1]});
  line("お名前(ふりがな)", {label("せい"), edits_[2], label("めい"), edits_[3]});
  line("お名前(ローマ字)", {label("SEI"), edits_[4], label("MEI"), edits_[5]});
  line("ニックネーム", {edits_[6]});
  line("性別", {combos_[kChoiceSex]});
  line("(PC用)メールアドレス", {edits_[7], label("@"), edits_[8]});
  line("(携帯用)メールアドレス", {edits_[9], label("@"), edits_[27]});
  line("生年月日", {combos_[kChoiceBirthYear], label("年"), combos_[kChoiceBirthMonth], label("月"),
                    combos_[kChoiceBirthDay], label("日")});
  line("郵便番号", {label("〒"), edits_[10], label("-"), edits_[11], address_link_});
  // The postal code table's address for the code typed, and the warning.
  postal_offer_ = new PostalOfferRow(
      ProgramPostalTable(), *data_,
      {[this] { return ReadForm(); }, [this](const UserForm& form) { ShowForm(form); }, edits_[10],
       edits_[11], combos_[kChoiceToDouHuKen], edits_[12], edits_[13]},
      this);
  grid->addWidget(postal_offer_, row++, 1);
  line("都道府県", {combos_[kChoiceToDouHuKen]});
  line("市区郡", {edits_[12]});
  line("町村", {edits_[13]});
  line("番地", {edits_[14]});
  line("建物名など", {edits_[15]});
  line("電話番号(自宅)", {edits_[16], label("-"), edits_[17], label("-"), edits_[18]});
  line("FAX番号", {edits_[19], label("-"), edits_[20], label("-"), edits_[21]});
  line("携帯番号", {edits_[22], label("-"), edits_[23], label("-"), edits_[24]});
  line("日中の連絡先", {combos_[kChoiceDaytimeContact]});
  line("ログインID", {edits_[25], second("パスワード"), edits_[26]});
  line("職業", {combos_[kChoiceJob], second("業種"), combos_[kChoiceIndustry]});
  line("職種", {combos_[kChoiceJobType]});
  line("結婚", {combos_[kChoiceMarriage], second("血液型"), combos_[kChoiceBloodType]});

  // Said while the user types, not only at OK: which characters cannot be
  // stored, and why.
  warning_ = new QLabel(this);
  warning_->setObjectName("unstorableWarning");
  warning_->setWordWrap(true);
  warning_->setStyleSheet("QLabel { color: #c00000; }");
  warning_->hide();
  // Every text change re-runs the check over all boxes, so the warning reflects the whole form,
  // not only the box that was edited.
  for (QLineEdit* edit : edits_) connect(edit, &QLineEdit::textChanged, this, &CUserAddDlg::Warn);
  // Installed only after the edits exist. Until then, each validator's Split finds an empty
  // splitter and leaves the input alone.
  SplitWholeValues();

  auto* backup = new QPushButton(Text("バックアップデータを読み込む"), this);
  backup->setObjectName("button1164");
  backup->setAutoDefault(false);
  // Shown only while FirstRun is nonzero. The button clears FirstRun and closes the dialog as
  // cancelled.
  backup->setVisible(main_->FirstRun != 0);
  connect(backup, &QPushButton::clicked, this, [this] {
    main_->FirstRun = 0;
    reject();
  });
  auto* help = new QPushButton(Text("ヘルプ(&H)"), this);
  help->setObjectName("button1163");
  help->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpUserAdd); });
  auto* ok = new QPushButton(Text("登録する"), this);
  ok->setObjectName("button1");
  // OK is the only default button; the others turn off autoDefault, so Enter in a box always means
  // 登録する.
  ok->setDefault(true);
  auto* cancel = new QPushButton(Text("キャンセル"), this);
  cancel->setObjectName("button2");
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &CUserAddDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CUserAddDlg::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(backup);
  buttons->addStretch(1);
  buttons->addWidget(help);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(warning_);
  layout->addLayout(buttons);

  // In edit mode, a slot outside the slot range falls back to an empty form instead of indexing
  // User out of range.
  if (edit_mode_ && slot_ >= 0 && slot_ < kUserSlots)
    ShowForm(FormFromProfile(main_->User[slot_]));
  else
    ShowForm(EmptyForm());
  // Runs after the first ShowForm so the row reflects the initial postal code.
  postal_offer_->Refresh();
}

QLineEdit* CUserAddDlg::AddEdit(int text, int id) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString("edit%1").arg(id));
  // The validator is parented to its edit, so it is deleted together with the edit.
  auto* validator = new ByteLimitValidator(TextByteLimit(text), TakesDigitsOnly(text), edit);
  // The call goes through Split, which looks up splitters_ when it runs, so splitters installed
  // later still apply.
  validator->SetSplitter([this, text](const QString& input) { return Split(text, input); });
  edit->setValidator(validator);
  if (TakesDigitsOnly(text)) edit->setInputMethodHints(Qt::ImhDigitsOnly);
  edits_[text] = edit;
  return edit;
}

QComboBox* CUserAddDlg::AddCombo(int choice, int id) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(QString("combo%1").arg(id));
  // Combo position k is ChoiceEntries position k, which is the number UserForm stores.
  for (const std::string& entry : ChoiceEntries(choice, *data_))
    combo->addItem(QString::fromStdString(entry));
  combo->setMaxVisibleItems(20);
  combos_[choice] = combo;
  return combo;
}

std::optional<QString> CUserAddDlg::Split(int text, const QString& input) {
  // Filling the other boxes runs their validators; they split nothing then.
  if (splitting_ || !splitters_[text]) return std::nullopt;
  splitting_ = true;
  // splitting_ is cleared right afterwards, so the user's next edit can split again.
  std::optional<QString> own = splitters_[text](input);
  splitting_ = false;
  return own;
}

void CUserAddDlg::SplitWholeValues() {
  const auto qt = [](const std::string& utf8) { return QString::fromStdString(utf8); };
  // Each account and domain pair in kMailBoxes gets two splitters, one per box.
  for (const auto& [account, domain] : kMailBoxes) {
    splitters_[account] = [this, qt, account,
                           domain](const QString& input) -> std::optional<QString> {
      // A nullopt from SplitMailAddress means the text is not an address, and the box keeps the
      // input as typed.
      const auto parts = SplitMailAddress(input.toStdString());
      if (!parts) return std::nullopt;
      // A pasted address that includes a domain fills the domain box here.
      if (!parts->second.empty()) {
        edits_[domain]->setText(qt(parts->second));
      } else if (edits_[account]->hasFocus()) {
        // "@" typed after the account: the domain goes into its own box.
        QTimer::singleShot(0, edits_[domain], [box = edits_[domain]] { box->setFocus(); });
      }
      return qt(parts->first);
    };
    // The domain box returns its own part and moves any part before "@" into the account box.
    splitters_[domain] = [this, qt, account](const QString& input) -> std::optional<QString> {
      const auto parts = SplitMailAddress(input.toStdString());
      if (!parts) return std::nullopt;
      if (!parts->first.empty()) edits_[account]->setText(qt(parts->first));
      return qt(parts->second);
    };
  }
  // A whole code pasted into any box of its group fills them all.
  const auto split_code = [this, qt](const auto& boxes, bool postal) {
    for (size_t own = 0; own < boxes.size(); ++own) {
      splitters_[boxes[own]] = [this, qt, boxes, postal,
                                own](const QString& input) -> std::optional<QString> {
        // `postal` selects the postal code form. A nullopt result leaves the input untouched.
        const auto parts = SplitWholeCode(input.toStdString(), postal);
        if (!parts) return std::nullopt;
        for (size_t i = 0; i < boxes.size(); ++i)
          if (i != own) edits_[boxes[i]]->setText(qt((*parts)[i]));
        return qt((*parts)[own]);
      };
    }
  };
  split_code(kZipBoxes, true);
  // Each group in kPhoneBoxes is split on its own.
  for (const auto& boxes : kPhoneBoxes) split_code(boxes, false);
}

std::array<std::string, kProfileTextCount> CUserAddDlg::BoxTexts() const {
  std::array<std::string, kProfileTextCount> texts;
  // The texts stay UTF-8 here; ReadForm converts them.
  for (int i = 0; i < kProfileTextCount; ++i) texts[i] = edits_[i]->text().toStdString();
  return texts;
}

void CUserAddDlg::Warn() {
  // A nullopt result empties the label and hides it.
  const std::optional<std::string> problem = UnstorableInput(BoxTexts());
  warning_->setText(QString::fromStdString(problem.value_or("")));
  warning_->setVisible(problem.has_value());
}

UserForm CUserAddDlg::ReadForm() const {
  UserForm form;
  const std::array<std::string, kProfileTextCount> texts = BoxTexts();
  // Each box's UTF-8 text is converted to CP932, the form's encoding.
  for (int i = 0; i < kProfileTextCount; ++i) form.texts[i] = Utf8ToSjis(texts[i]);
  // currentIndex is -1 for a combo with no entries.
  for (int k = 0; k < kChoiceCount; ++k) form.choices[k] = combos_[k]->currentIndex();
  return form;
}

void CUserAddDlg::ShowForm(const UserForm& form) {
  // In the stored order: the kana come before the romaji, so stored romaji
  // is not replaced by generated romaji.
  for (int i = 0; i < kProfileTextCount; ++i)
    edits_[i]->setText(QString::fromStdString(SjisToUtf8(form.texts[i])));
  for (int k = 0; k < kChoiceCount; ++k) {
    const int position = form.choices[k];
    // An out-of-range stored position shows the first entry, rather than leaving the combo
    // unselected.
    combos_[k]->setCurrentIndex(position >= 0 && position < combos_[k]->count() ? position : 0);
  }
}

void CUserAddDlg::KanaChanged(int kana_text, int romaji_text) {
  // The kana go through CP932 because the romaji conversion takes CP932 text, and its result comes
  // back the same way.
  const std::string kana = Utf8ToSjis(edits_[kana_text]->text().toStdString());
  edits_[romaji_text]->setText(
      QString::fromStdString(SjisToUtf8(CRegRead::ChangeRomajiString(kana))));
}

void CUserAddDlg::ChooseAddress() {
  // Returns when there are no profiles at all.
  const std::vector<AddressChoice> choices = AddressChoices(*main_);
  if (choices.empty()) return;
  CPopUpMenuDlg popup(this);
  // At most kButtons - 2 addresses are listed; any later ones are left out.
  const size_t shown = std::min<size_t>(choices.size(), CPopUpMenuDlg::kButtons - 2);
  for (size_t i = 0; i < shown; ++i) popup.labels[i] = QString::fromStdString(choices[i].label);
  popup.n = static_cast<int8_t>(shown + 2);
  popup.x = frameGeometry().left() + 4;
  popup.y = frameGeometry().top() + 77;
  // chosen stays -1 unless the popup sets it. A cancel, or any entry past the listed addresses,
  // leaves the form unchanged.
  popup.chosen = -1;
  popup.exec();
  if (popup.chosen < 0 || static_cast<size_t>(popup.chosen) >= shown) return;
  // The current form is read first, so only the address texts and the prefecture are replaced and
  // everything else already typed stays.
  UserForm form = ReadForm();
  TakeAddress(main_->User[choices[popup.chosen].slot], &form);
  ShowForm(form);
}

void CUserAddDlg::accept() {
  // Spaces are stripped before the checks, so a box holding only spaces counts as empty.
  UserForm form = ReadForm();
  RemoveSpaces(&form);
  // The missing items first, then what the values themselves hold.
  std::optional<std::string> problem;
  // The checks run in order: missing required items, then characters the boxes cannot store
  // (checked on the unstripped box texts), then the values' own rules against today's date. The
  // first problem found is shown, and the dialog stays open.
  if (const auto label = MissingInputLabel(form))
    problem = MissingInputMessage(*label);
  else if (!(problem = UnstorableInput(BoxTexts())))
    problem = InputProblem(form, CurrentClock().Today());
  if (problem) {
    // Beeps only when Setting1 is set.
    if (main_->Setting1) CurrentHost().Beep();
    CurrentHost().ShowMessage(*problem);
    return;
  }
  // In edit mode the slot given to the constructor is stored; a new profile goes right after the
  // last one.
  int slot = slot_;
  if (!edit_mode_) {
    // The list dialog never adds an eleventh profile; this only keeps the
    // slots safe should a caller forget.
    if (main_->UserNumber >= kUserSlots - 1) {
      CurrentHost().ShowMessage(kTooManyUsers);
      return;
    }
    // UserNumber is the index of the last profile, so it is raised first and the new profile takes
    // that slot. For example, with slots 0 to 2 in use, it becomes 3.
    slot = ++main_->UserNumber;
  }
  // Catches an edit slot that is out of range. The dialog then stays open and nothing is stored.
  if (slot < 0 || slot >= kUserSlots) return;
  StoreForm(form, &main_->User[slot]);
  // Derives the slot's fill values from the profile just stored.
  CRegRead::GetPrivateData(main_, static_cast<int8_t>(slot), data_);
  // Marks the data for the next save; no file is written here.
  main_->UserDataChanged = 1;
  QDialog::accept();
}

}  // namespace kakikomi::app
