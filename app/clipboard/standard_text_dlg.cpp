/*
 * An editor for one group's name and standard texts. Each line edit is capped in CP932 bytes and
 * mirrored on a preview button, and every change checks again whether the boxes can be stored and
 * shows any problem in red. OK, Apply and a change of group are refused while a problem remains.
 * The stored data changes only through logic_, which takes the boxes' CP932 contents, and Fill
 * reloads the boxes from it.
 */
#include "app/clipboard/standard_text_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/clipboard/clip_button.h"
#include "app/main/help.h"
#include "engine/base/host.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::app {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString FromSjis(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
std::string ToSjis(const QString& text) { return Utf8ToSjis(text.toStdString()); }

}  // namespace

// Counts CP932 bytes, so a full-width character takes two. An overlong text is cut to the limit
// and put back. The setText fires textChanged again, but the cut text passes the check, so it
// stops there. The cursor keeps its place, or moves to the new end if that place is gone.
void LimitBytes(QLineEdit* edit, size_t limit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, limit](const QString& text) {
    const std::string sjis = ToSjis(text);
    if (sjis.size() <= limit) return;
    const int cursor = edit->cursorPosition();
    const QString cut = FromSjis(CutToBytes(sjis, limit));
    edit->setText(cut);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(cut.size())));
  });
}

CStandardTextDlg::CStandardTextDlg(CMainData* main, QPoint top_left, int height, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), main_(main), logic_(main) {
  setObjectName("standardText");
  setWindowTitle(Text("クリップボードの編集"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  groups_ = new QComboBox(this);
  groups_->setObjectName("groupList");
  layout->addWidget(groups_);
  layout->addWidget(new QLabel(Text("グループ名(全角20文字、半角40文字以内)"), this));
  name_ = new QLineEdit(this);
  name_->setObjectName("groupName");
  LimitBytes(name_, kClipBoardNameLimit);
  layout->addWidget(name_);
  layout->addWidget(new QLabel(Text("定型文(全角150文字、半角300文字以内)"), this));
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i) {
    texts_[i] = new QLineEdit(this);
    texts_[i]->setObjectName(QString("text%1").arg(i + 1));
    LimitBytes(texts_[i], kClipBoardTextLimit);
    previews_[i] = new ClipButton(this);
    previews_[i]->setObjectName(QString("preview%1").arg(i + 1));
    previews_[i]->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(texts_[i], i, 0);
    grid->addWidget(previews_[i], i, 1);
    // The edits get three parts of the width and the previews two.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    connect(texts_[i], &QLineEdit::textChanged, previews_[i], [this, i](const QString& text) {
      // The preview shows the CP932 value cut to its width as the palette would, with the whole
      // text in its tooltip.
      previews_[i]->SetValue(ToSjis(text));
      previews_[i]->setToolTip(text.toHtmlEscaped());
    });
  }
  layout->addLayout(grid, 1);
  warning_ = new QLabel(this);
  warning_->setObjectName("unstorableWarning");
  warning_->setWordWrap(true);
  warning_->setStyleSheet("QLabel { color: #c00000; }");
  warning_->hide();
  layout->addWidget(warning_);
  connect(name_, &QLineEdit::textChanged, this, &CStandardTextDlg::Warn);
  for (QLineEdit* text : texts_)
    connect(text, &QLineEdit::textChanged, this, &CStandardTextDlg::Warn);
  auto* hide_box = new QCheckBox(Text("クリップボードを自動的に隠す"), this);
  hide_box->setChecked(main_->ClipRolled == 0);
  // Shows the palette's auto-hide setting without letting it change here.
  hide_box->setEnabled(false);
  layout->addWidget(hide_box);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(Text("OK"), QDialogButtonBox::AcceptRole)->setObjectName("ok");
  buttons->addButton(Text("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
  QPushButton* apply = buttons->addButton(Text("適用"), QDialogButtonBox::ApplyRole);
  apply->setObjectName("apply");
  QPushButton* help = buttons->addButton(Text("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  help->setObjectName("help");
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpTextEditor); });
  connect(buttons, &QDialogButtonBox::accepted, this, &CStandardTextDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CStandardTextDlg::reject);
  connect(apply, &QPushButton::clicked, this, &CStandardTextDlg::ApplyChanges);
  layout->addWidget(buttons);
  connect(groups_, &QComboBox::activated, this, &CStandardTextDlg::GroupChosen);

  Fill();
  move(top_left);
  // At least the layout's hint in height, so a small stored palette height cannot squeeze the
  // editor.
  resize(500, std::max(height, sizeHint().height()));
}

GroupTexts CStandardTextDlg::Boxes() const {
  GroupTexts boxes;
  boxes.name = ToSjis(name_->text());
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i) boxes.texts[i] = ToSjis(texts_[i]->text());
  return boxes;
}

std::optional<std::string> CStandardTextDlg::Unstorable() const {
  std::array<std::string, kClipBoardTextsPerGroup> texts;
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i) texts[i] = texts_[i]->text().toStdString();
  // The boxes go in as UTF-8 before any conversion. An empty result means everything can be
  // stored.
  return UnstorableGroupText(name_->text().toStdString(), texts);
}

void CStandardTextDlg::Warn() {
  const std::optional<std::string> problem = Unstorable();
  warning_->setText(QString::fromStdString(problem.value_or("")));
  warning_->setVisible(problem.has_value());
}

bool CStandardTextDlg::Refused() const {
  const std::optional<std::string> problem = Unstorable();
  if (!problem) return false;
  // The beep sounds only when Setting1 is on; the message always shows.
  if (main_->Setting1) CurrentHost().Beep();
  CurrentHost().ShowMessage(*problem);
  return true;
}

void CStandardTextDlg::Fill() {
  groups_->clear();
  for (const std::string& name : main_->ClipBoardName) groups_->addItem(FromSjis(name));
  // Groups are numbered 1-6 and combo positions from 0.
  groups_->setCurrentIndex(logic_.Group() - 1);
  const GroupTexts stored = logic_.Stored(logic_.Group());
  name_->setText(FromSjis(stored.name));
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i) texts_[i]->setText(FromSjis(stored.texts[i]));
}

void CStandardTextDlg::ApplyChanges() {
  if (Refused()) return;
  logic_.Apply(Boxes());
  // Refilled from the stored data, so the boxes show what was actually kept.
  Fill();
}

void CStandardTextDlg::accept() {
  if (Refused()) return;
  logic_.Apply(Boxes());
  // The dialog closes only after the boxes have been applied.
  QDialog::accept();
}

void CStandardTextDlg::GroupChosen(int position) {
  // The group's boxes could be stored on leaving it: they stay until fixed.
  if (position + 1 != logic_.Group() && Refused()) {
    groups_->setCurrentIndex(logic_.Group() - 1);
    return;
  }
  const auto ask = [] { return CurrentHost().AskYesNo(kAskSaveChanges); };
  // The new group, the boxes and a yes/no question go to SwitchGroup, and the boxes are refilled
  // only when it reports a switch.
  if (logic_.SwitchGroup(position + 1, Boxes(), ask)) Fill();
}

}  // namespace kakikomi::app
