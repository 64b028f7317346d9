/*
 * Builds the "アプリケーションの設定" dialog out of radio buttons and check boxes named after numeric ids,
 * laid out on three tabs. Values move between the controls and AppSettingLogic only as
 * AppSettingChoices. The constructor ends by showing logic's Current(), Choices() reads the
 * controls back, and accept() applies the two site sections and then the choices before closing.
 * Where click and click cannot be used, its radio is disabled and a note explains why.
 */
#include "app/main/app_setting_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/main/auto_input_sites_section.h"
#include "app/main/browser_link_section.h"
#include "app/main/help.h"
#include "app/main/remembered_sites_section.h"

namespace kakikomi::app {
namespace {

// The source literals are UTF-8, so QString::fromUtf8 keeps the Japanese labels intact.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Shown in the clipboard frame only when the logic reports that click and click is not usable.
constexpr const char* kDragAndDropOnly =
    "Wayland のデスクトップではクリック アンド クリック方式が使えないため、ドラッグ アンド ドロップ"
    "方式で動いています。";

// Labels in the order of birth_format values, so label i belongs to radio 1009 + i.
const char* const kBirthFormats[kBirthFormatCount] = {"１９００／０１／０１", "１９００／１／１",
                                                      "１９００ー０１ー０１", "１９００ー１ー１",
                                                      "１９０００１０１",     "１９００年１月１日"};

// The parent takes ownership of the frame, as of every widget built below.
QGroupBox* Group(const char* title, QWidget* parent) { return new QGroupBox(Text(title), parent); }

// A radio button with its id as object name; the buttons of one setting
// share a group so that exactly one is chosen.
QRadioButton* Radio(int id, const char* text, QWidget* parent, QButtonGroup* group) {
  auto* radio = new QRadioButton(Text(text), parent);
  // Object names are "radio" plus the id, for example "radio1005".
  radio->setObjectName(QString("radio%1").arg(id));
  // A QButtonGroup is exclusive by default, so checking one radio unchecks the others of its
  // setting.
  group->addButton(radio, id);
  return radio;
}

QCheckBox* Check(int id, const char* text, QWidget* parent) {
  auto* check = new QCheckBox(Text(text), parent);
  // Check boxes get "check" plus the id and no button group, since each is set on its own.
  check->setObjectName(QString("check%1").arg(id));
  return check;
}

// "ハイフンを入れない。" / "ハイフンを入れる。" with their examples beside them.
QGroupBox* HyphenGroup(const char* title, int first_id, const char* plain_example,
                       const char* hyphen_example, QWidget* parent, QRadioButton** plain,
                       QRadioButton** hyphen) {
  // Radios `first_id` and `first_id` + 1 go in column 0 with their examples in column 1. They are
  // handed back through `plain` and `hyphen` so the dialog can read and set them.
  QGroupBox* box = Group(title, parent);
  auto* group = new QButtonGroup(box);
  auto* grid = new QGridLayout(box);
  *plain = Radio(first_id, "ハイフンを入れない。", box, group);
  *hyphen = Radio(first_id + 1, "ハイフンを入れる。", box, group);
  grid->addWidget(*plain, 0, 0);
  grid->addWidget(new QLabel(Text(plain_example), box), 0, 1);
  grid->addWidget(*hyphen, 1, 0);
  grid->addWidget(new QLabel(Text(hyphen_example), box), 1, 1);
  // The empty, stretching column 2 takes any extra width and keeps the radios and examples packed
  // to the left.
  grid->setColumnStretch(2, 1);
  return box;
}

// A frame holding two radio buttons, one above the other.
QGroupBox* RadioPairGroup(const char* title, int first_id, const char* first, const char* second,
                          QWidget* parent, QRadioButton** first_radio,
                          QRadioButton** second_radio) {
  QGroupBox* box = Group(title, parent);
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  // The assignment inside addWidget stores each radio in the caller's pointer as it is added.
  layout->addWidget(*first_radio = Radio(first_id, first, box, group));
  layout->addWidget(*second_radio = Radio(first_id + 1, second, box, group));
  return box;
}

// A frame holding one check box.
QGroupBox* CheckGroup(const char* title, int id, const char* text, QWidget* parent,
                      QCheckBox** check) {
  QGroupBox* box = Group(title, parent);
  (new QVBoxLayout(box))->addWidget(*check = Check(id, text, box));
  return box;
}

}  // namespace

// Every control must exist before the closing Show call sets them. The two site sections are kept
// in members so accept() can apply them.
CAppSettingDlg::CAppSettingDlg(AppSettingLogic* logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName("setting130");
  setWindowTitle(Text("アプリケーションの設定"));
  // Removes the title-bar help button; help is offered by the ヘルプ button instead.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // The two columns of the first tab; the layout gets its owner later through general->setLayout.
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);

  QGroupBox* formats = Group("入力形式の設定", this);
  auto* formats_layout = new QVBoxLayout(formats);
  formats_layout->addWidget(HyphenGroup("郵便番号の入力形式", 1005, "例)1234567", "例)123-4567",
                                        formats, &zip_plain_, &zip_hyphen_));
  formats_layout->addWidget(HyphenGroup("電話番号の入力形式", 1007, "例)0123456789",
                                        "例)0123-45-6789", formats, &tel_plain_, &tel_hyphen_));
  QGroupBox* birth = Group("生年月日の入力形式", formats);
  auto* birth_group = new QButtonGroup(birth);
  auto* birth_layout = new QGridLayout(birth);
  for (int i = 0; i < kBirthFormatCount; ++i) {
    birth_[i] = Radio(1009 + i, kBirthFormats[i], birth, birth_group);
    // Two radios per row. For example, i = 3 goes to row 1, column 1, so the six formats fill
    // three rows.
    birth_layout->addWidget(birth_[i], i / 2, i % 2);
  }
  formats_layout->addWidget(birth);
  left->addWidget(formats);
  left->addStretch(1);

