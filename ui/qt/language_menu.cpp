#include "ui/qt/language_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <iostream>

#include "files/language_setting.h"
#include "ui/qt/qt_controls.h"
#include "platform/file_store.h"
#include "texts/front_texts.h"
#include "texts/language.h"

namespace quandel {

void ChooseWindowLanguage(FileStore& files, const std::string& workFolder) {
  const LanguageSetting kept = ReadLanguageSetting(files, workFolder);
  if (kept.status == LanguageSetting::Status::kChosen) {
    if (const auto language = texts::LanguageOfCode(kept.code)) return texts::SetLanguage(*language);
  }
  if (kept.status == LanguageSetting::Status::kUnreadable)
    std::cerr << "quandel: the language setting " << LanguageSettingPath(workFolder) << " is not used: " << kept.reason
              << "; the locale decides\n";
  texts::SetLanguage(texts::LanguageOfEnvironment());
}

QMenu* AddLanguageMenu(QMenuBar* bar, QAction* before, FileStore& files, const std::string& workFolder) {
  using texts::FrontText;
  auto* menu = new QMenu(QStringLiteral("Язык / &Language"), bar);
  auto* group = new QActionGroup(menu);
  const texts::Language running = texts::CurrentLanguage();
  for (const texts::Language language : texts::kLanguages) {
    QAction* item = menu->addAction(language == texts::Language::kRussian ? QStringLiteral("Русский")
                                                                          : QStringLiteral("English"));
    item->setCheckable(true);
    item->setChecked(language == running);
    group->addAction(item);
    QObject::connect(item, &QAction::triggered, menu, [&files, workFolder, language, menu] {
      std::string reason;
      if (!ChangeLanguageSetting(files, workFolder, texts::LanguageCode(language), &reason))
        QMessageBox::warning(menu->window(), QString::fromUtf8(texts::Text(FrontText::kCaptionWarning)),
                             QString::fromUtf8(texts::Text(FrontText::kLanguageNotKept)) + FromCp1251(reason));
    });
  }
  menu->addSeparator();
  QAction* note = menu->addAction(QString::fromUtf8(texts::Text(FrontText::kLanguageAtNextStart)));
  note->setEnabled(false);
  bar->insertMenu(before, menu);
  return menu;
}

}  // namespace quandel
