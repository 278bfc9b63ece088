#include "ui/qt/qt_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <limits>
#include <utility>

#include "platform/cp1251.h"
#include "texts/window_texts.h"
#include "ui/dialog/picture.h"
#include "ui/qt/control_widgets.h"

namespace quandel {

namespace {

constexpr int kIconSizePx = 32;

// A caption or a result as the window shows it in the program's language; in Russian the text itself.
QString Shown(const QString& text) {
  if (texts::CurrentLanguage() == texts::Language::kRussian) return text;
  return QString::fromStdString(texts::ShownWindowText(text.toStdString()));
}

// A caption shown by a button: '&' would otherwise mark a keyboard mnemonic.
QString ButtonText(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return shown;
}

Qt::Alignment LabelAlignment(unsigned style) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (style & kAlignRight) horizontal = Qt::AlignRight;
  if (style & kAlignCenter) horizontal = Qt::AlignHCenter;
  return horizontal | Qt::AlignTop;
}

// The room for a push button's caption: the button's width less what the style puts around it.
int ButtonCaptionWidth(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.features = QStyleOptionButton::None;
  const QSize around = button.style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), &button);
  return button.width() - around.width();
}

}  // namespace

QString FromCp1251(const std::string& bytes) {
  const std::string utf8 = Cp1251ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1251(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return ShownToCp1251(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QtControls::QtControls(const DialogTemplate& dialog, QWidget* host, NotifyFn notify)
    : host_(host), notify_(std::move(notify)), units_(DialogUnitsOf(LayoutFont())), groups_(RadioGroups(dialog)) {
  host_->setFont(TextFont());
  host_->setFixedSize(units_.X(dialog.width), units_.Y(dialog.height));

  QWidget* previousInTabOrder = nullptr;
  std::vector<QWidget*> frames;
  for (const ControlTemplate& control : dialog.controls) {
    QWidget* widget = Create(control);
    widget->setGeometry(PixelRect(control));
    if (control.kind == ControlKind::Text && texts::CurrentLanguage() != texts::Language::kRussian) {
      // Latin units run wider than Cyrillic ones ("mm" and "мм"): a one-line label grows to the right until
      // its text shows whole.
      const QFontMetrics metrics = widget->fontMetrics();
      const int needed = metrics.horizontalAdvance(static_cast<QLabel*>(widget)->text());
      if (widget->height() < 2 * metrics.lineSpacing() && needed > widget->width())
        widget->resize(needed + 2, widget->height());
    }
    built_.push_back({&control, widget});
    if (control.kind == ControlKind::GroupBox) frames.push_back(widget);
    if (widget->focusPolicy() != Qt::NoFocus) {
      if (previousInTabOrder) QWidget::setTabOrder(previousInTabOrder, widget);
      previousInTabOrder = widget;
    }
    if (control.id > 0 && entries_.count(control.id) == 0) {
      Entry entry;
      entry.kind = control.kind;
      entry.widget = widget;
      entry.caption = QString::fromUtf8(control.text);
      entry.multiLine = (control.style & kMultiLine) != 0;
      entry.combo = ComboModel((control.style & kSorted) != 0);
      entries_.emplace(control.id, std::move(entry));
    }
  }
  // Frames lie under everything they frame, and the mouse goes through them as through the labels.
  for (QWidget* frame : frames) frame->lower();
  for (size_t g = 0; g < groups_.size(); ++g)
    for (int id : groups_[g])
      if (Entry* entry = Find(id)) entry->group = static_cast<int>(g);
  // Multi-line captions can be wrapped only now that every button has its size.
  for (auto& [id, entry] : entries_)
    if (entry.kind == ControlKind::PushButton) ShowCaption(entry);
}

QWidget* QtControls::Create(const ControlTemplate& control) {
  const QString text = Shown(QString::fromUtf8(control.text));
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(ButtonText(text), host_);
      button->setFocusPolicy(Qt::StrongFocus);
      if (control.style & kDefaultButton) button->setDefault(true);
      QObject::connect(button, &QPushButton::clicked, host_, [this, id] { notify_(id, Notification::kClicked); });
      return button;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(ButtonText(text), host_);
      // The group is kept here, not by Qt: a group may show no checked button at all.
      radio->setAutoExclusive(false);
      radio->setFocusPolicy(Qt::StrongFocus);
      QObject::connect(radio, &QRadioButton::clicked, host_, [this, id] { OnRadioClicked(id); });
      return radio;
    }
    case ControlKind::CheckBox: {
      QAbstractButton* box = nullptr;
      if (control.style & kMultiLine)
        box = new WrappingCheckBox(ButtonText(text), host_);
      else
        box = new QCheckBox(ButtonText(text), host_);
      box->setFocusPolicy(Qt::StrongFocus);
      QObject::connect(box, &QAbstractButton::clicked, host_, [this, id] { notify_(id, Notification::kClicked); });
      return box;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(host_);
      edit->setAlignment(Qt::AlignCenter);
      edit->setMaxLength(std::numeric_limits<int>::max());
      edit->setFocusPolicy(Qt::StrongFocus);
      edit->setText(text);
      return edit;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(host_);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);
      combo->setFocusPolicy(Qt::StrongFocus);
      QLineEdit* field = combo->lineEdit();
      field->setMaxLength(std::numeric_limits<int>::max());
      // A text typed into the field never chooses an item by itself: the list takes no notice of the
      // field when it is left or when Enter is pressed there.
      QObject::disconnect(field, SIGNAL(editingFinished()), combo, nullptr);
      QObject::disconnect(field, SIGNAL(returnPressed()), combo, nullptr);
      QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), host_,
                       [this, id](int index) { OnItemActivated(id, index); });
      QObject::connect(field, &QLineEdit::textEdited, host_,
                       [this, id](const QString& typed) { OnListTextEdited(id, typed); });
      return combo;
    }
    case ControlKind::GroupBox: {
      // Its title is centred on the top line whatever the style flags say.
      return new FrameBox(text, host_);
    }
    case ControlKind::Icon: {
      auto* icon = new QLabel(host_);
      icon->setPixmap(AppIcon().pixmap(kIconSizePx, kIconSizePx));
      icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      icon->setAttribute(Qt::WA_TransparentForMouseEvents);
      return icon;
    }
    case ControlKind::Text:
    default: {
      auto* label = new QLabel(host_);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setAlignment(LabelAlignment(control.style));
      label->setText(text);
      // Labels let the mouse through to the window, as the tooltip bands over them need.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      return label;
    }
  }
}