  right->addWidget(RadioPairGroup("警告音の設定", 1015, "警告音を鳴らす。", "警告音を鳴らさない。",
                                  this, &sound_on_, &sound_off_));
  right->addWidget(
      CheckGroup("ダイアログの位置", 1017, "前回終了時の位置を記憶する。", this, &position_));
  right->addWidget(
      CheckGroup("クイック入力", 1018, "クイック入力を有効にする。", this, &quick_input_));
  right->addWidget(CheckGroup("ユーザーの変更時", 1019,
                              "ユーザーを変更した際に自動入力を実行する。", this, &user_change_));
  QGroupBox* clipboard =
      RadioPairGroup("クリップボードの入力方法", 1020, "ドラッグ アンド ドロップ方式",
                     "クリック アンド クリック方式", this, &drag_drop_, &click_click_);
  right->addWidget(clipboard);
  // The click-and-click radio is disabled rather than hidden. The note goes into the same frame's
  // vertical layout, below both radios.
  if (!logic_->ClickAndClickUsable()) {
    click_click_->setEnabled(false);
    auto* why = new QLabel(Text(kDragAndDropOnly), clipboard);
    why->setObjectName("clipboardMethodNote");
    why->setWordWrap(true);
    clipboard->layout()->addWidget(why);
  }
  right->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(Text("OK"), this);
  // The buttons also carry numeric object names, like the other controls.
  ok->setObjectName("button1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(Text("キャンセル"), this);
  cancel->setObjectName("button2");
  auto* help = new QPushButton(Text("ヘルプ(&H)"), this);
  help->setObjectName("button1022");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  // OK goes through the overridden accept(), so every setting is applied before the dialog closes.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The lambda captures nothing; help does not depend on the dialog's state.
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpSettings); });

  // Three pages, so that the dialog and its buttons fit a screen 768 high.
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("settingTabs");
  auto* general = new QWidget(tabs);
  general->setLayout(columns);
  tabs->addTab(general, Text("入力の設定"));
  auto* sites_page = new QWidget(tabs);
  auto* sites_layout = new QVBoxLayout(sites_page);
  // Both sections edit the CMainData held by the logic. The browser section is not kept, because
  // accept() applies nothing from it.
  sites_layout->addWidget(sites_ = new AutoInputSitesSection(logic_->main(), sites_page));
  sites_layout->addWidget(remembered_ = new RememberedSitesSection(logic_->main(), sites_page));
  sites_layout->addStretch(1);
  tabs->addTab(sites_page, Text("サイト"));
  auto* browsers_page = new QWidget(tabs);
  auto* browsers_layout = new QVBoxLayout(browsers_page);
  browsers_layout->addWidget(new BrowserLinkSection(BrowserLinkRowsForThisUser(), browsers_page));
  browsers_layout->addStretch(1);
  tabs->addTab(browsers_page, Text("ブラウザとの連携"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addLayout(buttons);
  // The dialog is fixed at its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Show(logic_->Current());
}

// Each radio pair checks one of its two buttons. The exclusive group clears the other.
void CAppSettingDlg::Show(const AppSettingChoices& choices) {
  (choices.zip_without_hyphen ? zip_plain_ : zip_hyphen_)->setChecked(true);
  (choices.tel_without_hyphen ? tel_plain_ : tel_hyphen_)->setChecked(true);
  // An out-of-range format, such as the -1 from Current(), leaves all six birth radios unchecked.
  if (choices.birth_format >= 0 && choices.birth_format < kBirthFormatCount)
    birth_[choices.birth_format]->setChecked(true);
  (choices.warning_sound ? sound_on_ : sound_off_)->setChecked(true);
  position_->setChecked(choices.remember_position);
  quick_input_->setChecked(choices.quick_input);
  user_change_->setChecked(choices.user_change_input);
  (choices.drag_and_drop ? drag_drop_ : click_click_)->setChecked(true);
}

// Only the first radio of each pair is read, since the exclusive group makes the second its
// opposite.
AppSettingChoices CAppSettingDlg::Choices() const {
  AppSettingChoices choices;
  // Stays -1 when no birth radio is checked. Otherwise the first checked one found gives the
  // index.
  choices.birth_format = -1;
  choices.zip_without_hyphen = zip_plain_->isChecked();
  choices.tel_without_hyphen = tel_plain_->isChecked();
  for (int i = 0; i < kBirthFormatCount; ++i)
    if (birth_[i]->isChecked()) {
      choices.birth_format = i;
      break;
    }
  choices.warning_sound = sound_on_->isChecked();
  choices.remember_position = position_->isChecked();
  choices.quick_input = quick_input_->isChecked();
  choices.user_change_input = user_change_->isChecked();
  // The disabled click-and-click radio is never checked by Show when it is unusable, because
  // Current() then reports drag and drop.
  choices.drag_and_drop = drag_drop_->isChecked();
  return choices;
}

// The sections apply first and logic_->Apply follows. QDialog::accept comes last, so the result is
// Accepted only after everything has been taken over.
void CAppSettingDlg::accept() {
  remembered_->Apply();
  sites_->Apply();
  logic_->Apply(Choices());
  QDialog::accept();
}

}  // namespace kakikomi::app
