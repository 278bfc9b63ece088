#include "ui/qt/qt_prompts.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <utility>
#include <vector>

#include "platform/cp1251.h"
#include "texts/front_texts.h"
#include "texts/window_texts.h"
#include "texts/window_words.h"
#include "res/resource_ids.h"
#include "ui/dialog/file_dialog_rules.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_look.h"

namespace quandel {

namespace {

// A text of the file dialogs and message boxes (code page 1251) in the window's language.
QString Shown1251(const std::string& cp1251) {
  if (texts::CurrentLanguage() == texts::Language::kRussian) return FromCp1251(cp1251);
  return QString::fromStdString(texts::ShownWindowText(Cp1251ToUtf8(cp1251)));
}

}  // namespace

namespace {

std::string FileSystemBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString FromFileSystemBytes(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

// Names a file's type in the dialog's type column by the request's own filter texts where a filter's
// pattern matches it ("Файлы расчёта" for a ".sav" file); other files keep the system's names. The
// dialog's file system model asks from its own thread: the patterns are fixed at construction.
class FilterTypeNames final : public QFileIconProvider {
 public:
  explicit FilterTypeNames(const FileDialogRequest& request) {
    for (const auto& [description, pattern] : request.filters) {
      if (pattern == "*.*" || pattern == "*") continue;
      QString name = Shown1251(description);
      const QString shownPattern = QLatin1Char(' ') + FromCp1251(pattern);
      if (name.endsWith(shownPattern) && name.size() > shownPattern.size()) name.chop(shownPattern.size());
      types_.emplace_back(FromCp1251(pattern), name);
    }
  }

  QString type(const QFileInfo& info) const override {
    // Qt's own word is not in its Russian translations.
    if (info.isDir()) return QString::fromUtf8(texts::Text(texts::WindowText::kFolderType));
    for (const auto& [pattern, name] : types_)
      if (QDir::match(pattern, info.fileName())) return name;
    return QFileIconProvider::type(info);
  }

 private:
  std::vector<std::pair<QString, QString>> types_;  // pattern, type name
};

// The file list's size and date columns written the Russian way: Qt writes them in the system's locale,
// whatever the program's own is.
class RussianFileColumns final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn && !files->isDir(source)) {
      // Qt's Russian word for bytes is plural only ("1 байты"): the unit's letter reads for every number.
      const qint64 size = files->size(source);
      return size < kBytesPerKiB ? QLocale().toString(size) + QString::fromUtf8(texts::Text(texts::WindowText::kBytesUnit)) : QLocale().formattedDataSize(size);
    }
    if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }

 private:
  static constexpr int kSizeColumn = 1;
  static constexpr qint64 kBytesPerKiB = 1024;
  static constexpr int kDateColumn = 3;
};

// The save dialog: before it accepts the name of an existing file it asks whether to replace it. The
// name asked about is the one the file is saved under (SavedPathFor): for a design the typed name with
// ".sav" added where it does not end so (Qt adds the default suffix only to names without a point).
class SaveFileDialog final : public QFileDialog {
 public:
  SaveFileDialog(QWidget* owner, const FileDialogRequest& request)
      : QFileDialog(owner, Shown1251(request.title)), request_(request) {}

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && !QFileInfo(chosen.first()).isDir()) {
      const QString target = FromFileSystemBytes(SavedPathFor(FileSystemBytes(chosen.first()), request_));
      if (QFileInfo::exists(target) && !ConfirmReplace(this, windowTitle(), target)) return;
    }
    QFileDialog::accept();
  }

 private:
  const FileDialogRequest& request_;
};

}  // namespace

QStringList FileDialogFilters(const FileDialogRequest& request) {
  QStringList filters;
  for (const auto& [description, pattern] : request.filters) {
    // "*.*" means every file, as it does on the system the filters were written for.
    const QString match = pattern == "*.*" ? QStringLiteral("*") : FromCp1251(pattern);
    filters.push_back(Shown1251(description) + QStringLiteral(" (") + match + QLatin1Char(')'));
  }
  return filters;
}

bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path) {
  QMessageBox box(QMessageBox::Warning, title,
                  QString::fromUtf8(texts::Text(texts::WindowText::kReplaceQuestion))
                      .replace(QStringLiteral("{n}"), QFileInfo(path).fileName()),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  box.exec();
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

namespace {

// A message box's text (code page 1251) in the window's language: the described Russian bytes as they are,
// or their English words where the texts layer knows them.
QString ShownBoxText(const std::string& cp1251) {
  if (texts::CurrentLanguage() == texts::Language::kRussian) return FromCp1251(cp1251);
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  const std::string shown = texts::ShownMessage(utf8);
  return QString::fromStdString(shown != utf8 ? shown : texts::ShownWindowText(utf8));
}

}  // namespace

QtPrompts::QtPrompts(QWidget* owner) : owner_(owner) {}

MessageAnswer QtPrompts::ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons) {
  if (buttons == MessageButtons::SaveDiscardCancel) {
    QMessageBox box(QMessageBox::Question, ShownBoxText(caption), ShownBoxText(text), QMessageBox::NoButton, owner_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QString::fromUtf8(texts::Text(texts::FrontText::kAnswerSave)), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QString::fromUtf8(texts::Text(texts::FrontText::kAnswerDiscard)), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(texts::Text(texts::FrontText::kAnswerCancel)), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return MessageAnswer::Ok;
    return box.clickedButton() == discard ? MessageAnswer::Discard : MessageAnswer::Cancel;
  }
  const bool withCancel = buttons == MessageButtons::OkCancel;
  QMessageBox box(QMessageBox::Warning, ShownBoxText(caption), ShownBoxText(text),
                  withCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok, owner_);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  box.exec();
  if (!withCancel) return MessageAnswer::Ok;
  return box.clickedButton() == box.button(QMessageBox::Ok) ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

QString QtPrompts::NextStartFolder() const {
  StartFolderCandidates candidates;
  candidates.lastUsed = FileSystemBytes(lastFolder_);
  candidates.documents = FileSystemBytes(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  candidates.home = FileSystemBytes(QDir::homePath());
  if (!dataFolder_.empty())
    candidates.dataFolder = FileSystemBytes(QDir::cleanPath(QFileInfo(FromFileSystemBytes(dataFolder_)).absoluteFilePath()));
  const std::string folder =
      StartFolder(candidates, [](const std::string& path) { return QFileInfo(FromFileSystemBytes(path)).isDir(); });
  return FromFileSystemBytes(folder);
}

void QtPrompts::PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) const {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new RussianFileColumns(&dialog));  // the dialog takes it over
  // The filter list shows each description as it is ("Файлы расчёта *.sav"), without Qt's pattern after it.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(FileDialogFilters(request));
  dialog.setDirectory(NextStartFolder());
}

bool QtPrompts::RunFileDialog(QFileDialog& dialog, std::string& path) {
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  path = FileSystemBytes(chosen.first());
  lastFolder_ = QFileInfo(chosen.first()).absolutePath();
  return true;
}

bool QtPrompts::AskSavePath(const FileDialogRequest& request, std::string& path) {
  FilterTypeNames typeNames(request);  // outlives the dialog, whose model uses it
  SaveFileDialog dialog(owner_, request);
  dialog.setIconProvider(&typeNames);
  PrepareFileDialog(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(FromCp1251(request.defaultExtension));
  // The dialog's own question would ask about the typed name, not the name saved under: ours asks.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(FromCp1251(request.initialName));
  return RunFileDialog(dialog, path);
}

bool QtPrompts::AskOpenPath(const FileDialogRequest& request, std::string& path) {
  FilterTypeNames typeNames(request);
  QFileDialog dialog(owner_, Shown1251(request.title));
  dialog.setIconProvider(&typeNames);
  PrepareFileDialog(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(FromCp1251(request.defaultExtension));
  if (!request.initialName.empty()) dialog.selectFile(FromCp1251(request.initialName));
  return RunFileDialog(dialog, path);
}

void QtPrompts::ShowAbout() {
  const DialogTemplate& about = AboutDialogTemplate();
  QDialog box(owner_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  box.setWindowTitle(QString::fromStdString(texts::ShownWindowText(about.caption)));
  box.setWindowIcon(AppIcon());
  QtControls controls(about, &box, [&box](int id, Notification notification) {
    if (id == IDOK && notification == Notification::kClicked) box.accept();
  });
  controls.SetFocusTo(IDOK);
  box.exec();
}

}  // namespace quandel