QtControls::Entry* QtControls::Find(int id) {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

const QtControls::Entry* QtControls::Find(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

QWidget* QtControls::Widget(int id) const {
  const Entry* entry = Find(id);
  return entry ? entry->widget : nullptr;
}

int QtControls::ControlOf(const QWidget* widget) const {
  for (; widget && widget != host_; widget = widget->parentWidget())
    for (const auto& [id, entry] : entries_)
      if (entry.widget == widget) return id;
  return 0;
}

QRect QtControls::PixelRect(const ControlTemplate& control) const {
  return units_.Rect(control.x, control.y, control.width, control.height);
}

QRect QtControls::PictureRect() const {
  return units_.Rect(kPictureLeft, kPictureTop, kPictureRight - kPictureLeft, kPictureBottom - kPictureTop);
}

void QtControls::ShowCaption(Entry& entry) {
  auto* button = static_cast<QPushButton*>(entry.widget);
  const QSignalBlocker blocker(button);
  QString shown = Shown(entry.caption);
  if (entry.multiLine) shown = WrapAtBestBlank(shown, button->fontMetrics(), ButtonCaptionWidth(*button));
  button->setText(ButtonText(shown));
}

std::string QtControls::GetText(int id) const {
  const Entry* entry = Find(id);
  if (!entry) return std::string();
  switch (entry->kind) {
    case ControlKind::Edit: return ToCp1251(static_cast<QLineEdit*>(entry->widget)->text());
    case ControlKind::ComboBox: return ToCp1251(static_cast<QComboBox*>(entry->widget)->lineEdit()->text());
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
    case ControlKind::Text: return ToCp1251(entry->caption);
    case ControlKind::Icon: return std::string();
  }
  return std::string();
}

void QtControls::SetText(int id, const std::string& bytes) {
  Entry* entry = Find(id);
  if (!entry) return;
  const QString text = FromCp1251(bytes);
  const QSignalBlocker blocker(entry->widget);
  switch (entry->kind) {
    case ControlKind::Edit: static_cast<QLineEdit*>(entry->widget)->setText(text); break;
    case ControlKind::ComboBox: {
      QLineEdit* field = static_cast<QComboBox*>(entry->widget)->lineEdit();
      const QSignalBlocker fieldBlocker(field);
      field->setText(text);
      entry->combo.SetEditText(bytes);
      break;
    }
    case ControlKind::PushButton:
      entry->caption = text;
      ShowCaption(*entry);
      break;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      entry->caption = text;
      static_cast<QAbstractButton*>(entry->widget)->setText(ButtonText(Shown(text)));
      break;
    case ControlKind::GroupBox:
      entry->caption = text;
      static_cast<FrameBox*>(entry->widget)->setTitle(Shown(text));
      break;
    case ControlKind::Text:
      entry->caption = text;
      static_cast<QLabel*>(entry->widget)->setText(Shown(text));
      break;
    case ControlKind::Icon: break;
  }
}

bool QtControls::IsEnabled(int id) const {
  const Entry* entry = Find(id);
  return entry && entry->widget->isEnabled();
}

void QtControls::Enable(int id, bool enabled) {
  if (Entry* entry = Find(id)) entry->widget->setEnabled(enabled);
}

bool QtControls::IsChecked(int id) const {
  const Entry* entry = Find(id);
  if (!entry || (entry->kind != ControlKind::RadioButton && entry->kind != ControlKind::CheckBox)) return false;
  return static_cast<QAbstractButton*>(entry->widget)->isChecked();
}

void QtControls::SetChecked(int id, bool checked) {
  Entry* entry = Find(id);
  if (!entry || (entry->kind != ControlKind::RadioButton && entry->kind != ControlKind::CheckBox)) return;
  auto* button = static_cast<QAbstractButton*>(entry->widget);
  const QSignalBlocker blocker(button);
  button->setChecked(checked);
}

void QtControls::MirrorCombo(Entry& entry, const QString& editText) {
  auto* combo = static_cast<QComboBox*>(entry.widget);
  const QSignalBlocker blocker(combo);
  QLineEdit* field = combo->lineEdit();
  const QSignalBlocker fieldBlocker(field);
  // Qt selects the first item of a list that was empty; the model says what is selected.
  if (combo->currentIndex() != entry.combo.selection()) combo->setCurrentIndex(entry.combo.selection());
  if (field->text() != editText) field->setText(editText);
}

void QtControls::ResetContent(int id) {
  Entry* entry = Find(id);
  if (!entry || entry->kind != ControlKind::ComboBox) return;
  entry->combo.Reset();
  auto* combo = static_cast<QComboBox*>(entry->widget);
  {
    const QSignalBlocker blocker(combo);
    combo->clear();
  }
  MirrorCombo(*entry, QString());
}

int QtControls::AddString(int id, const std::string& item) {
  Entry* entry = Find(id);
  if (!entry || entry->kind != ControlKind::ComboBox) return -1;
  auto* combo = static_cast<QComboBox*>(entry->widget);
  const QString editText = combo->lineEdit()->text();
  const int index = entry->combo.Add(item);
  {
    const QSignalBlocker blocker(combo);
    combo->insertItem(index, Shown(FromCp1251(item)));
  }
  MirrorCombo(*entry, editText);
  return index;
}

void QtControls::AddStrings(int id, std::vector<std::string> items) {
  Entry* entry = Find(id);
  if (!entry || entry->kind != ControlKind::ComboBox) return;
  auto* combo = static_cast<QComboBox*>(entry->widget);
  const QString editText = combo->lineEdit()->text();
  entry->combo.AddMany(std::move(items));
  QStringList all;
  all.reserve(static_cast<qsizetype>(entry->combo.items().size()));
  for (const std::string& text : entry->combo.items()) all.push_back(Shown(FromCp1251(text)));
  {
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(all);
  }
  MirrorCombo(*entry, editText);
}

int QtControls::FindStringPrefix(int id, int startAfter, const std::string& prefix) const {
  const Entry* entry = Find(id);
  if (!entry || entry->kind != ControlKind::ComboBox) return -1;
  return entry->combo.FindPrefix(startAfter, prefix);
}

void QtControls::SetCurSel(int id, int index) {
  Entry* entry = Find(id);
  if (!entry || entry->kind != ControlKind::ComboBox) return;
  entry->combo.Select(index);
  MirrorCombo(*entry, FromCp1251(entry->combo.editText()));
}

int QtControls::GetCurSel(int id) const {
  const Entry* entry = Find(id);
  return entry && entry->kind == ControlKind::ComboBox ? entry->combo.selection() : -1;
}

int QtControls::GetCount(int id) const {
  const Entry* entry = Find(id);
  return entry && entry->kind == ControlKind::ComboBox ? entry->combo.count() : 0;
}

std::string QtControls::GetItemText(int id, int index) const {
  const Entry* entry = Find(id);
  return entry && entry->kind == ControlKind::ComboBox ? entry->combo.Item(index) : std::string();
}

void QtControls::SetToolText(int toolId, const std::string& text) { tools_[toolId] = text; }

std::string QtControls::GetToolText(int toolId) const {
  auto it = tools_.find(toolId);
  return it == tools_.end() ? std::string() : it->second;
}

void QtControls::SetFocusTo(int id) {
  if (Entry* entry = Find(id)) entry->widget->setFocus(Qt::OtherFocusReason);
}

void QtControls::InvalidatePicture() { host_->update(PictureRect()); }

void QtControls::InvalidateWindow() { host_->update(); }

void QtControls::EndDialog(int result) {
  if (auto* dialog = qobject_cast<QDialog*>(host_->window())) dialog->done(result);
}

void QtControls::OnRadioClicked(int id) {
  Entry* entry = Find(id);
  if (!entry) return;
  // A radio button checks itself when clicked (a second click leaves it checked) and clears the
  // others of its group.
  if (entry->group >= 0) {
    for (int other : groups_[static_cast<size_t>(entry->group)]) {
      if (other == id) continue;
      SetChecked(other, false);
    }
  }
  SetChecked(id, true);
  notify_(id, Notification::kClicked);
}

void QtControls::OnItemActivated(int id, int index) {
  Entry* entry = Find(id);
  if (!entry || index < 0 || index >= entry->combo.count()) return;
  entry->combo.Select(index);
  MirrorCombo(*entry, FromCp1251(entry->combo.editText()));
  notify_(id, Notification::kSelChange);
}

void QtControls::OnListTextEdited(int id, const QString& text) {
  Entry* entry = Find(id);
  if (!entry) return;
  entry->combo.SetEditText(ToCp1251(text));
  notify_(id, Notification::kEditChange);
}

}  // namespace quandel
